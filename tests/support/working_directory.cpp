// Every test process works in a fresh directory of its own: the game writes
// pelikor.ini, kvdebug.txt and KORVAL.3DA into its working directory, and
// CTest runs many test processes side by side.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct OwnWorkingDirectory {
    std::string path;
    OwnWorkingDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelikor-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0) path = pattern;
    }
    ~OwnWorkingDirectory() {
        if (path.empty()) return;
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(path, ec);
    }
} ownWorkingDirectory;

}  // namespace
