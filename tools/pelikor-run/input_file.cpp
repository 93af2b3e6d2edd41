// Reading the runner's inputs without blocking on a pipe, without taking
// a device's endless bytes, and without echoing a word of any length.
#include "input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace runner {

namespace {

constexpr size_t ExcerptLength = 24;

}  // namespace

std::string readInputFile(const std::string& path, std::string& text) {
    text.clear();
    // Only a regular file is opened, so a pipe with no writer is seen for
    // what it is.
    int error = 0;
    std::FILE* file = plat::openRegularFile(path.c_str(), error);
    if (!file) {
        std::error_code ec;
        std::filesystem::file_status status = std::filesystem::status(path, ec);
        if (error || !std::filesystem::exists(status))
            return "cannot read " + path + ": " + std::strerror(error ? error : ENOENT);
        return "cannot read " + path + ": " +
               (std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file");
    }
    std::string why;
    char block[65536];
    while (why.empty()) {
        size_t n = std::fread(block, 1, sizeof block, file);
        if (n == 0) {
            if (std::ferror(file)) why = std::strerror(errno ? errno : EIO);
            break;
        }
        // A file that grows while it is read is held to the cap as well.
        if (text.size() + n > InputFileCap)
            why = "it is larger than " + std::to_string(InputFileCap >> 20) + " MiB";
        else
            text.append(block, n);
    }
    std::fclose(file);
    if (!why.empty()) {
        text.clear();
        return "cannot read " + path + ": " + why;
    }
    return "";
}

std::string quotedExcerpt(const std::string& word) {
    std::string out = "\"";
    size_t n = word.size() < ExcerptLength ? word.size() : ExcerptLength;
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
