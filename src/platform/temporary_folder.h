// A new private folder among the system's temporary files, for a run that
// keeps nothing.
#pragma once
#include <string>

namespace plat {

// Makes a folder named `stem` and six random characters in the system's
// temporary folder; its path, or "" when none could be made.
std::string makeTemporaryFolder(const char* stem);

}  // namespace plat
