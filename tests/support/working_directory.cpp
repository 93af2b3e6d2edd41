// Every test process works in a fresh directory of its own: the game writes
// pelikor.ini, kvdebug.txt and KORVAL.3DA into its working directory, and
// CTest runs many test processes side by side.
#include <filesystem>
#include <string>

#include "platform/temporary_folder.h"

namespace {

struct OwnWorkingDirectory {
    std::string path;
    OwnWorkingDirectory() {
        std::string made = plat::makeTemporaryFolder("pelikor-test-");
        std::error_code ec;
        if (!made.empty()) std::filesystem::current_path(made, ec);
        if (!made.empty() && !ec) path = made;
    }
    ~OwnWorkingDirectory() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(path, ec);
    }
} ownWorkingDirectory;

}  // namespace
