// Where the game's files live: the working directory, and for data that
// ships with the game a data directory next to the executable.
#pragma once
#include <string>

namespace plat {

// The path to open for reading a shipped data file (music, help).
std::string findDataFile(const char* name);
void setDataDirectory(const std::string& dir);

}  // namespace plat
