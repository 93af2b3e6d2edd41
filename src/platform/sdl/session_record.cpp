// The session record: one line per input the game was given, and after the
// inputs that came before it, one line per frame with its tick. pelikor-run
// --replay plays it back; tools/pelikor-run/README.md describes the lines.
#include "platform/sdl/session_record.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/input_watch.h"
#include "platform/start.h"
#include "platform/trace.h"

namespace plat {

namespace {

FILE* file = nullptr;
bool menuShown = false;

void writeNote(const InputNote& n) {
    if (!file) return;
    switch (n.kind) {
    case InputKeyState: std::fprintf(file, "key %d %d\n", n.a, n.b); break;
    case InputKeyMessage: std::fprintf(file, "keydown %d\n", n.a); break;
    case InputCommand: std::fprintf(file, "command %d\n", n.a); break;
    case InputFocus: std::fprintf(file, "focus %d\n", n.a); break;
    case InputClose: std::fputs("close\n", file); break;
    case InputWindow: std::fprintf(file, "window %d %d\n", n.a, n.b); break;
    case InputSize: std::fprintf(file, "size %d %d %d\n", n.a, n.b, n.c); break;
    case InputAnswer: std::fprintf(file, "answer %s\n", traceQuote(n.text.c_str()).c_str()); break;
    case InputClock: std::fprintf(file, "clock %u\n", unsigned(n.a)); break;
    }
}

}  // namespace

void sessionRecordBegin() {
    const char* path = sessionRecordRequested();
    if (file || !path || !*path) return;
    file = openFile(path, "wb");
    if (!file) {
        std::fprintf(stderr, "pelikor: cannot write the session to %s: %s; the game is not recorded\n", path,
                     std::strerror(errno));
        return;
    }
    std::fputs("# pelikor session: replay with pelikor-run --replay FILE\n", file);
    watchInput(writeNote);
}

void sessionRecordFrame(uint32_t tick) {
    if (!file) return;
    std::fprintf(file, "frame %u\n", unsigned(tick));
    // A session cut short by a crash is what a bug report needs most.
    std::fflush(file);
}

void sessionRecordMenu(bool open) {
    if (!file || open == menuShown) return;
    menuShown = open;
    std::fprintf(file, "menu %d\n", open ? 1 : 0);
}

void sessionRecordEnd() {
    if (!file) return;
    watchInput(nullptr);
    bool failed = std::fflush(file) != 0 || std::ferror(file);
    if (std::fclose(file) != 0) failed = true;
    file = nullptr;
    if (failed) std::fprintf(stderr, "pelikor: the session record %s is incomplete\n", sessionRecordRequested());
}

}  // namespace plat
