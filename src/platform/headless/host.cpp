// The headless host: nothing is shown, time moves only when the runner says.
#include <deque>

#include "platform/core/dialog_state.h"
#include "platform/core/window_state.h"
#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/draw/objects.h"
#include "platform/headless/audio_capture.h"
#include "platform/headless/headless.h"

namespace plat {

namespace {

// Keeps the virtual clock, the frame schedule, scripted input and recorders as plain globals,
// which configure puts back to a fresh run. A frame passes through readyForPaint, which brings the
// clock to the frame's due tick and runs the before hook, and then paintDone, which renders audio
// to that tick and runs the after hook. Input functions act on the one window, mostly by posting
// messages, and do nothing to it when there is none.
headless::Config config;
// Must stay below config, since globals in one file are initialized in order.
uint32_t now = config.startTick;
int frame = 0;
// True from the first readyForPaint of a frame until its paintDone, so asking again neither moves
// the clock nor repeats the hook.
bool framePrepared = false;
headless::FrameHook beforeFrame = nullptr;
headless::PaintHook afterPaint = nullptr;
headless::PumpHook pumpHook = nullptr;
std::vector<uint32_t> fixedTicks;
uint32_t scheduleShift = 0;  // time the clock ran on while a dialog was open
headless::AnswerHook answerHook = nullptr;
std::deque<uint32_t> clocksAfterDialogs;
void* hookContext = nullptr;
std::deque<std::string> dialogAnswers;
std::vector<headless::BoxRecord> boxes;

// Each tick is worked out from n, not added to the last, so rounding never builds up: at 60 fps
// from 1000000, frames 1, 2 and 3 fall at 1000016, 1000033 and 1000050.
uint32_t frameTick(int n) {
    if (size_t(n) < fixedTicks.size()) return fixedTicks[size_t(n)];
    if (!fixedTicks.empty()) {
        // Counts from the last listed tick: with three ticks, frame 3 gives past = 1, one frame
        // period after ticks[2].
        int past = n - int(fixedTicks.size()) + 1;
        return fixedTicks.back() + uint32_t((uint64_t(past) * 1000) / uint32_t(config.fps));
    }
    return config.startTick + scheduleShift + uint32_t((uint64_t(n) * 1000) / uint32_t(config.fps));
}

}  // namespace

namespace headless {

void configure(const Config& c) {
    config = c;
    // frameTick divides by fps.
    if (config.fps < 1) config.fps = 1;
    now = config.startTick;
    frame = 0;
    framePrepared = false;
    beforeFrame = nullptr;
    afterPaint = nullptr;
    pumpHook = nullptr;
    fixedTicks.clear();
    scheduleShift = 0;
    answerHook = nullptr;
    clocksAfterDialogs.clear();
    hookContext = nullptr;
    dialogAnswers.clear();
    boxes.clear();
    clearKeys();
    resetWindowing();
}

void setFrameHooks(FrameHook before, PaintHook after, void* context) {
    beforeFrame = before;
    afterPaint = after;
    // The pump and answer hooks are handed this same context.
    hookContext = context;
}

void setPumpHook(PumpHook pump) { pumpHook = pump; }

void setFrameTicks(const std::vector<uint32_t>& ticks) { fixedTicks = ticks; }

uint32_t clock() { return now; }
void setClock(uint32_t tick) { now = tick; }
// The schedule stays put, so late frames share a tick until it catches up: 100 ms added after
// frame 0 at 60 fps runs frames 1 to 6 all at start + 100.
void advanceClock(uint32_t ms) { now += ms; }
int framesPainted() { return frame; }

void keyDown(int vk) {
    setKeyDown(vk, true);
    if (Window* w = theWindow()) postMessage(w, MsgKeyDown, uintptr_t(vk), 1);
}

void keyUp(int vk) { setKeyDown(vk, false); }

void command(int id) {
    if (Window* w = theWindow()) postMessage(w, MsgCommand, uintptr_t(id), 0);
}

void resize(int outerWidth, int outerHeight) {
    Window* w = theWindow();
    if (!w) return;
    moveWindow(w, w->outer.left, w->outer.top, outerWidth, outerHeight);
}

void maximize(int outerWidth, int outerHeight) {
    if (Window* w = theWindow()) windowPlaced(w, {0, 0, outerWidth, outerHeight}, true, false);
}

void maximizeToScreen() { maximize(config.screenWidth, config.screenHeight); }

void restore() {
    if (Window* w = theWindow()) windowPlaced(w, w->normal, false, false);
}

void keyState(int vk, bool down) { setKeyDown(vk, down); }

void keyMessage(int vk) {
    if (Window* w = theWindow()) postMessage(w, MsgKeyDown, uintptr_t(vk), 1);
}

void focus(bool gained) {
    Window* w = theWindow();
    if (!w) return;
    postMessage(w, MsgActivateApp, gained ? 1 : 0, 0);
    if (gained) postMessage(w, MsgQueryNewPalette, 0, 0);
}

void close() {
    if (Window* w = theWindow()) postMessage(w, MsgClose, 0, 0);
}

void placeClient(int width, int height, int kind) {
    Window* w = theWindow();
    if (!w) return;
    if (kind == SizeMinimized) {
        // The given size is ignored here; the outer rectangle is kept.
        windowPlaced(w, w->outer, false, true);
        return;
    }
    backend::Metrics m = backend::metrics();
    int outerWidth = width + 2 * m.frameWidth;
    // The menu bar takes height only when the window has a menu.
    int outerHeight = height + 2 * m.frameHeight + m.captionHeight + (w->menu ? m.menuHeight : 0);
    Rect outer{w->outer.left, w->outer.top, w->outer.left + outerWidth, w->outer.top + outerHeight};
    windowPlaced(w, outer, kind == SizeMaximized, false);
}

void queueDialogAnswer(const std::string& text) { dialogAnswers.push_back(text); }

bool takeDialogAnswer(std::string& text) {
    // With an empty queue, text is left untouched.
    if (dialogAnswers.empty()) return false;
    text = dialogAnswers.front();
    dialogAnswers.pop_front();
    return true;
}

void setAnswerHook(AnswerHook hook) { answerHook = hook; }

bool awaitDialogAnswer() { return answerHook && answerHook(hookContext); }

void moveClockWhileModal(uint32_t ms) {
    now += ms;
    // Shifting the schedule too keeps the gap between frames: after 500 ms, frame 2 at 60 fps is
    // due at start + 533, not start + 33.
    scheduleShift += ms;
}

void queueClockAfterDialog(uint32_t tick) { clocksAfterDialogs.push_back(tick); }

const std::vector<BoxRecord>& messageBoxes() { return boxes; }

bool writeWindowPng(const char* path) {
    Window* w = theWindow();
    if (!w || !w->picture) return false;
    return writePng(w->picture, nullptr, path);
}

bool windowPictureEmpty() {
    Window* w = theWindow();
    // No window gives false.
    return w && (!w->picture || w->picture->desc.width <= 0 || w->picture->desc.height <= 0);
}

}  // namespace headless

// headless/dialog.cpp
void headlessShowHelp(const char* file, int topic);

namespace backend {

Metrics metrics() { return {config.screenWidth, config.screenHeight, 0, 0, 0, 19}; }
uint32_t ticks() { return now; }

bool createNativeWindow(Window* w) {
    if (config.outerWidth > 0 && config.outerHeight > 0)
        w->outer = {w->outer.left, w->outer.top, w->outer.left + config.outerWidth, w->outer.top + config.outerHeight};
    return true;
}
void showNativeWindow(Window*) {}
void destroyNativeWindow(Window*) {}
void moveNativeWindow(Window* w, int x, int y, int width, int height) { w->outer = {x, y, x + width, y + height}; }
void menuChanged(Window*) {}
void pumpEvents() {
    if (pumpHook) pumpHook(hookContext);
}

bool readyForPaint(Window*) {
    if (!framePrepared) {
        framePrepared = true;
        uint32_t due = frameTick(frame);
        // A blocking sound may have pushed the clock past the frame's time.
        if (int32_t(due - now) > 0) now = due;
        if (beforeFrame) beforeFrame(frame, now, hookContext);
    }
    return true;
}

void paintDone(Window*) {
    // Rendered before the after hook, so that hook finds the capture complete up to this tick.
    headlessAdvanceAudio(now);
    framePrepared = false;
    // The hook gets the index of the frame just painted, while framesPainted already counts it.
    int painted = frame++;
    if (afterPaint) afterPaint(painted, now, hookContext);
}

void present(Window*) {}

int messageBox(Window*, const char* text, const char* caption, BoxIcon icon) {
    boxes.push_back({now, caption, text, icon});
    return 1;
}

void showHelp(Window*, const char* file, int topic) { headlessShowHelp(file, topic); }

void readClockAfterDialog() {
    if (clocksAfterDialogs.empty()) return;
    uint32_t tick = clocksAfterDialogs.front();
    clocksAfterDialogs.pop_front();
    // The signed difference survives the 32-bit wrap: from 0xFFFFFFF0 to 5 is 21 forward. An
    // earlier tick is used up without turning the clock back.
    if (int32_t(tick - now) > 0) now = tick;
}

}  // namespace backend
}  // namespace plat
