// Any bytes as a desktop session record (pelikor-run --replay): the reader
// must neither crash nor say more than a short line about a bad one, and a
// session it takes has frames in time order.
#include <string>

#include "session_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    runner::Session session;
    std::string error = runner::parseSession(text, session);
    if (error.size() > 160) __builtin_trap();
    if (!error.empty()) return 0;
    if (session.frames.empty()) __builtin_trap();
    for (size_t i = 1; i < session.frames.size(); ++i)
        if (session.frames[i].tick < session.frames[i - 1].tick) __builtin_trap();
    return 0;
}
