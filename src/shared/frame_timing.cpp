// Frame-length average; a pause (inactive window, resize, intro screen)
// never leaks into play because callers reset it, and one frame counts at
// most half a second.
#include "shared/frame_timing.h"

#include "platform/window.h"

namespace pelikor {

FrameTiming frameTiming;

void resetFrameTiming() {
    frameSlot = 0;
    frameCount = 0;
    lastFrameTick = plat::getTickCount();
}

double averageFrameTime() {
    uint32_t now = plat::getTickCount();
    uint32_t delta = now - lastFrameTick;
    if (delta > 500) delta = 500;
    frameDeltas[frameSlot] = delta;
    lastFrameTick = now;
    frameSlot = (frameSlot + 1) & 7;
    if (frameCount < 8) frameCount += 1;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < frameCount; ++i) sum += frameDeltas[i];
    return double(sum) / double(frameCount) / 1000.0;
}

}  // namespace pelikor
