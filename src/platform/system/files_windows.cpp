// The game's files on Windows: names are UTF-8 and go to the wide calls;
// every file is opened in binary mode, since text mode turns CR LF into LF
// and stops at ^Z; a file is replaced whole by MoveFileExW, and the lock
// files are held with LockFileEx. A link (a reparse point) at a name the
// game writes is never written through: it is replaced, or refused.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/system/windows_text.h"

namespace plat {

namespace {

// Finds the game's shipped data, makes and enters the user's folder, and opens, replaces and locks
// files by path. Attributes are looked at before a write or a lock, and Windows errors become
// errno numbers that fileErrorText can put into words. The program folder is kept between calls:
// it is worked out on first use, setProgramDirectory may change it, and findDataFile searches
// below it. A lock lives in the caller's FileLock from lockFile until unlockFile.
const char* const dataFolders[] = {"/data/", "/../share/pelikor/"};
const wchar_t temporaryInfix[] = L".tmp.";

std::string executableDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return ".";
        // A path that was cut short returns the full buffer size, so only a smaller count proves
        // the whole name fitted. Otherwise the buffer doubles, from 260 to 520 to 1040 characters,
        // and the call is made again.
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

// Handed out by reference so that setProgramDirectory can assign to the same string findDataFile
// reads.
std::string& programDirectory() {
    static std::string dir = executableDirectory();
    return dir;
}

// What openForWriting and lockFile refuse. The reading functions test only for folders and
// devices, so a link to a file can still be read.
constexpr DWORD NotRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;

bool isReadableRegularFile(const std::string& path) {
    DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// A colon in second place counts as a drive, so "C:\x" passes, and so does a leading slash of
// either kind, which takes in "\\server\share".
bool isAbsolute(const std::string& path) {
    return (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

// Callers see one set of numbers whether a Windows call or the C runtime failed. A code not listed
// here becomes EIO.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    default: return EIO;
    }
}

void setError(int* out, int error) {
    if (out) *out = error;
}

// 0 when `path` may be replaced: nothing there, or a regular file; a link
// at the name is replaced only when asked.
int replaceable(const std::wstring& path, LinkAtName link, bool& exists) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        DWORD why = GetLastError();
        // Only a missing file leaves the name free. A missing folder on the way gives
        // ERROR_PATH_NOT_FOUND and is reported as ENOENT, since no temporary could be made there
        // either.
        return why == ERROR_FILE_NOT_FOUND ? 0 : errnoOf(why);
    }
    // Tested before the folder bit, because a link to a folder carries both bits and must follow
    // the caller's choice about links.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return link == LinkReplaced ? 0 : NotARegularFile;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return NotARegularFile;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    return 0;
}

bool writeAll(HANDLE h, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        DWORD n = 0;
        // WriteFile counts in a DWORD, so the size is capped at 1 MiB before the cast. A text of
        // 2.5 MiB goes out as 1048576, 1048576 and 524288 bytes; an empty one needs no write and
        // succeeds.
        DWORD want = DWORD(std::min<size_t>(text.size() - done, size_t(1) << 20));
        // A write that reports success but moves no bytes counts as a failure, or the loop would
        // never end.
        if (!WriteFile(h, text.data() + done, want, &n, nullptr) || n == 0) return false;
        done += n;
    }
    return true;
}

std::FILE* openForWriting(const char* path, int& error, DWORD disposition) {
    error = 0;
    std::wstring wide = toWide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    // This comes before the NotRegular test, so createNewFile reports EEXIST for whatever holds
    // the name, a folder or a link included.
    if (attributes != INVALID_FILE_ATTRIBUTES && disposition == CREATE_NEW) {
        error = EEXIST;
        return nullptr;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & NotRegular)) {
        error = NotARegularFile;
        return nullptr;
    }
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = errnoOf(GetLastError());
        return nullptr;
    }
    // From here the descriptor owns the handle, and after _fdopen the FILE owns both. That is why
    // the failure path closes the descriptor if there is one, and the bare handle only if there is
    // none.
    int fd = _open_osfhandle(intptr_t(h), _O_WRONLY | _O_BINARY);
    std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (!file) {
        error = errno ? errno : EIO;
        if (fd >= 0)
            _close(fd);
        else
            CloseHandle(h);
    }
    return file;
}

}  // namespace

void setProgramDirectory(const std::string& dir) { programDirectory() = dir.empty() ? executableDirectory() : dir; }

std::string findDataFile(const char* name) {
    if (!name || !*name) return "";
    // The name as given wins over the shipped copies, so a file in the working directory hides one
    // in data/. An absolute name is returned even when nothing is there, as it can't be joined to
    // another folder.
    if (isReadableRegularFile(name) || isAbsolute(name)) return name;
    for (const char* folder : dataFolders) {
        std::string shipped = programDirectory() + folder + name;
        if (isReadableRegularFile(shipped)) return shipped;
    }
    // Nothing was found: the caller gets its own name back, and opening it reports the failure.
    return name;
}

