// The host's window, message queue, menu, accelerators, keys, clock and
// message boxes, with the semantics the game expects of a classic desktop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace plat {

struct Window;
struct Dc;
struct Menu;
struct Accelerators;

// Message numbers keep their classic values: traces and tests print them.
enum Message : uint32_t {
    MsgDestroy = 0x0002,
    MsgSize = 0x0005,
    MsgPaint = 0x000F,
    MsgClose = 0x0010,
    MsgQuit = 0x0012,
    MsgActivateApp = 0x001C,
    MsgGetMinMaxInfo = 0x0024,
    MsgKeyDown = 0x0100,
    MsgCommand = 0x0111,
    MsgQueryNewPalette = 0x030F,
    MsgPaletteChanged = 0x0311,
    MsgMusicNotify = 0x03B9,
};

// Size types of MsgSize's wParam.
enum SizeType : uintptr_t { SizeRestored = 0, SizeMinimized = 1, SizeMaximized = 2 };

// MsgMusicNotify's wParam.
enum MusicNotify : uintptr_t {
    NotifySuccessful = 1,
    NotifySuperseded = 2,
    NotifyAborted = 4,
    NotifyFailure = 8,
};

struct MinMaxInfo {
    Point minTrackSize;
};

constexpr intptr_t packSize(int w, int h) { return intptr_t((uint32_t(h & 0xFFFF) << 16) | uint32_t(w & 0xFFFF)); }
constexpr int lowWord(uintptr_t v) { return int(v & 0xFFFF); }
constexpr int highWord(uintptr_t v) { return int((v >> 16) & 0xFFFF); }

struct Msg {
    Window* window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

using WindowProc = intptr_t (*)(Window*, uint32_t, uintptr_t, intptr_t);

struct WindowClass {
    const char* name;
    WindowProc proc;
    const char* iconName;  // an icon resource, or null
};

bool registerClass(const WindowClass& wc);
// Outer position and size. Sends the first MsgSize (client without menu).
Window* createWindow(const char* className, const char* title, int x, int y, int width, int height);
void showWindow(Window* w);
void destroyWindow(Window* w);
intptr_t defWindowProc(Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Queue. Posting is safe from any thread (the audio thread posts music
// notifications); everything else belongs to the window thread.
bool peekMessage(Msg& out);
intptr_t dispatchMessage(const Msg& m);
void postMessage(Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t sendMessage(Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam);
void postQuitMessage(int code);
void invalidate(Window* w, bool erase);

Rect getWindowRect(Window* w);
Rect getNormalRect(Window* w);  // outer rectangle in the restored placement
Size getClientSize(Window* w);
bool isFullscreen(const Window* w);
void moveWindow(Window* w, int x, int y, int width, int height);

enum Metric {
    MetricScreenWidth,
    MetricScreenHeight,
    MetricFrameWidth,
    MetricFrameHeight,
    MetricCaptionHeight,
    MetricMenuHeight
};
int getSystemMetric(Metric m);

// Painting: the DC draws into the window's picture, client coordinates.
Dc* beginPaint(Window* w);
void endPaint(Window* w, Dc* dc);
Dc* getDc(Window* w);
void releaseDc(Window* w, Dc* dc);

// Menu as data. An item with id 0 and null text is a separator.
struct MenuItem {
    const char* text;
    int id;
};
struct MenuPopup {
    const char* text;
    const MenuItem* items;
    int count;
};
Menu* createMenu(const MenuPopup* popups, int count);
void setMenu(Window* w, Menu* m);
// Returns the previous state (1 checked, 0 not), -1 for an unknown id.
int checkMenuItem(Menu* m, int id, bool checked);
bool isMenuItemChecked(const Menu* m, int id);
// A new text ("&Label\tShortcut") for an item; false for an unknown id.
bool setMenuItemText(Menu* m, int id, const char* text);

struct Accelerator {
    int virtualKey;
    int command;
};
Accelerators* createAccelerators(const Accelerator* table, int count);
// A key-down whose key is in the table becomes MsgCommand; returns true then.
bool translateAccelerator(Window* w, const Accelerators* table, const Msg& m);

// Keys by classic virtual-key codes.
// clang-format off
enum VirtualKey : int {
    KeyBack = 0x08, KeyTab = 0x09, KeyReturn = 0x0D, KeyShift = 0x10, KeyControl = 0x11,
    KeyPause = 0x13, KeyEscape = 0x1B, KeySpace = 0x20, KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27,
    KeyDown = 0x28, KeyNumpad0 = 0x60, KeyAdd = 0x6B, KeyF1 = 0x70,
};
// clang-format on
constexpr int keyNumpad(int n) { return KeyNumpad0 + n; }
// A game pad's buttons are keys of their own (codes no keyboard key has),
// numbered as SDL numbers them, so that each can be bound like a key.
enum PadButton : int {
    PadA = 0,
    PadB = 1,
    PadX = 2,
    PadY = 3,
    PadLeftStick = 7,
    PadRightStick = 8,
    PadLeftShoulder = 9,
    PadRightShoulder = 10,
    PadUp = 11,
    PadDown = 12,
    PadLeft = 13,
    PadRight = 14,
    PadButtonCount = 21,
};
constexpr int PadKeyBase = 0xE0;
constexpr int padKey(int button) { return PadKeyBase + button; }
constexpr bool isPadKey(int key) { return key >= PadKeyBase && key < PadKeyBase + PadButtonCount; }
constexpr int keyF(int n) { return KeyF1 + n - 1; }
// High bit set while the key is down.
int16_t getAsyncKeyState(int vk);

// Milliseconds; wraps at 2^32. The game's clock: it stands still while
// held (a paused game), and goes on from there when let go.
uint32_t getTickCount();
void holdClock(bool held);

enum BoxIcon { IconNone, IconWarning, IconError, IconInformation };
// Modal; works before any window exists. Returns 1 (OK).
int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon);
// Every message box's text passes through the translator, when one is set.
using MessageTranslator = std::string (*)(const char* text);
void setMessageTranslator(MessageTranslator translator);

// The help text of the game in a window of its own.
void showHelp(Window* owner, const char* file, int topic);
// What the help window shows from then on: the embedded text's resource,
// the window's title and its button.
struct HelpTexts {
    const char* resource;
    const char* title;
    const char* close;
};
void setHelpTexts(const HelpTexts& texts);

}  // namespace plat
