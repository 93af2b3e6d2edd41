// Where the game's files live: the working directory, and for data that
// ships with the game a data directory found from the executable.
#pragma once
#include <cstdio>
#include <string>

namespace plat {

// The path to open for reading a shipped data file (the music): the working
// directory first, then `data/` beside the program (the build tree), then
// `../share/pelikor` from it (an installed game). The name itself when none
// has it.
std::string findDataFile(const char* name);
// The folder the data is looked up from: the executable's, or "" for it.
void setProgramDirectory(const std::string& dir);

// The game's folder among the user's data: $XDG_DATA_HOME/pelikor, or
// ~/.local/share/pelikor when XDG_DATA_HOME is unset or not an absolute
// path. "" when there is no home to put it in.
std::string userDataDirectory();
// Makes `dir` (and its parents, private to the user) when missing and makes
// it the working directory. 0, or the errno of the step that failed; the
// working directory is then unchanged.
int enterDirectory(const std::string& dir);

// Opens `path` for reading only when it is a regular file; a named pipe or a
// device is never opened so that it could block or answer. Null when there
// is nothing to read: `error` is then 0 when no regular file is there, or
// the reason a file that is there can't be read.
std::FILE* openRegularFile(const char* path, int& error);

// True when `path` (its symbolic links followed) names nothing yet, or a
// regular file this program may write.
bool canReplaceFile(const char* path);

// Writes `text` to a temporary file of its own beside `path` (its links
// followed) and renames it over the old file once it is on disk, keeping
// the old file's permissions: a crash, a kill or a full disk part way leaves
// the old file whole. The temporary's name is `path` ".tmp." and six
// characters; one left by a writer that was killed is removed here, one that
// another writer is still filling is not. False when nothing was replaced.
bool replaceFile(const char* path, const std::string& text);

}  // namespace plat
