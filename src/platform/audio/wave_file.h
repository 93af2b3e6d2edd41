// RIFF WAVE reader for waves held in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct WaveView {
    int sampleRate;
    int channels;       // 1 or 2
    int bitsPerSample;  // 8 (unsigned) or 16 (signed little-endian)
    const uint8_t* samples;
    size_t frameCount;
};

// True for a well-formed PCM wave; nothing outside [data, data + size) is read.
bool readWave(const uint8_t* data, size_t size, WaveView& out);

// Linear interpolation between two samples at `frac` (0..65535) of the way
// from s0 to s1. In 64 bits: opposite extremes times the fraction overflow an int.
inline int interpolateSample(int s0, int s1, uint32_t frac) { return s0 + int(int64_t(s1 - s0) * frac >> 16); }

// Mono 16-bit samples at `sampleRate` (linear interpolation when the rates differ).
void decodeWave(const WaveView& wave, int sampleRate, std::vector<int16_t>& out);

}  // namespace plat
