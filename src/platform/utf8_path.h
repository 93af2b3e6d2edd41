// The game's names are UTF-8 strings on every system; std::filesystem reads
// a narrow string in the system's code page on Windows. These convert.
#pragma once
#include <filesystem>
#include <string>

namespace plat {

inline std::filesystem::path utf8Path(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string utf8Name(const std::filesystem::path& path) {
    std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace plat
