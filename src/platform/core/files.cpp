// Shipped data files: the working directory first, then the data folders
// found from the executable. The user's data folder. Files the game writes:
// read only when regular, replaced whole through a temporary file of the
// writer's own.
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
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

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
constexpr int temporarySuffixLength = 6;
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
    if (name.size() != stem.size() + temporarySuffixLength || name.compare(0, stem.size(), stem) != 0) return false;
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

void randomSuffix(char* out) {
    unsigned char bytes[temporarySuffixLength];
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) {
        uint64_t v = uint64_t(getpid()) * 2654435761u ^ uint64_t(std::time(nullptr)) ^ uint64_t(uintptr_t(out));
        for (unsigned char& b : bytes) b = (unsigned char)(v >>= 5);
    }
    for (int i = 0; i < temporarySuffixLength; ++i) out[i] = temporaryCharacters[bytes[i] % 62];
    out[temporarySuffixLength] = 0;
}

// A new empty file beside the target, made exclusively and locked; -1 when
// none can be made.
int createTemporary(const std::string& stem, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[temporarySuffixLength + 1];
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
    if (access(name, R_OK) == 0 || name[0] == '/') return name;
    for (const char* folder : dataFolders) {
        std::string shipped = programDirectory() + folder + name;
        if (access(shipped.c_str(), R_OK) == 0) return shipped;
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

bool canReplaceFile(const char* path) {
    fs::path target = resolveLinks(path);
    struct stat s;
    if (stat(target.c_str(), &s) != 0) return errno == ENOENT;
    if (!S_ISREG(s.st_mode)) return false;
    // A file that can't be written keeps what it holds.
    int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool replaceFile(const char* path, const std::string& text) {
    fs::path target = resolveLinks(path);
    struct stat old;
    bool exists = stat(target.c_str(), &old) == 0;
    if (exists ? !S_ISREG(old.st_mode) : errno != ENOENT) return false;

    std::string stem = target.string() + temporaryInfix;
    removeAbandonedTemporaries(target.parent_path(), target.filename().string() + temporaryInfix);
    std::string temporary;
    int fd = createTemporary(stem, temporary);
    if (fd < 0) return false;

    // Made as a new file; it takes the old one's permissions (a failure
    // leaves the new file's own, and the text is still whole).
    if (exists) (void)fchmod(fd, old.st_mode & 07777);
    bool ok = writeAll(fd, text);
    ok = ok && fsync(fd) == 0;
    // The lock is held through the rename, so no one takes the file for
    // abandoned while it still has its temporary name.
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temporary.c_str());
    ::close(fd);
    return ok;
}

}  // namespace plat
