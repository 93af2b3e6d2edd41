// Dialogs in the page: a window drawn inside the canvas over the game's
// picture, with the template's controls in its font. The game waits inside
// the dialog's loop, as on the desktop, while the browser goes on between
// its frames.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <vector>

#include "platform/sdl/dialog_controls.h"
#include "platform/sdl/sdl_host.h"
#include "platform/web/web_host.h"

namespace plat {

namespace {

struct PageDialog {
    ImGuiContext* imgui = nullptr;
    DialogControls controls;
    std::vector<DialogAction> actions;
};

PageDialog* native(Dialog* d) { return static_cast<PageDialog*>(d->native); }

// Shaded picture around the dialog: the game does not take input meanwhile.
void shadeBehind() {
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImGui::GetIO().DisplaySize, IM_COL32(0, 0, 0, 96));
}

void drawDialog(void* context) {
    Dialog* d = static_cast<Dialog*>(context);
    PageDialog* n = native(d);
    ImGui::SetCurrentContext(n->imgui);
    sdlImGuiNewFrame(pageWindow());
    shadeBehind();
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x / 2, io.DisplaySize.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowContentSize(ImVec2(float(d->client.cx), float(d->client.cy)));
    ImGui::SetNextWindowFocus();
    bool open = true;
    bool closeBox = (d->layout->style & StyleSystemMenu) != 0;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin((d->caption + "##dialog").c_str(), closeBox ? &open : nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
    // The controls' rectangles start below the title bar.
    ImGui::BeginChild("##controls", ImVec2(float(d->client.cx), float(d->client.cy)), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    if (n->controls.font) ImGui::PushFont(n->controls.font);
    sdlDrawDialogControls(n->controls, d, n->actions);
    if (n->controls.font) ImGui::PopFont();
    ImGui::EndChild();
    ImGui::End();
    ImGui::PopStyleVar();
    if (!open) n->actions.push_back({DialogAction::ActionCloseBox, 0});
    pageRenderImGui();
}

bool forImGui(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_WINDOWEVENT: return true;
    default: return false;
    }
}

}  // namespace

namespace page {

bool createNativeDialog(Dialog* d) {
    if (!pageCanvasReady()) return false;
    // The menu whose item opened the dialog is closed by now: show it so.
    pageRender(nullptr, nullptr);
    PageDialog* n = new PageDialog;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    n->imgui = sdlCreateImGuiContext(pageWindow(), pageRenderer(), false);
    sdlMakeDialogControls(n->controls, d, pageRenderer());
    ImGui::SetCurrentContext(previous);
    d->native = n;
    return true;
}

void showNativeDialog(Dialog*) {}

// The canvas places the dialog: where the game asks for it stays its own.
void moveNativeDialog(Dialog*) {}

void runNativeDialog(Dialog* d) {
    PageDialog* n = native(d);
    if (!n) {
        endDialog(d, -1);
        return;
    }
    // The game loses the keyboard to the dialog; its held keys are let go.
    clearKeys();
    HeldKeys held;
    held.takeFromKeyboard();
    // ImGui gives a widget the keyboard a frame after it is asked to: two
    // frames before the first key, so that a name typed at once, before
    // the box has been seen, goes into its edit box.
    for (int frame = 0; frame < 2; ++frame) pageRender(drawDialog, d);
    n->actions.clear();
    while (!d->ended) {
        n->actions.clear();
        SDL_Event e;
        // A key that may end the dialog ends the pass: what was typed after
        // it stays queued for the game.
        while (n->actions.empty() && SDL_PollEvent(&e)) {
            if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
                sdlGamepadTakesEvent(d->owner, e);
                continue;
            }
            pageFollowWindowEvent(e);
            if (sdlDialogTakesEvent(d, held, e, n->actions) || !forImGui(e)) continue;
            ImGui::SetCurrentContext(n->imgui);
            ImGui_ImplSDL2_ProcessEvent(&e);
        }
        pageRender(drawDialog, d);
        sdlApplyDialogActions(d, n->actions);
        if (!d->ended) pageWaitForFrame();
    }
}

void destroyNativeDialog(Dialog* d) {
    PageDialog* n = native(d);
    if (!n) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    sdlFreeDialogControls(n->controls);
    sdlDestroyImGuiContext(n->imgui);
    ImGui::SetCurrentContext(previous == n->imgui ? nullptr : previous);
    if (d->owner) d->owner->invalid = true;
    delete n;
    d->native = nullptr;
}

}  // namespace page
}  // namespace plat
