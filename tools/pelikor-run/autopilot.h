// The autopilot: before each frame it reads the game's state (never
// writing it) and chooses the keys a good player would hold, the Enter taps
// the screens wait for and the name for the high-score table, as inputs in
// the script's own form, so a run stays the same byte for byte.
#pragma once
#include <cstdint>
#include <vector>

#include "runner.h"

namespace runner {

// What the autopilot remembers from one frame to the next.
struct Autopilot {
    bool held[256] = {};  // the keys it holds down
    int lastMode = -1;
    uint32_t modeSeenMs = 0;  // when it first saw the present mode
    bool answered = false;    // the name for the coming high-score screen is given
    bool sawHighScore = false;
    bool exitGiven = false;
    uint32_t lastTapMs = 0;
    // Where each enemy slot's entry was a frame ago, for its velocity.
    struct Seen {
        int object = -1, kind = -1;
        float x = 0, y = 0;
        uint32_t tick = 0;
        float vx = 0, vy = 0;
    } seen[9];
};

// The inputs for the frame at `tick` (`ms` on the run's clock), appended to
// `out` with their time set to `ms`.
void autopilotFrame(Autopilot& pilot, uint32_t tick, uint32_t ms, std::vector<ScriptEvent>& out);

}  // namespace runner
