// Frame-length average; a pause (inactive window, resize, intro screen)
// never leaks into play because callers reset it, and one frame counts at
// most half a second.
#include "shared/frame_timing.h"

#include "platform/window.h"

namespace pelikor {

FrameTiming frameTiming;

void resetFrameTiming() {
    frameTiming.frameSlot = 0;
    frameTiming.frameCount = 0;
    frameTiming.lastFrameTick = plat::getTickCount();
}

double averageFrameTime() {
    uint32_t now = plat::getTickCount();
    uint32_t delta = now - frameTiming.lastFrameTick;
    if (delta > 500) delta = 500;
    frameTiming.frameDeltas[frameTiming.frameSlot] = delta;
    frameTiming.lastFrameTick = now;
    frameTiming.frameSlot = (frameTiming.frameSlot + 1) & 7;
    if (frameTiming.frameCount < 8) frameTiming.frameCount += 1;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < frameTiming.frameCount; ++i) sum += frameTiming.frameDeltas[i];
    return double(sum) / double(frameTiming.frameCount) / 1000.0;
}

}  // namespace pelikor
