// Where the game's files live: the working directory, and for data that
// ships with the game a data directory found from the executable.
#pragma once
#include <cstdio>
#include <string>

namespace plat {

// The path to open for reading a shipped data file (the music): the working
// directory first, then `data/` beside the program (the build tree), then
// `../share/pelikor` from it (an installed game). Only a regular file that
// can be read counts: a folder or a pipe of the name is passed over. The
// name itself when none has it.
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

// std::fopen with a UTF-8 name on every system (Windows reads a narrow name
// in its code page): for files written as they go, traces and records.
std::FILE* openFile(const char* path, const char* mode);

// Opens `path` for reading only when it is a regular file; a named pipe or a
// device is never opened so that it could block or answer. Null when there
// is nothing to read: `error` is then 0 when no regular file is there, or
// the reason a file that is there can't be read.
std::FILE* openRegularFile(const char* path, int& error);

// Files the game writes. None of them follows a symbolic link at its own
// name, so a link planted in the game's folder can't make the game write
// over the file it points to; the one exception, a link to an existing
// regular file, is for the settings file and asked for by name.

// Why a write was refused when it was no fault of the system's: the name is
// taken by something that is not a regular file (a folder, a pipe, a
// device). Every other failure is an errno value.
constexpr int NotARegularFile = -1;
// The failure in words, for messages: strerror's, or our own.
std::string fileErrorText(int error);

// How a replace treats a symbolic link at the name.
enum LinkAtName {
    // The link is replaced by the new file; its target is never touched.
    LinkReplaced,
    // A link (or a chain) to an existing regular file is written through:
    // the target is replaced within its own folder and the link stays. A
    // link to nothing is taken for no file and replaced; a link to anything
    // else is refused.
    LinkWrittenThrough,
};

// True when a replace of `path` could go ahead: nothing is there yet, or a
// regular file this program may write. `error` (when given) says why not.
bool canReplaceFile(const char* path, int* error = nullptr, LinkAtName link = LinkWrittenThrough);

// Writes `text` to a temporary file of its own beside the file and renames
// it over the old one once it is on disk, keeping the old file's
// permissions: a crash, a kill or a full disk part way leaves the old file
// whole. The temporary's name is the file's name ".tmp." and six
// characters; one left by a writer that was killed is removed here, one that
// another writer is still filling is not. False when nothing was replaced,
// with the reason in `error` when given.
bool replaceFile(const char* path, const std::string& text, int* error = nullptr, LinkAtName link = LinkWrittenThrough);

// Opens `path` for writing from its start (made when missing) for a file
// written as it goes. A link, or anything but a regular file, at the name
// is refused. Null with `error` set when it can't be opened.
std::FILE* openFileForWriting(const char* path, int& error);
// Makes `path` as a new regular file; whatever has the name already (a link
// included) is left as it is and the answer is null with `error` EEXIST.
std::FILE* createNewFile(const char* path, int& error);

// A lock on a lock file of its own (made when missing, never through a
// link, and left in place for the next writer): whoever holds it may read,
// merge and replace the file it guards. Waits a few seconds for another
// holder at most.
struct FileLock {
    int handle = -1;
};
bool lockFile(const char* path, FileLock& lock, int* error = nullptr);
void unlockFile(FileLock& lock);

}  // namespace plat
