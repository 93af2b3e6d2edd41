// Inside the platform layer: the window record and what the shared window
// code asks of a backend (real SDL window or the headless test host).
#pragma once
#include <string>

#include "platform/draw.h"
#include "platform/window.h"

namespace plat {

struct Window {
    WindowProc proc = nullptr;
    std::string title;
    std::string iconName;
    Rect outer{};   // current outer rectangle on the screen
    Rect normal{};  // outer rectangle in the restored placement
    bool maximized = false;
    bool minimized = false;
    bool fullscreen = false;  // a maximized window without a frame, as the host has it
    Rect maximizedArea{};     // outer rectangle the manager gave the maximized window
    Size client{};            // current client size (below the menu bar)
    Size lastSizeSent{-1, -1};
    Menu* menu = nullptr;
    Bitmap* picture = nullptr;  // what the client area shows
    bool invalid = false;
    bool visible = false;
    bool destroyed = false;
    void* native = nullptr;  // the backend's own record
    // The game's pixels per host window unit: more than one on a scaled
    // display, where the placement is still stored in window units.
    double pixelsPerUnit = 1.0;
};

// The one window that the game makes; the layer supports only one.
Window* theWindow();
// Forgets the class and the window, so that a host can run the game again.
void resetWindowing();

// Sends MsgSize when the client size really changed (or `force`).
void sendSizeIfChanged(Window* w, uintptr_t sizeType, bool force = false);
// Recomputes the client size from the outer size and the metrics.
void updateClientFromOuter(Window* w);
// The host's report of where the window really is. While it stays maximized
// over the same area the game's own rectangle inside it is kept.
void windowPlaced(Window* w, Rect outer, bool maximized, bool minimized);
// Where the picture goes in the host's client area (below the menu bar): a
// maximized window shows the game's client centred, black around it.
Point pictureOrigin(const Window* w, Size area);
void setKeyDown(int vk, bool down);
void clearKeys();

namespace backend {

struct Metrics {
    int screenWidth, screenHeight;
    int frameWidth, frameHeight, captionHeight, menuHeight;
};
Metrics metrics();
uint32_t ticks();

// False when the host cannot make a window at all.
bool createNativeWindow(Window* w);
void showNativeWindow(Window* w);
void destroyNativeWindow(Window* w);
// Applies a move or resize; updates w->outer (and what the host granted).
void moveNativeWindow(Window* w, int x, int y, int width, int height);
void menuChanged(Window* w);

// Moves host events into the queue. Never blocks.
void pumpEvents();
// True when the next frame's paint may be generated now; otherwise the
// backend waits (for events or the frame cap) and returns false.
bool readyForPaint(Window* w);
void paintDone(Window* w);
void present(Window* w);

int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon);
void showHelp(Window* owner, const char* file, int topic);

}  // namespace backend

// What setHelpTexts last chose (English until then).
const HelpTexts& helpTexts();
}  // namespace plat
