// The test host: a screen of a given size (1024 x 768 unless told), a virtual clock that the runner
// advances frame by frame, scripted keys and commands, and recorders.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

namespace plat::headless {

struct Config {
    uint32_t startTick = 1000000;
    int fps = 60;
    int outerWidth = 0, outerHeight = 0;  // replaces the size the game asks for
    int screenWidth = 1024, screenHeight = 768;
};
// Resets the host: clock, frame counter, keys, recorders, hooks.
void configure(const Config& c);

// Called before the paint of frame n, once its tick is on the clock; may
// post messages, press keys and resize the window.
using FrameHook = void (*)(int frame, uint32_t tick, void* context);
// Called after the paint of frame n has been shown.
using PaintHook = void (*)(int frame, uint32_t tick, void* context);
void setFrameHooks(FrameHook before, PaintHook after, void* context);
// Called each time the game's loop looks for host events, with the hooks'
// context: what arrives between frames.
using PumpHook = void (*)(void* context);
void setPumpHook(PumpHook pump);
// Frame n runs at ticks[n] in place of the fps rule while there is one.
void setFrameTicks(const std::vector<uint32_t>& ticks);

uint32_t clock();
void setClock(uint32_t tick);
// Moves the clock on, e.g. while a blocking sound plays.
void advanceClock(uint32_t ms);
int framesPainted();

// Input as the host would deliver it.
void keyDown(int vk);  // state down and a key-down message
void keyUp(int vk);
void command(int id);
void resize(int outerWidth, int outerHeight);
// A window manager that sizes the maximized window itself, and its restore.
void maximize(int outerWidth, int outerHeight);
// Maximized over the whole screen.
void maximizeToScreen();
void restore();
// Input as a desktop session recorded it: a key's state alone, a key-down
// message alone, the focus, the close box, and the client size the host
// reported (kind as MsgSize's).
void keyState(int vk, bool down);
void keyMessage(int vk);
void focus(bool gained);
void close();
void placeClient(int width, int height, int kind);

// Answers for the dialogs that the game opens, first in first out.
void queueDialogAnswer(const std::string& text);
bool takeDialogAnswer(std::string& text);
// Asked while a dialog with an edit box waits with no answer queued: true
// when the hook has queued one, the clock moved on to its time (with
// moveClockWhileModal). Without a hook, or when it has none, Enter is
// pressed with what the box holds.
using AnswerHook = bool (*)(void* context);
void setAnswerHook(AnswerHook hook);
bool awaitDialogAnswer();
// The clock runs on while no frame is drawn; the frames after come that
// much later.
void moveClockWhileModal(uint32_t ms);
// The clock a recorded session read after each dialog, first in first out:
// the next dialog to close sets the clock to it.
void queueClockAfterDialog(uint32_t tick);

struct BoxRecord {
    uint32_t tick;
    std::string caption, text;
    BoxIcon icon;
};
const std::vector<BoxRecord>& messageBoxes();

// The window's picture as PNG.
bool writeWindowPng(const char* path);
// True when there is a window whose picture has no pixels (a client area
// of no size): there is nothing to write.
bool windowPictureEmpty();

}  // namespace plat::headless
