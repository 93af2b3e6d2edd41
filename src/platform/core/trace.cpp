// The run's trace of observable events, timed by the host's clock (a paused
// game's clock stands still, the trace's does not).
#include <cstdio>
#include <cstdlib>

#include "platform/core/trace_sink.h"
#include "platform/core/window_state.h"
#include "platform/files.h"
#include "platform/trace.h"
#include "platform/window.h"

namespace plat {

namespace {
// Writes one line per event to a sink that comes from setTraceSink or, failing that, from the
// environment at first use. checkedEnvironment makes that choice final, so a sink set by hand is
// not replaced by a later check.
FILE* sink = nullptr;
uint32_t baseTick = 0;
bool checkedEnvironment = false;
}  // namespace

void setTraceSink(FILE* f, uint32_t startTick) {
    sink = f;
    baseTick = startTick;
    checkedEnvironment = true;
}

void setTraceBase(uint32_t startTick) {
    // Run for its side effect: the first check may set baseTick itself and would otherwise
    // overwrite startTick later.
    traceEnabled();
    baseTick = startTick;
}

bool traceEnabled() {
    if (!checkedEnvironment) {
        // Set before the open, so a path that cannot be opened is not tried again.
        checkedEnvironment = true;
        if (const char* path = std::getenv("PELIKOR_TRACE"); path && *path) {
            sink = openFile(path, "wb");
            baseTick = backend::ticks();
        }
    }
    return sink != nullptr;
}

void traceEvent(const char* word, const std::string& fields) {
    if (!traceEnabled()) return;
    // Unsigned subtraction survives a wrap of the tick: base 0xFFFFFFF0 and tick 0x10 give 32.
    std::fprintf(sink, "%u %s%s%s\n", unsigned(backend::ticks() - baseTick), word, fields.empty() ? "" : " ",
                 fields.c_str());
    std::fflush(sink);
}

std::string traceQuote(const char* text) {
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            // Without the cast, UTF-8 bytes would be negative where char is signed and would be
            // escaped too.
            if ((unsigned char)*p < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", unsigned((unsigned char)*p));
                out += buf;
            } else {
                out += *p;
            }
        }
    }
    return out + "\"";
}

}  // namespace plat
