// RIFF WAVE reader for waves held in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct WaveView {
    int sampleRate;
    int channels;        // 1 or 2
    int bitsPerSample;   // 8 (unsigned) or 16 (signed little-endian)
    const uint8_t* samples;
    size_t frameCount;
};

// True for a well-formed PCM wave; nothing outside [data, data + size) is read.
bool readWave(const uint8_t* data, size_t size, WaveView& out);

// Mono 16-bit samples at `sampleRate` (linear interpolation when the rates differ).
void decodeWave(const WaveView& wave, int sampleRate, std::vector<int16_t>& out);

}  // namespace plat
