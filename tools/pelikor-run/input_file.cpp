// Reading the runner's inputs without blocking on a pipe, without taking
// a device's endless bytes, and without echoing a word of any length.
#include "input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runner {

namespace {

constexpr size_t excerptLength = 24;

}  // namespace

std::string readInputFile(const std::string& path, std::string& text) {
    text.clear();
    // Non-blocking, so a pipe with no writer is seen for what it is.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "cannot read " + path + ": " + std::strerror(errno);
    struct stat s;
    std::string why;
    if (fstat(fd, &s) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(s.st_mode))
        why = S_ISDIR(s.st_mode) ? "it is a folder" : "it is not a regular file";
    else if (size_t(s.st_size) > InputFileCap)
        why = "it is larger than " + std::to_string(InputFileCap >> 20) + " MiB";
    char block[65536];
    while (why.empty()) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n <= 0) break;
        // A file that grows while it is read is held to the cap as well.
        if (text.size() + size_t(n) > InputFileCap)
            why = "it is larger than " + std::to_string(InputFileCap >> 20) + " MiB";
        else
            text.append(block, size_t(n));
    }
    ::close(fd);
    if (!why.empty()) {
        text.clear();
        return "cannot read " + path + ": " + why;
    }
    return "";
}

std::string quotedExcerpt(const std::string& word) {
    std::string out = "\"";
    size_t n = word.size() < excerptLength ? word.size() : excerptLength;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(c));
            out += escaped;
        } else {
            out += char(c);
        }
    }
    out += '"';
    if (n < word.size()) out += "...";
    return out;
}

}  // namespace runner
