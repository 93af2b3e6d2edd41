// Any bytes as a pelikor-run script (--script): the reader must neither
// crash nor say more than a short line about a bad one, and every event it
// takes that a script line can say reads back as the same event.
#include <string>
#include <vector>

#include "runner.h"

namespace {

bool sameEvent(const runner::ScriptEvent& a, const runner::ScriptEvent& b) {
    return a.ms == b.ms && a.kind == b.kind && a.key == b.key && a.width == b.width && a.height == b.height &&
           a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<runner::ScriptEvent> events;
    std::string error = runner::parseScript(text, events);
    // The line number, the reason and a short excerpt at most.
    if (error.size() > 160) __builtin_trap();
    for (const runner::ScriptEvent& e : events) {
        std::string line = runner::scriptLine(e);
        if (line.empty()) continue;
        std::vector<runner::ScriptEvent> again;
        if (!runner::parseScript(line + "\n", again).empty() || again.size() != 1 || !sameEvent(e, again[0]))
            __builtin_trap();
    }
    return 0;
}
