// Band-limited reading of a wave between its samples: a Kaiser-windowed sinc
// rather than a straight line, so the images of an 11025 Hz effect played
// at the device's rate stay far below the sound itself.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

// The sample of `pcm` at `position` (32.32 fixed point, in samples), as a
// float of the same scale as the samples. Samples beyond either end read as
// the end sample, so a wave sounds exactly from its first sample to its
// last and a steady level stays exact.
float resampleAt(const std::vector<int16_t>& pcm, uint64_t position);

}  // namespace plat
