/*
 * Closes the mixer first, then puts the sound resource pointers and sizes back to their starting
 * values.
 */
#include "sound/sound.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

const StartValues start([] {
    using namespace pelikor;
    return std::vector<KeptBytes>{kept(soundData), kept(soundSize)};
});

}  // namespace

void resetSound() {
    pelikor::closeWaveMix();
    start.restore();
}

}  // namespace testing_support
