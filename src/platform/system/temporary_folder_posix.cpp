// Temporary folders with mkdtemp, made private to the user.
#include <cstdlib>
#include <filesystem>

#include "platform/temporary_folder.h"

namespace plat {

std::string makeTemporaryFolder(const char* stem) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / stem).string() + "XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : "";
}

}  // namespace plat
