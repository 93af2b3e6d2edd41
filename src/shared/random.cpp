// The game's own pseudo-random generator.
#include "shared/random.h"

namespace pelikor {

namespace {
// The generator's one word; srand(1), as the tests' reset does, puts it back.
uint32_t randState = 1;
}  // namespace

int rand() {
    randState = randState * 0x015A4E35u + 1u;
    return int((randState >> 16) & 0x7FFF);
}

void srand(uint32_t seed) { randState = seed; }

}  // namespace pelikor
