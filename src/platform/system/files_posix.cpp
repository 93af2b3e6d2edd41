// Shipped data files: the working directory first, then the data folders
// found from the executable. The user's data folder. Files the game writes:
// read only when regular, never written through a link at their own name
// (but for the settings file's link to a regular file), replaced whole
// through a temporary file of the writer's own, and their lock files.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/system/file_saved.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// Past a file-size limit (ulimit -f) a write then fails with EFBIG, as on a
// full disk, instead of the signal ending the program; every writer of the
// game already copes with a failed write.
[[maybe_unused]] const bool fileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
}();

const char temporaryInfix[] = ".tmp.";
constexpr int TemporarySuffixLength = 6;
const char temporaryCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The data sits beside the program in the build tree and in share/ beside
// bin/ once installed, wherever the install's prefix is.
const char* const dataFolders[] = {"/data/", "/../share/pelikor/"};

std::string executableDirectory() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string exe(path, size_t(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

std::string& programDirectory() {
    static std::string dir = executableDirectory();
    return dir;
}

// Each missing folder on the way is made private to the user, as the user's
// data folders are meant to be.
int makeFolders(const std::string& dir) {
    for (size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
        std::string part = dir.substr(0, at);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (at == std::string::npos) return 0;
    }
}

// Where a file really lives: a symbolic link is followed to its target, so
// replacing the file keeps the link.
fs::path resolveLinks(fs::path p) {
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

bool isTemporaryName(const std::string& name, const std::string& stem) {
    if (name.size() != stem.size() + TemporarySuffixLength || name.compare(0, stem.size(), stem) != 0) return false;
    for (size_t i = stem.size(); i < name.size(); ++i) {
        if (name[i] == 0 || !std::strchr(temporaryCharacters, name[i])) return false;
    }
    return true;
}

// A writer holds a lock on its temporary file until the file is renamed or
// removed, and the system drops the lock of a writer that dies: a temporary
// whose lock is free was abandoned.
void removeAbandonedTemporaries(const fs::path& folder, const std::string& stem) {
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        if (!isTemporaryName(e->d_name, stem)) continue;
        fs::path path = folder / e->d_name;
        // A lock needs an open file, whichever way: the temporary took the
        // permissions of the file it was to replace.
        const int flags = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
        int fd = ::open(path.c_str(), O_RDONLY | flags);
        if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | flags);
        if (fd < 0) continue;
        struct stat held, named;
        // The name must still be the file that was locked: a writer that
        // renamed it has put it in place of the real file.
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            unlink(path.c_str());
        ::close(fd);
    }
    closedir(d);
}

#if defined(__EMSCRIPTEN__)
// The page's files live in memory: the page writes them to the browser's
// storage when told of the save (fileSaved).
bool syncToDisk(int) { return true; }
#else
bool syncToDisk(int fd) { return fsync(fd) == 0; }
#endif

void randomSuffix(char* out) {
    unsigned char bytes[TemporarySuffixLength];
    if (getentropy(bytes, sizeof bytes) != 0) {
        uint64_t v = uint64_t(getpid()) * 2654435761u ^ uint64_t(std::time(nullptr)) ^ uint64_t(uintptr_t(out));
        for (unsigned char& b : bytes) b = (unsigned char)(v >>= 5);
    }
    for (int i = 0; i < TemporarySuffixLength; ++i) out[i] = temporaryCharacters[bytes[i] % 62];
    out[TemporarySuffixLength] = 0;
}

// A new empty file beside the target, made exclusively and locked; -1 when
// none can be made.
int createTemporary(const std::string& stem, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[TemporarySuffixLength + 1];
        randomSuffix(suffix);
        name = stem + suffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Between making it and locking it, another writer may have taken
        // it for abandoned and removed it: then make another.
        struct stat s;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &s) == 0 && s.st_nlink > 0) return fd;
        ::close(fd);
    }
    return -1;
}

bool isReadableRegularFile(const char* path) {
    struct stat s;
    return stat(path, &s) == 0 && S_ISREG(s.st_mode) && access(path, R_OK) == 0;
}

