// Any bytes as a RIFF WAVE file, read and converted to the mixer's rate.
#include <vector>

#include "platform/audio/wave_file.h"

// A few bytes at a rate of 1 Hz decode to millions of samples: the same
// paths, only slower, so such inputs are converted no further than this.
constexpr uint64_t MaxDecodedSamples = 1 << 18;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::WaveView wave;
    if (plat::readWave(data, size, wave)) {
        const int rate = 11025;
        if (uint64_t(wave.frameCount) * rate / uint64_t(wave.sampleRate) > MaxDecodedSamples) return 0;
        std::vector<int16_t> samples;
        plat::decodeWave(wave, rate, samples);
    }
    return 0;
}
