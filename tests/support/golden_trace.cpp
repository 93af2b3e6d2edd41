/*
 * Runs the game on stored fixtures and compares its trace and pictures with the stored results.
 * goldenFixtures lists the fixture names, and compareWithGolden takes one, runs it in a fresh
 * directory and returns an empty string on a match or a report of the first differences. Pictures
 * are stored as digests, which pictureDigest computes from the decoded pixels. With PELIKOR_BLESS
 * set to 1, the run's results replace the stored ones instead.
 */
#include "support/golden_trace.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_game.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

fs::path fixtureRoot(const std::string& folder) {
    return fs::path(PELIKOR_SOURCE_DIR) / "tests" / "fixtures" / "traces" / folder;
}

// The value must be exactly "1"; an unset variable gives null, which is tested before a string is
// built from it.
bool blessing() {
    const char* bless = std::getenv("PELIKOR_BLESS");
    return bless && std::string(bless) == "1";
}

// Words of options.txt; a line's `#` starts a comment.
std::vector<std::string> optionsOf(const fs::path& file) {
    std::vector<std::string> words;
    std::istringstream in(readFile(file.string()));
    for (std::string line; std::getline(in, line);) {
        // Without a # find returns npos and the whole line is kept. The line "a b # c" gives the
        // words a and b.
        std::istringstream lineWords(line.substr(0, line.find('#')));
        for (std::string w; lineWords >> w;) words.push_back(w);
    }
    return words;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first line where two texts part, with both sides.
std::string firstDifference(const std::string& file, const std::string& stored, const std::string& run) {
    // Equal texts give an empty string, so the caller can join the reports of two files and test
    // the result for emptiness.
    if (stored == run) return "";
    std::vector<std::string> a = linesOf(stored), b = linesOf(run);
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    std::string out = file + " differs first at line " + std::to_string(n + 1) + " (stored " +
                      std::to_string(a.size()) + " lines, run " + std::to_string(b.size()) + ")\n";
    out += "  stored: " + (n < a.size() ? a[n] : std::string("(end)")) + "\n";
    out += "  run:    " + (n < b.size() ? b[n] : std::string("(end)")) + "\n";
    return out;
}

// One line per picture the run wrote, by file name.
std::string picturesOf(const std::string& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& f : fs::directory_iterator(directory))
        if (f.path().extension() == ".png") names.push_back(f.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make the listing
    // comparable between runs.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += name + " " + pictureDigest(directory + "/" + name) + "\n";
    return out;
}

// The top bytes are widened to unsigned before the shift, so a first byte of 0x80 or more does not
// run into a sign bit. The bytes 0, 0, 1, 2 give 258.
uint32_t bigEndian(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | p[2] << 8 | p[3]; }

// Returns whichever neighbour lies closest to a + b - c. For 10, 20 and 12 the estimate is 18, at
// distances 8, 2 and 6, so b wins. Ties go to a, then b; decoding depends on that order.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

std::vector<std::string> goldenFixtures(const std::string& folder) {
    std::vector<std::string> names;
    // A folder without options.txt is not a fixture and is passed over.
    for (const fs::directory_entry& d : fs::directory_iterator(fixtureRoot(folder)))
        if (d.is_directory() && fs::exists(d.path() / "options.txt")) names.push_back(d.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string compareWithGolden(const std::string& folder, const std::string& name) {
    fs::path fixture = fixtureRoot(folder) / name;
    std::string script = fs::exists(fixture / "script.txt") ? readFile((fixture / "script.txt").string()) : "";
    RunResult r = runGame(freshDirectory("golden-" + name), script, optionsOf(fixture / "options.txt"));
    // Leaving here, before the blessing, keeps a failed run from replacing the stored results.
    if (r.status != 0) return "the run ended with status " + std::to_string(r.status) + ": " + r.errors;
    std::string pictures = picturesOf(r.directory);
    if (blessing()) {
        std::ofstream(fixture / "trace.txt", std::ios::binary) << r.trace;
        // A run without pictures removes the list, so entries from an earlier blessing do not
        // linger; removing a file that is not there is no error.
        if (pictures.empty())
            fs::remove(fixture / "pictures.txt");
        else
            std::ofstream(fixture / "pictures.txt", std::ios::binary) << pictures;
        return "";
    }
    std::string stored = readFile((fixture / "trace.txt").string());
    // An empty stored trace counts as none and is reported instead of compared.
    if (stored.empty()) return "no stored trace: run with PELIKOR_BLESS=1 to store it";
    std::string storedPictures = readFile((fixture / "pictures.txt").string());
    std::string difference =
        firstDifference("trace.txt", stored, r.trace) + firstDifference("pictures.txt", storedPictures, pictures);
    if (!difference.empty()) difference += "the run's trace and pictures are in " + r.directory + "\n";
    return difference;
}

// Hashing decoded pixels makes the digest independent of how the file was compressed or filtered.
// A file that is not a readable picture of the expected kind gives an empty string.
std::string pictureDigest(const std::string& path) {
    std::string file = readFile(path);
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    size_t size = file.size(), at = 8;
    if (size < at || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return "";
    uint32_t width = 0, height = 0;
    std::string compressed;
    // A chunk has 12 bytes besides its data: length, type and checksum. This condition also keeps
    // the subtraction in the length check below from wrapping.
    while (at + 12 <= size) {
        uint32_t length = bigEndian(p + at);
        std::string type = file.substr(at + 4, 4);
        if (length > size - at - 12) return "";
        const unsigned char* data = p + at + 8;
        if (type == "IHDR") {
            // 8 bits a channel, RGB, not interlaced: the runner's only kind.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return "";
            width = bigEndian(data);
            height = bigEndian(data + 4);
        } else if (type == "IDAT") {
            // One compressed stream may be split over several IDAT chunks, so the pieces are
            // joined in file order before unpacking.
            compressed.append(reinterpret_cast<const char*>(data), length);
        }
        at += 12 + length;
    }
    size_t stride = size_t(width) * 3;
    // Zero sizes are refused first, which also covers a missing header and guards the division.
    // Dividing the 64 MiB limit by the height avoids a product that could overflow.
    if (width == 0 || height == 0 || stride > (1u << 26) / height) return "";
    // Each row is preceded by one filter byte: 640 by 442 pixels need 442 * 1921 = 849082 bytes.
    std::vector<unsigned char> rows(height * (stride + 1));
    uLongf unpacked = uLongf(rows.size());
    // unpacked goes in as the room available and comes back as the bytes written; fewer than a
    // full picture is refused.
    if (uncompress(rows.data(), &unpacked, reinterpret_cast<const Bytef*>(compressed.data()),
                   uLong(compressed.size())) != Z_OK ||
        unpacked != rows.size())
        return "";
    // Undo each row's filter in place, then hash the pixels (FNV-1a).
    uint64_t hash = 14695981039346656037ull;
    for (size_t y = 0; y < height; ++y) {
        // row points past the filter byte, so row[-1] is that byte. The row above is already
        // decoded, as the filters require.
        unsigned char* row = rows.data() + y * (stride + 1) + 1;
        const unsigned char* up = y > 0 ? row - (stride + 1) : nullptr;
        int filter = row[-1];
        for (size_t x = 0; x < stride; ++x) {
            // A pixel is three bytes, so its left neighbour lies three back. Neighbours outside
            // the picture count as 0.
            int left = x >= 3 ? row[x - 3] : 0, above = up ? up[x] : 0, corner = up && x >= 3 ? up[x - 3] : 0;
            int add = filter == 1   ? left
                      : filter == 2 ? above
                      : filter == 3 ? (left + above) / 2
                      : filter == 4 ? paeth(left, above, corner)
                                    : 0;
            if (filter > 4) return "";
            // The sum wraps at 256, as the filters expect: 200 + 100 gives 44. It is stored at
            // once because later bytes in the row read it as their left neighbour.
            row[x] = static_cast<unsigned char>(row[x] + add);
            hash = (hash ^ row[x]) * 1099511628211ull;
        }
    }
    char digest[64];
    // The size is part of the digest, so the same bytes laid out as 2 by 3 and as 3 by 2 stay
    // different.
    std::snprintf(digest, sizeof digest, "%ux%u %016llx", width, height, static_cast<unsigned long long>(hash));
    return digest;
}

}  // namespace testing_support
