// The game's own pseudo-random generator. Replays and the stored check
// strings depend on its exact sequence, so it never defers to the C library.
#pragma once
#include <cstdint>

namespace pelikor {

// 0..32767; state = state * 0x015A4E35 + 1 (mod 2^32), state 1 at start.
int rand();
void srand(uint32_t seed);

}  // namespace pelikor
