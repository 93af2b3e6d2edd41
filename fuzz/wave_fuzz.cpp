// Any bytes as a RIFF WAVE file, read and converted to the mixer's rate.
#include <vector>

#include "platform/audio/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::WaveView wave;
    if (plat::readWave(data, size, wave)) {
        std::vector<int16_t> samples;
        plat::decodeWave(wave, 11025, samples);
    }
    return 0;
}
