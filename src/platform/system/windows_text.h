// UTF-8 names to and from the wide strings of the Windows calls.
#pragma once
#include <windows.h>

#include <string>

namespace plat {

// Converts by calling the system twice, first to measure and then to fill a string of that length.
// Empty text returns early, because the system calls treat a length of zero as an error.
inline std::wstring toWide(const std::string& text) {
    if (text.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

inline std::string fromWide(const std::wstring& text) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    // The length given excludes a terminator, so `n` does too.
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace plat
