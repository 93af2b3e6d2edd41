// The game's files on Windows: names are UTF-8 and go to the wide calls;
// every file is opened in binary mode, since text mode turns CR LF into LF
// and stops at ^Z; a file is replaced whole by MoveFileExW.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/system/windows_text.h"

namespace plat {

namespace {

const char* const dataFolders[] = {"/data/", "/../share/pelikor/"};
const wchar_t temporaryInfix[] = L".tmp.";

std::string executableDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return ".";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string exe = fromWide(path);
    size_t slash = exe.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

std::string& programDirectory() {
    static std::string dir = executableDirectory();
    return dir;
}

bool readable(const std::string& path) {
    DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isAbsolute(const std::string& path) {
    return (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
    }
}

}  // namespace

void setProgramDirectory(const std::string& dir) { programDirectory() = dir.empty() ? executableDirectory() : dir; }

std::string findDataFile(const char* name) {
    if (!name || !*name) return "";
    if (readable(name) || isAbsolute(name)) return name;
    for (const char* folder : dataFolders) {
        std::string shipped = programDirectory() + folder + name;
        if (readable(shipped)) return shipped;
    }
    return name;
}

std::string userDataDirectory() {
    PWSTR appData = nullptr;
    std::string dir;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData) == S_OK)
        dir = fromWide(appData) + "\\Pelikor";
    CoTaskMemFree(appData);
    return dir;
}

int enterDirectory(const std::string& dir) {
    if (dir.empty()) return ENOENT;
    std::wstring wide = toWide(dir);
    // Each missing folder on the way, as the shell makes them.
    for (size_t at = wide.find_first_of(L"/\\", 3);; at = wide.find_first_of(L"/\\", at + 1)) {
        std::wstring part = wide.substr(0, at);
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return errnoOf(GetLastError());
        if (at == std::wstring::npos) break;
    }
    return SetCurrentDirectoryW(wide.c_str()) ? 0 : errnoOf(GetLastError());
}

std::FILE* openRegularFile(const char* path, int& error) {
    error = 0;
    std::wstring wide = toWide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD why = GetLastError();
        if (why != ERROR_FILE_NOT_FOUND && why != ERROR_PATH_NOT_FOUND) error = errnoOf(why);
        return nullptr;
    }
    // A folder or a device is nothing to read.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return nullptr;
    std::FILE* file = _wfopen(wide.c_str(), L"rb");
    if (!file) error = errno ? errno : EACCES;
    return file;
}

bool canReplaceFile(const char* path) {
    std::wstring wide = toWide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD why = GetLastError();
        return why == ERROR_FILE_NOT_FOUND;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) return false;
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool replaceFile(const char* path, const std::string& text) {
    std::wstring target = toWide(path);
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return false;
    // The temporary is written and on disk before it takes the old file's
    // place: a crash part way leaves the old file whole.
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = target + temporaryInfix + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(attempt);
        h = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        DWORD n = 0;
        DWORD want = DWORD(std::min<size_t>(text.size() - done, 1u << 20));
        ok = WriteFile(h, text.data() + done, want, &n, nullptr) && n > 0;
        done += n;
    }
    ok = ok && FlushFileBuffers(h);
    CloseHandle(h);
    ok = ok && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temporary.c_str());
    return ok;
}

}  // namespace plat
