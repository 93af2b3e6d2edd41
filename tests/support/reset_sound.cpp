/*
 * Closes the wave mixer first, then overwrites the sound state with defaults.
 */
#include "sound/sound.h"
#include "support/reset.h"

namespace testing_support {

void resetSound() {
    pelikor::closeWaveMix();
    pelikor::sounds = pelikor::SoundState{};
}

}  // namespace testing_support
