// Dialogs on the desktop: a window of their own drawn with ImGui, controls
// at their template rectangles in the template's font. The loop keeps every
// other window's events from the game while the dialog is open.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/dialog_state.h"
#include "platform/core/window_state.h"
#include "platform/resources.h"
#include "platform/sdl/dialog_controls.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system/fonts.h"

namespace plat {

namespace {

struct NativeDialog {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* imgui = nullptr;
    ImGuiContext* previousImgui = nullptr;
    SDL_Window* owner = nullptr;
    Uint32 id = 0;
    DialogControls controls;
};

NativeDialog* native(Dialog* d) { return static_cast<NativeDialog*>(d->native); }

Uint32 windowOfEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

struct Borders {
    int top, left, bottom, right;
};

Borders bordersOf(SDL_Window* w) {
    Borders b{0, 0, 0, 0};
    SDL_GetWindowBordersSize(w, &b.top, &b.left, &b.bottom, &b.right);
    return b;
}

// The game places dialogs in its main window's pixels.
double scaleOf(const Dialog* d) { return d->owner && d->owner->pixelsPerUnit > 0 ? d->owner->pixelsPerUnit : 1.0; }

void readOuter(Dialog* d) {
    NativeDialog* n = native(d);
    int x, y, width, height;
    SDL_GetWindowPosition(n->window, &x, &y);
    SDL_GetWindowSize(n->window, &width, &height);
    Borders b = bordersOf(n->window);
    double s = scaleOf(d);
    d->outer = {sdlToPixels(s, x - b.left), sdlToPixels(s, y - b.top), sdlToPixels(s, x + width + b.right),
                sdlToPixels(s, y + height + b.bottom)};
}

void renderFrame(Dialog* d, std::vector<DialogAction>& actions) {
    NativeDialog* n = native(d);
    ImGui::SetCurrentContext(n->imgui);
    sdlImGuiNewFrame(n->window);
    if (n->controls.font) ImGui::PushFont(n->controls.font);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    sdlDrawDialogControls(n->controls, d, actions);
    ImGui::End();
    ImGui::PopStyleVar();
    if (n->controls.font) ImGui::PopFont();
    sdlPresentImGui(n->renderer);
}

}  // namespace

namespace backend {

bool createNativeDialog(Dialog* d) {
    if (!sdlVideoReady()) return false;
    // The menu whose item opened the dialog is closed by now: show it so.
    sdlRepaintWindow(d->owner);
    NativeDialog* n = new NativeDialog;
    n->owner = sdlWindowOf(d->owner);
    double s = scaleOf(d);
    n->window = SDL_CreateWindow(d->caption.c_str(), sdlToUnits(s, d->outer.left), sdlToUnits(s, d->outer.top),
                                 d->client.cx > 0 ? d->client.cx : 1, d->client.cy > 0 ? d->client.cy : 1,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    n->renderer = n->window ? SDL_CreateRenderer(n->window, -1, 0) : nullptr;
    if (!n->renderer) {
        if (n->window) SDL_DestroyWindow(n->window);
        delete n;
        return false;
    }
    n->id = SDL_GetWindowID(n->window);
    sdlMakeDialogWindow(n->window, n->owner);
    n->previousImgui = ImGui::GetCurrentContext();
    n->imgui = sdlCreateImGuiContext(n->window, n->renderer, false);
    sdlMakeDialogControls(n->controls, d, n->renderer);
    d->native = n;
    readOuter(d);
    return true;
}

void moveNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) return;
    Borders b = bordersOf(n->window);
    double s = scaleOf(d);
    Rect outer{sdlToUnits(s, d->outer.left), sdlToUnits(s, d->outer.top), sdlToUnits(s, d->outer.right),
               sdlToUnits(s, d->outer.bottom)};
    int width = outer.right - outer.left - b.left - b.right;
    int height = outer.bottom - outer.top - b.top - b.bottom;
    SDL_SetWindowPosition(n->window, outer.left + b.left, outer.top + b.top);
    SDL_SetWindowSize(n->window, width > 1 ? width : 1, height > 1 ? height : 1);
    readOuter(d);
}

void showNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) return;
    if (n->owner) SDL_SetWindowModalFor(n->window, n->owner);
    SDL_ShowWindow(n->window);
    SDL_RaiseWindow(n->window);
    SDL_SetWindowInputFocus(n->window);
}

void runNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) {
        endDialog(d, -1);
        return;
    }
    // The owner loses the keyboard to the dialog; its held keys are let go.
    clearKeys();
    HeldKeys held;
    held.takeFromKeyboard();
    bool quitAsked = false;
    std::vector<DialogAction> actions;
    while (!d->ended) {
        actions.clear();
        SDL_Event e;
        // A key that may end the dialog ends the pass: what was typed after
        // it stays queued for whoever has the keyboard next.
        while (actions.empty() && SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quitAsked = true;
                continue;
            }
            // Plugging a pad in or out is the host's.
            if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
                sdlGamepadTakesEvent(d->owner, e);
                continue;
            }
            // Modal: the owner waits. A pad button may be what the dialog waits for.
            if (e.type != SDL_CONTROLLERBUTTONDOWN && windowOfEvent(e) != n->id) continue;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
                actions.push_back({DialogAction::ActionCloseBox, 0});
                continue;
            }
            if (sdlDialogTakesEvent(d, held, e, actions)) continue;
            ImGui::SetCurrentContext(n->imgui);
            ImGui_ImplSDL2_ProcessEvent(&e);
        }
        renderFrame(d, actions);
        sdlApplyDialogActions(d, actions);
        // A dialog must not keep the program from ending: it is closed as
        // by its close box, and given up if it will not close.
        if (quitAsked && !d->ended) {
            dialogCloseBox(d);
            endDialog(d, -1);
        }
        if (!d->ended) SDL_WaitEventTimeout(nullptr, 16);
    }
    // The game's loop sees the quit once the dialog is gone.
    if (quitAsked) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void destroyNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) return;
    sdlFreeDialogControls(n->controls);
    sdlDestroyImGuiContext(n->imgui);
    ImGui::SetCurrentContext(n->previousImgui);
    sdlHandFocusBack(n->owner);
    SDL_DestroyRenderer(n->renderer);
    SDL_DestroyWindow(n->window);
    if (d->owner) d->owner->invalid = true;
    delete n;
    d->native = nullptr;
}

}  // namespace backend
}  // namespace plat
