// A desktop session recorded by pelikor --record-session, read back for
// --replay: its frames' ticks and the inputs before each frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runner.h"

namespace runner {

struct SessionFrame {
    uint32_t tick;
    std::vector<ScriptEvent> inputs;  // what came after the frame before, in order
};

struct Session {
    std::vector<SessionFrame> frames;
    std::vector<ScriptEvent> after;         // what came after the last frame
    int windowWidth = 0, windowHeight = 0;  // the client the window was made with
};

// "" on success, else the message naming the line.
std::string parseSession(const std::string& text, Session& out);

}  // namespace runner
