// A dialog's controls drawn with ImGui at their template rectangles in the
// template's font, and the keys that answer it: shared by the desktop's
// dialog windows and the page's dialogs inside its canvas.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/core/dialog_state.h"

namespace plat {

struct DialogControls {
    ImFont* font = nullptr;
    bool focusEdit = true;
    std::vector<std::vector<char>> editBuffers;  // per item; empty for others
    std::vector<std::string> editShown;          // the text last put into each buffer
    // ImGui keeps the text of an edit being typed in; one the program sets
    // anew becomes a widget of its own.
    std::vector<int> editGeneration;
    std::vector<SDL_Texture*> icons;  // per item; null for others
};

// What the user did in one pass of a dialog's loop, carried out after the
// frame so that text typed just before Enter is in the edit box when it is
// read.
struct DialogAction {
    enum Kind { ActionKey, ActionCloseBox, ActionClick, ActionChanged } kind;
    int value;
};

// Keys already down when the dialog opens (fire held through the game's
// end, say) would type into it by their repeats: each is ignored, with the
// text it makes, until it has been let go.
struct HeldKeys {
    std::vector<bool> down;
    bool dropNextText = false;

    void takeFromKeyboard();
    // True when the event is to be dropped.
    bool drop(const SDL_Event& e);
};

// Loads the font into the current ImGui context and the icons for the renderer.
void sdlMakeDialogControls(DialogControls& c, const Dialog* d, SDL_Renderer* renderer);
void sdlFreeDialogControls(DialogControls& c);
// Draws the controls into the ImGui window being built, at its origin.
void sdlDrawDialogControls(DialogControls& c, Dialog* d, std::vector<DialogAction>& actions);
// A key or pad event of the dialog's: true when it was taken (a held key's,
// one the procedure captured, Enter or Escape as an action); false leaves
// it for ImGui.
bool sdlDialogTakesEvent(Dialog* d, HeldKeys& held, const SDL_Event& e, std::vector<DialogAction>& actions);
void sdlApplyDialogActions(Dialog* d, const std::vector<DialogAction>& actions);

}  // namespace plat
