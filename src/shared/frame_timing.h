// frameScale: the mean length of the last eight frames, in seconds.
#pragma once
#include <cstdint>

namespace pelikor {

struct FrameTiming {
    uint32_t frameDeltas[8] = {};
    int frameSlot = 0;
    uint32_t frameCount = 0;  // the frames in the mean, up to eight
    uint32_t lastFrameTick = 0;
};
extern FrameTiming frameTiming;

void resetFrameTiming();
double averageFrameTime();

}  // namespace pelikor
