// The window and its message queue, shared by both backends. Messages are
// delivered the classic way: sent ones run the window procedure at once,
// posted ones wait in the queue, and a paint is made only when the queue
// is empty and the window is invalid.
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/audio.h"
#include "platform/core/input_watch.h"
#include "platform/core/window_state.h"
#include "platform/draw/display.h"
#include "platform/signals.h"
#include "platform/trace.h"

namespace plat {

namespace {

// Holds one window class, one window and one message queue, and carries state between the backend
// and the window procedure. postMessage fills the queue; peekMessage empties it, then reports a
// posted quit, then makes a paint, and dispatchMessage passes the result to the procedure through
// sendMessage. Size changes run updateClientFromOuter first and sendSizeIfChanged after it, which
// fits the picture before the procedure hears of the new size. A class must be registered before
// createWindow can succeed.
struct ClassRecord {
    std::string name;
    WindowProc proc;
    std::string iconName;
};

ClassRecord registeredClass;
bool classRegistered = false;
Window* window = nullptr;

// Guards the queue and the quit fields. It is not recursive, so nothing that posts may be called
// while it is held.
std::mutex queueLock;
std::deque<Msg> queue;
bool quitPosted = false;
int quitCode = 0;

bool clockHeld = false;
uint32_t clockHeldAt = 0;  // the host's tick when the clock was held
uint32_t timeHeld = 0;     // host time the game's clock has stood still

}  // namespace

Window* theWindow() { return window; }

void resetWindowing() {
    classRegistered = false;
    window = nullptr;  // the record itself stays valid for stale handles
    std::lock_guard<std::mutex> hold(queueLock);
    queue.clear();
    quitPosted = false;
    clockHeld = false;
    timeHeld = 0;
}

bool registerClass(const WindowClass& wc) {
    // A second class is refused until resetWindowing clears the flag.
    if (!wc.name || !wc.proc || classRegistered) return false;
    registeredClass = {wc.name, wc.proc, wc.iconName ? wc.iconName : ""};
    classRegistered = true;
    return true;
}

void updateClientFromOuter(Window* w) {
    backend::Metrics m = backend::metrics();
    // The frame counts on both sides: an outer width of 640 with a frameWidth of 4 leaves 632. A
    // rectangle smaller than its frame gives 0, not a negative size.
    int width = w->outer.right - w->outer.left - 2 * m.frameWidth;
    int height = w->outer.bottom - w->outer.top - 2 * m.frameHeight - m.captionHeight - (w->menu ? m.menuHeight : 0);
    w->client = {width < 0 ? 0 : width, height < 0 ? 0 : height};
}

void sendSizeIfChanged(Window* w, uintptr_t sizeType, bool force) {
    if (w->destroyed) return;
    if (sizeType == SizeMinimized) {
        // No size from updateClientFromOuter equals {-1, -1}, so the next call after a restore
        // sends MsgSize even if the size is the same as before.
        w->lastSizeSent = {-1, -1};
        sendMessage(w, MsgSize, SizeMinimized, 0);
        return;
    }
    if (!force && w->client.cx == w->lastSizeSent.cx && w->client.cy == w->lastSizeSent.cy) return;
    // Recorded before the message is sent, so a procedure that causes another call with the same
    // size does not recurse.
    w->lastSizeSent = w->client;
    // The picture follows the client at once so that a paint never sees a
    // picture of the old size.
    w->picture = w->picture ? resizeWindowPicture(w->picture, w->client.cx, w->client.cy)
                            : createWindowPicture(w->client.cx, w->client.cy);
    sendMessage(w, MsgSize, sizeType, packSize(w->client.cx, w->client.cy));
}

void windowPlaced(Window* w, Rect outer, bool maximized, bool minimized) {
    if (w->destroyed) return;
    bool wasMaximized = w->maximized, wasMinimized = w->minimized;
    w->maximized = maximized;
    w->minimized = minimized;
    if (minimized) {
        noteInput(InputSize, w->client.cx, w->client.cy, int(SizeMinimized));
        if (!wasMinimized) sendSizeIfChanged(w, SizeMinimized);
        // The outer, normal and client sizes keep their values from before the window was
        // minimized.
        return;
    }
    if (maximized) {
        // Compared with the manager's area and not with w->outer, which moveWindow may have set to
        // the game's own rectangle.
        bool sameArea = outer.left == w->maximizedArea.left && outer.top == w->maximizedArea.top &&
                        outer.right == w->maximizedArea.right && outer.bottom == w->maximizedArea.bottom;
        if (wasMaximized && sameArea) return;
        w->maximizedArea = outer;
    } else {
        w->normal = outer;
    }
    w->outer = outer;
    updateClientFromOuter(w);
    noteInput(InputSize, w->client.cx, w->client.cy, int(maximized ? SizeMaximized : SizeRestored));
    sendSizeIfChanged(w, maximized ? SizeMaximized : SizeRestored);
    w->invalid = true;
}

Point pictureOrigin(const Window* w, Size area) {
    if (!w->maximized) return {0, 0};
    // An area 1920 wide around a client of 1280 gives x = 320. A client larger than the area
    // starts at 0.
    int x = (area.cx - w->client.cx) / 2, y = (area.cy - w->client.cy) / 2;
    return {x > 0 ? x : 0, y > 0 ? y : 0};
}

Window* createWindow(const char* className, const char* title, int x, int y, int width, int height) {
    // A destroyed window still counts here, because the pointer stays set until resetWindowing.
    if (!classRegistered || !className || registeredClass.name != className || window) return nullptr;
    window = new Window;
    window->proc = registeredClass.proc;
    window->title = title ? title : "";
    window->iconName = registeredClass.iconName;
    window->outer = {x, y, x + width, y + height};
    if (!backend::createNativeWindow(window)) {
        // The global was set before the native window was tried, so it is cleared again and a
        // later createWindow can succeed.
        delete window;
        window = nullptr;
        return nullptr;
    }
    openAudio();
    // Copied after createNativeWindow, so that a change the backend makes to outer is included.
    window->normal = window->outer;
    updateClientFromOuter(window);
    noteInput(InputWindow, window->client.cx, window->client.cy);
    // Makes the first picture. The procedure gets this MsgSize before createWindow has returned,
    // so it must not count on the caller having stored the pointer.
    sendSizeIfChanged(window, SizeRestored, true);
    return window;
}

void showWindow(Window* w) {
    if (!w || w->destroyed || w->visible) return;
    w->visible = true;
    backend::showNativeWindow(w);
    sendMessage(w, MsgActivateApp, 1, 0);
    w->invalid = true;
}

void destroyWindow(Window* w) {
    if (!w || w->destroyed) return;
    // Sent while the window is not yet marked destroyed, so the procedure can still use it.
    sendMessage(w, MsgDestroy, 0, 0);
    // The record is not freed: messages still queued for it are dropped by dispatchMessage, which
    // reads this flag.
    w->destroyed = true;
    w->visible = false;
    backend::destroyNativeWindow(w);
    closeAudio();
}

intptr_t defWindowProc(Window* w, uint32_t msg, uintptr_t, intptr_t) {
    // A procedure that handles MsgClose itself and does not pass it on here keeps its window open.
    if (msg == MsgClose) destroyWindow(w);
    return 0;
}

// Kept out of line: the page's build names it as a call that may wait
// (its procedure may open a dialog), which an inlined copy would hide.
[[gnu::noinline]] intptr_t sendMessage(Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (!w || !w->proc) return 0;
    return w->proc(w, msg, wParam, lParam);
}

void postMessage(Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (msg == MsgKeyDown) noteInput(InputKeyMessage, int(wParam));
    if (msg == MsgCommand) noteInput(InputCommand, int(wParam));
    if (msg == MsgActivateApp) noteInput(InputFocus, int(wParam));
    if (msg == MsgClose) noteInput(InputClose);
    std::lock_guard<std::mutex> hold(queueLock);
    queue.push_back({w, msg, wParam, lParam});
}

void postQuitMessage(int code) {
    std::lock_guard<std::mutex> hold(queueLock);
    // Only a flag, so messages already in the queue are delivered before MsgQuit.
    quitPosted = true;
    quitCode = code;
}

bool peekMessage(Msg& out) {
    backend::pumpEvents();
    // The quit request is taken only when a live window can receive MsgClose. This stands outside
    // the lock because postMessage takes it.
    if (Window* w = window; w && !w->destroyed && takeQuitRequest()) postMessage(w, MsgClose, 0, 0);
    {
        std::lock_guard<std::mutex> hold(queueLock);
        if (!queue.empty()) {
            out = queue.front();
            queue.pop_front();
            return true;
        }
        if (quitPosted) {
            // Cleared so that one request yields one MsgQuit.
            quitPosted = false;
            out = {nullptr, MsgQuit, uintptr_t(quitCode), 0};
            return true;
        }
    }
    Window* w = window;
    // readyForPaint may wait, so it is called without queueLock; posting during the wait needs
    // that lock.
    if (w && !w->destroyed && w->visible && w->invalid && backend::readyForPaint(w)) {
        // Host events that arrived while waiting for the frame come first.
        std::lock_guard<std::mutex> hold(queueLock);
        if (!queue.empty()) {
            out = queue.front();
            queue.pop_front();
            return true;
        }
        // The window stays invalid here; beginPaint clears the flag, or dispatchMessage does after
        // the procedure returns.
        out = {w, MsgPaint, 0, 0};
        return true;
    }
    return false;
}

intptr_t dispatchMessage(const Msg& m) {
    if (!m.window || m.window->destroyed) return 0;
    intptr_t result = sendMessage(m.window, m.message, m.wParam, m.lParam);
    // A paint that the procedure did not validate would repeat forever.
    if (m.message == MsgPaint && m.window->invalid) m.window->invalid = false;
    return result;
}

void invalidate(Window* w, bool) {
    if (w && !w->destroyed) w->invalid = true;
}

Rect getWindowRect(Window* w) { return w ? w->outer : Rect{}; }
Rect getNormalRect(Window* w) {
    if (!w) return Rect{};
    // Stored in window units, so that a scaled display never grows the window.
    double s = w->pixelsPerUnit > 0 ? w->pixelsPerUnit : 1.0;
    // Each edge is rounded by itself: at 1.5 pixels per unit, edges 101 and 901 become 67 and 601.
    auto units = [s](int v) { return int(std::lround(v / s)); };
    return {units(w->normal.left), units(w->normal.top), units(w->normal.right), units(w->normal.bottom)};
}
Size getClientSize(Window* w) { return w ? w->client : Size{}; }
bool isFullscreen(const Window* w) { return w && !w->destroyed && w->fullscreen; }

void moveWindow(Window* w, int x, int y, int width, int height) {
    if (!w || w->destroyed) return;
    if (w->maximized) {
        // The manager owns a maximized window's size; the game's rectangle
        // stands inside it and the restored placement stays as it was.
        w->outer = {x, y, x + width, y + height};
    } else {
        backend::moveNativeWindow(w, x, y, width, height);
        // Taken from w->outer and not from the arguments, since the host may grant another
        // rectangle. A minimized window keeps its earlier restored placement.
        if (!w->minimized) w->normal = w->outer;
    }
    updateClientFromOuter(w);
    sendSizeIfChanged(w, w->maximized ? SizeMaximized : SizeRestored);
    w->invalid = true;
}

int getSystemMetric(Metric m) {
    backend::Metrics metrics = backend::metrics();
    switch (m) {
    case MetricScreenWidth: return metrics.screenWidth;
    case MetricScreenHeight: return metrics.screenHeight;
    case MetricFrameWidth: return metrics.frameWidth;
    case MetricFrameHeight: return metrics.frameHeight;
    case MetricCaptionHeight: return metrics.captionHeight;
    case MetricMenuHeight: return metrics.menuHeight;
    }
    return 0;
}

Dc* beginPaint(Window* w) {
    // A null result may still go to endPaint, which skips the delete and presents all the same.
    if (!w || !w->picture) return nullptr;
    w->invalid = false;
    return createWindowDc(w->picture);
}

void endPaint(Window* w, Dc* dc) {
    if (dc) deleteDc(dc);
    if (!w) return;
    backend::paintDone(w);
    backend::present(w);
}

Dc* getDc(Window* w) { return w && w->picture ? createWindowDc(w->picture) : nullptr; }
void releaseDc(Window*, Dc* dc) {
    if (dc) deleteDc(dc);
}

namespace {
MessageTranslator messageTranslator = nullptr;
}

void setMessageTranslator(MessageTranslator translator) { messageTranslator = translator; }

int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon) {
    std::string shown = messageTranslator ? messageTranslator(text) : std::string(text ? text : "");
    // Traced before the box opens, with the translated text that the user will see.
    traceEvent("msgbox", traceQuote(caption) + " " + traceQuote(shown.c_str()));
    return backend::messageBox(owner, shown.c_str(), caption ? caption : "", icon);
}

namespace {
HelpTexts shownHelp = {"PelikorHelp", "Pelikor Help", "Close"};
}

void showHelp(Window* owner, const char* file, int topic) { backend::showHelp(owner, file, topic); }
void setHelpTexts(const HelpTexts& texts) { shownHelp = texts; }
const HelpTexts& helpTexts() { return shownHelp; }

// Held at tick 5000 and released at 8000, the clock reads 5000 throughout and timeHeld grows by
// 3000, so tick 9000 reads 6000.
uint32_t getTickCount() { return (clockHeld ? clockHeldAt : backend::ticks()) - timeHeld; }

void holdClock(bool held) {
    // Holds do not nest: a repeated hold would move clockHeldAt and make the clock jump, and one
    // release ends the hold.
    if (held == clockHeld) return;
    clockHeld = held;
    if (held)
        clockHeldAt = backend::ticks();
    else
        timeHeld += backend::ticks() - clockHeldAt;
}

}  // namespace plat
