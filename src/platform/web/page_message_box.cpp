// A message box in the page: drawn inside the canvas over the game's
// picture (or alone, before the game's window exists), modal as on the
// desktop. OK, Enter, Space or Escape answer.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdio>

#include "platform/sdl/sdl_host.h"
#include "platform/web/web_host.h"

namespace plat {

namespace {

// State shared by messageBox's loop and drawBox, which gets it through pageRender's untyped
// context pointer. text and caption are borrowed, not copied; messageBox blocks until the answer,
// so the caller's strings outlast the box.
struct Box {
    ImGuiContext* imgui = nullptr;
    const char* text = "";
    const char* caption = "";
    BoxIcon icon = IconNone;
    bool done = false;
};

// Never null: a box without an icon gets "", so drawBox can test the first character.
const char* iconMark(BoxIcon icon) {
    switch (icon) {
    case IconWarning: return "(!)";
    case IconError: return "(x)";
    case IconInformation: return "(i)";
    default: return "";
    }
}

bool answers(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_SPACE || k == SDLK_KP_ENTER;
}

void drawBox(void* context) {
    Box& box = *static_cast<Box*>(context);
    // pageRender has just drawn the game's window, if there is one, in that window's own context.
    ImGui::SetCurrentContext(box.imgui);
    sdlImGuiNewFrame(pageWindow());
    ImGuiIO& io = ImGui::GetIO();
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 96));
    // The pivot (0.5, 0.5) puts the box's middle, not its corner, at the centre.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x / 2, io.DisplaySize.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(260, 0), ImVec2(io.DisplaySize.x, io.DisplaySize.y));
    ImGui::SetNextWindowFocus();
    // The "##box" suffix is not displayed, but keeps the ImGui ID non-empty when the caption is
    // empty.
    ImGui::Begin((std::string(box.caption) + "##box").c_str(), nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
    if (*iconMark(box.icon)) {
        ImGui::TextColored(ImVec4(0.8f, 0.5f, 0.0f, 1.0f), "%s", iconMark(box.icon));
        ImGui::SameLine();
    }
    ImGui::TextUnformatted(box.text);
    ImGui::Spacing();
    // Centres the 80-wide button: in a window 260 wide it starts at 90.
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - 80) / 2);
    if (ImGui::Button("OK", ImVec2(80, 0))) box.done = true;
    ImGui::End();
    pageRenderImGui();
}

}  // namespace

namespace page {

int messageBox(Window*, const char* text, const char* caption, BoxIcon icon) {
    // Without a canvas nobody could answer, so the text goes to stderr and the call returns OK at
    // once.
    if (!pageCanvasReady()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return 1;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    Box box;
    box.imgui = sdlCreateImGuiContext(pageWindow(), pageRenderer(), true);
    box.text = text;
    box.caption = caption;
    box.icon = icon;
    // The game's held keys are let go: the box has the keyboard.
    clearKeys();
    while (!box.done) {
        SDL_Event e;
        // The key that answers is the last one the box takes.
        while (!box.done && SDL_PollEvent(&e)) {
            pageFollowWindowEvent(e);
            if (answers(e)) {
                box.done = true;
            } else if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                       e.type == SDL_WINDOWEVENT) {
                // The SDL backend feeds whichever context is current.
                ImGui::SetCurrentContext(box.imgui);
                ImGui_ImplSDL2_ProcessEvent(&e);
            }
        }
        pageRender(drawBox, &box);
        // The browser delivers input only during this wait; without it the loop would spin and
        // never see an answer.
        if (!box.done) pageWaitForFrame();
    }
    sdlDestroyImGuiContext(box.imgui);
    // Null when no context existed before the box.
    ImGui::SetCurrentContext(previous);
    // Makes the game repaint, as its canvas still shows the box.
    if (Window* w = theWindow()) w->invalid = true;
    return 1;
}

}  // namespace page
}  // namespace plat