std::string userDataDirectory() {
    PWSTR appData = nullptr;
    std::string dir;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData) == S_OK)
        dir = fromWide(appData) + "\\Pelikor";
    // Needed on failure as well; a null pointer is ignored. The text has already been copied into
    // `dir`, which stays empty if the folder is unknown, and enterDirectory answers that with
    // ENOENT.
    CoTaskMemFree(appData);
    return dir;
}

int enterDirectory(const std::string& dir) {
    if (dir.empty()) return ENOENT;
    std::wstring wide = toWide(dir);
    // Each missing folder on the way; a drive's root is there already.
    for (size_t at = wide.find_first_of(L"/\\", 3);; at = wide.find_first_of(L"/\\", at + 1)) {
        std::wstring part = wide.substr(0, at);
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return errnoOf(GetLastError());
        if (at == std::wstring::npos) break;
    }
    return SetCurrentDirectoryW(wide.c_str()) ? 0 : errnoOf(GetLastError());
}

std::FILE* openFile(const char* path, const char* mode) { return _wfopen(toWide(path).c_str(), toWide(mode).c_str()); }

// A null result with `error` at 0 means there is no such file, or that the name is a folder or
// device. A null result with `error` set means the file could not be examined or opened.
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

std::string fileErrorText(int error) {
    // NotARegularFile is the game's own code, so it is caught before strerror is asked.
    if (error == NotARegularFile) return "not a regular file";
    return std::strerror(error);
}

bool canReplaceFile(const char* path, int* error, LinkAtName link) {
    std::wstring target = toWide(path);
    bool exists = false;
    int why = replaceable(target, link, exists);
    // A file that can't be written keeps what it holds.
    if (!why && exists) {
        // OPEN_EXISTING neither creates nor empties the file, so this tries write access without
        // touching the contents. Full sharing keeps the probe from shutting out others who have
        // the file open.
        HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            why = errnoOf(GetLastError());
        else
            CloseHandle(h);
    }
    setError(error, why);
    return why == 0;
}

bool replaceFile(const char* path, const std::string& text, int* error, LinkAtName link) {
    std::wstring target = toWide(path);
    bool exists = false;
    if (int why = replaceable(target, link, exists)) {
        setError(error, why);
        return false;
    }
    // The temporary is written and on disk before it takes the old file's
    // place: a crash part way leaves the old file whole.
    std::wstring temporary;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        // The temporary sits in the target's own folder, so the move is a rename within one
        // volume. For "save" in process 1234 the first name is "save.tmp.1234.0"; the last number
        // rises while a leftover holds the name.
        temporary = target + temporaryInfix + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(attempt);
        h = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            setError(error, errnoOf(GetLastError()));
            return false;
        }
    }
    if (h == INVALID_HANDLE_VALUE) {
        setError(error, EEXIST);
        return false;
    }
    bool ok = writeAll(h, text) && FlushFileBuffers(h);
    // Read before CloseHandle, which could overwrite the last error. The handle must be closed
    // before the move, because it was opened without sharing.
    DWORD why = ok ? 0 : GetLastError();
    CloseHandle(h);
    // Write-through: the rename is on disk when the call returns.
    if (ok && !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        why = GetLastError();
    }
    if (!ok) DeleteFileW(temporary.c_str());
    setError(error, ok ? 0 : errnoOf(why));
    return ok;
}

std::FILE* openFileForWriting(const char* path, int& error) { return openForWriting(path, error, CREATE_ALWAYS); }

std::FILE* createNewFile(const char* path, int& error) { return openForWriting(path, error, CREATE_NEW); }

bool lockFile(const char* path, FileLock& lock, int* error) {
    // Lets go of a lock this object still holds, so its descriptor isn't lost and a failed call
    // leaves the object empty.
    unlockFile(lock);
    std::wstring wide = toWide(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & NotRegular)) {
        setError(error, NotARegularFile);
        return false;
    }
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        setError(error, errnoOf(GetLastError()));
        return false;
    }
    // A holder only reads, merges and writes a small file: a lock held much
    // longer than that belongs to a writer that is stuck.
    constexpr int Attempts = 500;
    // 500 tries with 10 ms between them wait about five seconds for another holder.
    for (int i = 0; i < Attempts; ++i) {
        OVERLAPPED at{};
        // Locks just the first byte. Windows allows a lock past the end of a file, so a newly made
        // empty file works too.
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            int fd = _open_osfhandle(intptr_t(h), _O_RDWR | _O_BINARY);
            if (fd < 0) break;
            lock.handle = fd;
            setError(error, 0);
            return true;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) break;
        Sleep(10);
    }
    setError(error, ETIMEDOUT);
    CloseHandle(h);
    return false;
}

void unlockFile(FileLock& lock) {
    if (lock.handle < 0) return;
    // Closing the file drops the lock.
    _close(lock.handle);
    // Marks the object empty, so a second unlockFile does nothing and can't close a descriptor
    // number that has since been reused.
    lock.handle = -1;
}

}  // namespace plat
