// Inside the web backend: the page's host, drawing everything into the one
// canvas, beside the test host that a scripted run uses instead.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <cstdint>

#include "platform/core/dialog_state.h"
#include "platform/core/window_state.h"

namespace plat {

// Whether this run is a script's (plat::web::useScriptedHost).
bool webScripted();

// The canvas as an SDL window with its renderer, made on first use (a
// message box may come before the game's window); false when there is none.
bool pageCanvasReady();
SDL_Window* pageWindow();
SDL_Renderer* pageRenderer();
// The canvas's backing store follows its displayed size times the
// display's pixel ratio; true when it changed.
bool pageFitCanvas();
// The display's pixels per CSS pixel, as the backing store was last fitted.
double pagePixelRatio();

// Hands control to the browser until its next animation frame.
void pageWaitForFrame();

// One picture of the canvas: the game's window (when there is one), then
// what lies over it, each in its own ImGui context, then shown.
using PageOverlay = void (*)(void* context);
void pageRender(PageOverlay overlay, void* context);
// Draws the ImGui frame just built in the current context into the canvas.
void pageRenderImGui();
// The window's picture alone, scaled to the canvas: what a scripted run
// shows once it is over.
void pageShowPicture(const Window* w);
// Routes an event to the game's window as its own pump would, for a loop
// that holds the game (a modal dialog) but keeps the canvas in step.
void pageFollowWindowEvent(const SDL_Event& e);

// The help pane over the game, beside it as on the desktop: it takes the
// keys while it is open.
void pageShowHelp();
bool pageHelpTakesEvent(const SDL_Event& e);
void pageDrawHelp();

// The page's own half of the backend, chosen by backend.cpp.
namespace page {

backend::Metrics metrics();
uint32_t ticks();
bool createNativeWindow(Window* w);
void showNativeWindow(Window* w);
void destroyNativeWindow(Window* w);
void moveNativeWindow(Window* w, int x, int y, int width, int height);
void pumpEvents();
bool readyForPaint(Window* w);
void paintDone(Window* w);
void present(Window* w);
int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon);
bool createNativeDialog(Dialog* d);
void showNativeDialog(Dialog* d);
void runNativeDialog(Dialog* d);
void moveNativeDialog(Dialog* d);
void destroyNativeDialog(Dialog* d);
void readClockAfterDialog();

}  // namespace page

}  // namespace plat
