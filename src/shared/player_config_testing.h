// For tests and the fuzzers: pelikor.cfg's text without the file.
#pragma once
#include <string>

namespace pelikor {

// The file's text from the program's state, and the state from a text;
// `ignored` gets the numbers of the lines not understood, "3, 7".
std::string playerConfigText();
void applyPlayerConfig(const std::string& text, std::string& ignored);

}  // namespace pelikor
