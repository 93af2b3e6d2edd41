// The runner's own inputs, --script and --replay: read whole, from regular
// files only, up to a cap; what is wrong in one is quoted short and safe.
#pragma once
#include <cstddef>
#include <string>

namespace runner {

// Far beyond a day of a desktop session's lines.
constexpr size_t InputFileCap = size_t(64) << 20;

// "" with the file's bytes in `text`, or what is wrong with it: missing, a
// folder, a pipe or a device, larger than the cap, or unreadable.
std::string readInputFile(const std::string& path, std::string& text);

// A word of a bad line for a message: in double quotes, at most 24 bytes of
// it, every byte outside printable ASCII escaped as \xNN, and "..." after
// the quotes when it was cut.
std::string quotedExcerpt(const std::string& word);

}  // namespace runner
