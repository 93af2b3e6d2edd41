// Shipped data files: the working directory first, then the program's data
// directory next to the executable.
#include <string>
#include <unistd.h>

#include "platform/files.h"

namespace plat {

namespace {

std::string& dataDirectory() {
    static std::string dir = [] {
        char path[4096];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n <= 0) return std::string("data");
        std::string exe(path, size_t(n));
        size_t slash = exe.rfind('/');
        return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/data";
    }();
    return dir;
}

}  // namespace

void setDataDirectory(const std::string& dir) { dataDirectory() = dir; }

std::string findDataFile(const char* name) {
    if (!name || !*name) return "";
    if (access(name, R_OK) == 0 || name[0] == '/') return name;
    std::string shipped = dataDirectory() + "/" + name;
    return access(shipped.c_str(), R_OK) == 0 ? shipped : std::string(name);
}

}  // namespace plat