// Where a replace writes, and how: the file itself, and whether there is an
// old regular file whose permissions the new one takes. 0, or why not.
int replaceTarget(const char* path, LinkAtName link, fs::path& target, struct stat& old, bool& exists) {
    target = path;
    struct stat named;
    if (lstat(path, &named) != 0) {
        exists = false;
        return errno == ENOENT ? 0 : errno;
    }
    if (S_ISLNK(named.st_mode)) {
        if (link == LinkReplaced) {
            exists = false;
            return 0;
        }
        fs::path end = resolveLinks(path);
        if (stat(end.c_str(), &old) != 0) {
            // A link to nothing is no file: it is replaced, never followed.
            exists = false;
            return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? 0 : errno;
        }
        if (!S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? EISDIR : NotARegularFile;
        target = end;
        exists = true;
        return 0;
    }
    if (!S_ISREG(named.st_mode)) return S_ISDIR(named.st_mode) ? EISDIR : NotARegularFile;
    old = named;
    exists = true;
    return 0;
}

void setError(int* out, int error) {
    if (out) *out = error;
}

// A regular file opened without following a link at the name, `flags`
// adding O_CREAT or O_CREAT | O_EXCL; emptied when `truncate`, and only once
// it is known to be a regular file.
std::FILE* openForWriting(const char* path, int& error, int flags, bool truncate) {
    error = 0;
    int fd = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0666);
    if (fd < 0) {
        error = errno == ENXIO ? NotARegularFile : errno;
        return nullptr;
    }
    struct stat s;
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        error = NotARegularFile;
        ::close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ftruncate(fd, 0) != 0) {
        error = errno;
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = errno;
        ::close(fd);
    }
    return file;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

void setProgramDirectory(const std::string& dir) { programDirectory() = dir.empty() ? executableDirectory() : dir; }

std::string findDataFile(const char* name) {
    if (!name || !*name) return "";
    if (isReadableRegularFile(name) || name[0] == '/') return name;
    for (const char* folder : dataFolders) {
        std::string shipped = programDirectory() + folder + name;
        if (isReadableRegularFile(shipped.c_str())) return shipped;
    }
    return name;
}

std::string userDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/pelikor";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/.local/share/pelikor";
}

int enterDirectory(const std::string& dir) {
    if (dir.empty()) return ENOENT;
    if (int error = makeFolders(dir)) return error;
    return chdir(dir.c_str()) == 0 ? 0 : errno;
}

std::FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }

std::FILE* openRegularFile(const char* path, int& error) {
    error = 0;
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) error = errno;
        return nullptr;
    }
    struct stat s;
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "r");
    if (!file) {
        error = errno;
        ::close(fd);
    }
    return file;
}

std::string fileErrorText(int error) {
    if (error == NotARegularFile) return "not a regular file";
    return std::strerror(error);
}

bool canReplaceFile(const char* path, int* error, LinkAtName link) {
    fs::path target;
    struct stat old;
    bool exists = false;
    int why = replaceTarget(path, link, target, old, exists);
    // A file that can't be written keeps what it holds.
    if (!why && exists) {
        int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            why = errno;
        else
            ::close(fd);
    }
    setError(error, why);
    return why == 0;
}

bool replaceFile(const char* path, const std::string& text, int* error, LinkAtName link) {
    fs::path target;
    struct stat old;
    bool exists = false;
    if (int why = replaceTarget(path, link, target, old, exists)) {
        setError(error, why);
        return false;
    }

    std::string stem = target.string() + temporaryInfix;
    removeAbandonedTemporaries(target.parent_path(), target.filename().string() + temporaryInfix);
    std::string temporary;
    int fd = createTemporary(stem, temporary);
    if (fd < 0) {
        setError(error, errno);
        return false;
    }

    // Made as a new file; it takes the old one's permissions (a failure
    // leaves the new file's own, and the text is still whole).
    if (exists) (void)fchmod(fd, old.st_mode & 07777);
    errno = 0;
    bool ok = writeAll(fd, text);
    ok = ok && syncToDisk(fd);
    // The lock is held through the rename, so no one takes the file for
    // abandoned while it still has its temporary name.
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    int why = ok ? 0 : errno ? errno : EIO;
    if (!ok) unlink(temporary.c_str());
    // The text is synced and in place by now: a late close error changes
    // nothing on disk.
    ::close(fd);
    setError(error, why);
    if (ok) fileSaved(target.c_str());
    return ok;
}

std::FILE* openFileForWriting(const char* path, int& error) { return openForWriting(path, error, O_CREAT, true); }

std::FILE* createNewFile(const char* path, int& error) { return openForWriting(path, error, O_CREAT | O_EXCL, false); }

bool lockFile(const char* path, FileLock& lock, int* error) {
    unlockFile(lock);
    int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        setError(error, errno == ENXIO ? NotARegularFile : errno);
        return false;
    }
    struct stat s;
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        setError(error, NotARegularFile);
        ::close(fd);
        return false;
    }
    // A holder only reads, merges and writes a small file: a lock held much
    // longer than that belongs to a writer that is stuck.
    constexpr int Attempts = 500;
    for (int i = 0; i < Attempts; ++i) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock.handle = fd;
            setError(error, 0);
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    setError(error, errno == EWOULDBLOCK ? ETIMEDOUT : errno);
    ::close(fd);
    return false;
}

void unlockFile(FileLock& lock) {
    if (lock.handle < 0) return;
    // Closing the file drops the lock.
    ::close(lock.handle);
    lock.handle = -1;
}

}  // namespace plat
