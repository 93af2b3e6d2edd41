// Inside the SDL backend: shared pieces of the host, the ImGui contexts,
// the modal message box and the help window.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <ctime>
#include <string>

#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/window.h"

namespace plat {

bool sdlVideoReady();
// An ImGui context for one SDL window; `cjk` loads a font with Japanese.
ImGuiContext* sdlCreateImGuiContext(SDL_Window* window, SDL_Renderer* renderer, bool cjk);
void sdlDestroyImGuiContext(ImGuiContext* context);
// Renders the ImGui frame just built on a light grey ground and shows it.
void sdlPresentImGui(SDL_Renderer* renderer);
// The menu bar's height with the menu font.
int sdlMenuHeight();
int sdlMessageBox(SDL_Window* owner, const char* text, const char* caption, BoxIcon icon);
// The help window runs beside the game: showing it returns at once, the host
// hands it the events of its window and has it draw with each frame.
void sdlShowHelp(SDL_Window* owner, const char* file, int topic);
bool sdlHelpTakesEvent(const SDL_Event& e);
void sdlDrawHelp();
void sdlCloseHelp();
// The help text's pane: an event for it (Escape asks to close, the
// scrolling keys set the scroll, and ImGui of `pane` gets the event), the
// embedded text, its face (added to the current ImGui context), and the pane
// drawn into the ImGui window being built, true when its close button was
// pressed.
enum HelpScroll { ScrollNone, ScrollLineUp, ScrollLineDown, ScrollPageUp, ScrollPageDown, ScrollHome, ScrollEnd };
void sdlHelpPaneTakeEvent(ImGuiContext* pane, const SDL_Event& e, bool& closing, HelpScroll& scroll);
std::string sdlHelpText();
ImFont* sdlLoadHelpFont();
bool sdlDrawHelpPane(const std::string& text, ImFont* font, HelpScroll& scroll);
// Before a window of ours closes: gives the keyboard back to `owner` so that
// no key pressed meanwhile is lost.
void sdlHandFocusBack(SDL_Window* owner);
// Makes a window of ours a dialog to the window manager, above `owner`:
// called before it is first shown. A modal one has a fixed size and holds
// the owner until it closes; the help window is resized and runs beside.
enum DialogKind { DialogModal, DialogBeside };
void sdlMakeDialogWindow(SDL_Window* window, SDL_Window* owner, DialogKind kind = DialogModal);
// Shows the window's picture and menu bar again at once (a menu closed by
// its item is gone before a dialog opens over it).
void sdlRepaintWindow(Window* w);
// The running games of this user on this display each hold a slot: 0 for
// the first, n for the n-th at once; held until released or the end.
int sdlClaimInstanceSlot();
void sdlReleaseInstanceSlot();
// The SDL window behind a window of the game's, or null.
SDL_Window* sdlWindowOf(Window* w);
// The window's picture as a streaming texture, made again when its size
// changes: the rows the picture is shown from. A paint's whole copy to the
// window has filled it already; upload converts the picture only when it
// changed since. False when there is nothing to show.
struct PictureTexture final : PictureRows {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    void* lockRows(int width, int height, int& pitch) override;
    void unlockRows() override;
};
bool sdlUploadPicture(PictureTexture& t, const Bitmap* picture);
void sdlDestroyPicture(PictureTexture& t);
// A scaled display's pixels per window unit, taken from the window's size
// in pixels; the force is a test's, standing in for a scaled display.
void sdlForceDisplayScale(int scale);
double sdlDisplayScale(SDL_Window* window);
// The same, or 0 when the window gives no size to measure by.
double sdlMeasuredScale(SDL_Window* window);
int sdlToPixels(double scale, int units);
int sdlToUnits(double scale, int pixels);
// A face added to the current ImGui context, rasterized at its scale.
ImFont* sdlAddFont(const char* file, float pixels, const ImFontConfig* config, const ImWchar* ranges);
// Adds the Japanese glyphs to the font sdlAddFont added last; with
// `twoColumns` each takes two of a fixed-pitch face's columns, so that the
// text's columns line up.
void sdlMergeJapanese(float pixels, bool twoColumns = false);
// Starts an ImGui frame laid out in window units and drawn at the pixels.
void sdlImGuiNewFrame(SDL_Window* window);
// The window's size in the display's pixels.
void sdlDrawableSize(SDL_Window* window, int& width, int& height);
// The window's place and size inside its frame, in SDL's units, as the
// display server has them where it can tell.
SDL_Rect sdlWindowGeometry(SDL_Window* window);
// Where the main window's picture goes, in the display's pixels.
SDL_Rect sdlPictureDestination(Window* w);
// Whether to present in step with the display: where it shows 60 frames a
// second or more.
bool sdlWantsVsync(SDL_Window* window);
// The frame limiter's period, in seconds, for the display the window is on
// and whether its renderer's presents wait for the display.
double sdlFramePeriod(SDL_Window* window, SDL_Renderer* renderer);

// Desktop fullscreen: whether the window is in it, the toggle, and whether
// the menu bar is drawn (in fullscreen only while the pointer is at the top
// or a menu is open).
bool sdlFullscreen(SDL_Window* window);
void sdlToggleFullscreen(SDL_Window* window);
// What the command line asked for.
void sdlFullscreenAtStart(SDL_Window* window);
bool sdlMenuBarShown(SDL_Window* window, int menuHeight, bool menuOpen);
// Takes the host's own keys from a key press: true when the game must not
// see it.
bool sdlDesktopKeyTaken(Window* w, const SDL_KeyboardEvent& k);
// Writes the window's picture into the working directory and
// traces its name; the name is dated and never one already there.
void sdlTakeScreenshot(Window* w);
std::string sdlScreenshotName(std::time_t when);
// Game controllers feed the key state the game polls; true for the events
// they take.
void sdlOpenGamepads();
void sdlCloseGamepads();
bool sdlGamepadTakesEvent(Window* w, const SDL_Event& e);
// The key a pad button holds (its pad key; Start is Enter, Back is Pause).
int sdlKeyOfPadButton(int button);
// The window's menu as a menu bar in the ImGui frame being built; whether
// one of its menus is open; ImGui's menus choose with Space, the classic
// menu with Enter: a key event as the menu is to see it.
void sdlDrawMenuBar(Window* w);
bool sdlMenuOpen();
SDL_Event sdlAsMenuKey(const SDL_Event& e);
// The virtual key of a keyboard key, or 0 for one the game has no code for.
int sdlVirtualKey(const SDL_Keysym& k);

}  // namespace plat
