// frameScale: the mean length of the last eight frames, in seconds.
#pragma once
#include <cstdint>

namespace pelikor {

extern uint32_t frameDeltas[8];
extern int frameSlot;
extern uint32_t frameCount;
extern uint32_t lastFrameTick;

void resetFrameTiming();
double averageFrameTime();

}  // namespace pelikor
