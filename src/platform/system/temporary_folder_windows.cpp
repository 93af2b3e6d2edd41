// Temporary folders under the user's temporary folder: CreateDirectoryW
// fails on a name that is taken, so a new name is tried.
#include <windows.h>

#include <bcrypt.h>

#include <string>

#include "platform/system/windows_text.h"
#include "platform/temporary_folder.h"

namespace plat {

std::string makeTemporaryFolder(const char* stem) {
    wchar_t base[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, base);
    if (n == 0 || n > MAX_PATH) return "";
    const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char bytes[6];
        if (BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) return "";
        std::string name = stem;
        for (unsigned char b : bytes) name += characters[b % 62];
        std::wstring path = std::wstring(base) + toWide(name);
        if (CreateDirectoryW(path.c_str(), nullptr)) return fromWide(path);
        if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
    }
    return "";
}

}  // namespace plat
