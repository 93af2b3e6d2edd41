// For tests and the fuzzers: the settings file read from an open file, and
// the check strings its high-score lines carry.
#pragma once
#include <cstdint>
#include <cstdio>

namespace pelikor {

// The stored lines of an open settings file into the program's state; false
// when the high-score table in it is damaged (the caller resets it). Lines 1
// and 2 are taken either way; line 1 is read whole, however long.
bool readSettingsFrom(std::FILE* file);

// Each high-score line carries its score a second time, in base 3, least
// significant digit first, every digit written as one character of its set.
extern const char* const checkDigitSets[3];
constexpr int MaxCheckLength = 19;
// 0..2 for a character of the sets, -1 for any other.
int checkDigitValue(char c);
// One rand() per character written. `out` holds MaxCheckLength + 1 bytes.
void makeCheckString(int32_t score, char* out);
// false when a character belongs to no set. Values too large for any score
// stop growing, so they never wrap onto one.
bool decodeCheckString(const char* text, int64_t& value);

}  // namespace pelikor
