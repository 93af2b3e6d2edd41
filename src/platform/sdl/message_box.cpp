// A modal message box in a window of its own, usable before the game's
// window exists. OK, Enter, Space, Escape or closing it answer.
#include <cstdio>

#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

const char* iconMark(BoxIcon icon) {
    switch (icon) {
    case IconWarning: return "(!)";
    case IconError: return "(x)";
    case IconInformation: return "(i)";
    default: return "";
    }
}

}  // namespace

// Blocks in its own event and frame loop until the box is answered. The result is 1 on every path,
// also when no window can be made and the text goes to stderr instead, so a caller cannot tell how
// the box was closed. The owner is null when the game has no window yet.
int sdlMessageBox(SDL_Window* owner, const char* text, const char* caption, BoxIcon icon) {
    if (!sdlVideoReady()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return 1;
    }
    // The size here is provisional: measuring the text needs the font, whose context needs this
    // window and its renderer first.
    SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 420, 150,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return 1;
    }
    // Creating the box's context makes it the current one, so the caller's, possibly null, is kept
    // to be put back at the end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = sdlCreateImGuiContext(window, renderer, true);

    // Size the window to the text before showing it.
    ImGui::GetIO().Fonts->Build();
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // With a wrap width of 0 only line breaks in the text start new lines. A text measuring 100 by
    // 17 gives a width of 190, raised to 260, and a height of 89.
    ImVec2 textSize = font->CalcTextSizeA(font->FontSize, 10000.0f, 0.0f, text);
    int width = int(textSize.x) + 90, height = int(textSize.y) + 72;
    SDL_SetWindowSize(window, width < 260 ? 260 : width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    sdlMakeDialogWindow(window, owner);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    Uint32 id = SDL_GetWindowID(window);

    bool done = false;
    while (!done) {
        SDL_Event e;
        // The key that answers is the last one the box takes.
        while (!done && SDL_PollEvent(&e)) {
            // Motion and button events hold windowID at the same place in SDL's union, so e.button
            // serves for both. Keys are not passed to ImGui; they are tested directly below.
            bool mine = (e.type == SDL_WINDOWEVENT && e.window.windowID == id) ||
                        ((e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                         e.button.windowID == id);
            if (mine) ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_WINDOWEVENT && e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE)
                done = true;
            if (e.type == SDL_KEYDOWN && e.key.windowID == id &&
                (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE ||
                 e.key.keysym.sym == SDLK_KP_ENTER))
                done = true;
            // Other windows' events wait: the box is modal.
        }
        sdlImGuiNewFrame(window);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("box", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        if (*iconMark(icon)) {
            ImGui::TextColored(ImVec4(0.8f, 0.5f, 0.0f, 1.0f), "%s", iconMark(icon));
            ImGui::SameLine();
        }
        ImGui::TextUnformatted(text);
        // Centres the 80 wide button near the bottom edge: in a 260 by 89 window it starts at 90,
        // 53.
        ImGui::SetCursorPos(ImVec2((ImGui::GetWindowWidth() - 80) / 2, ImGui::GetWindowHeight() - 36));
        if (ImGui::Button("OK", ImVec2(80, 0))) done = true;
        ImGui::End();
        sdlPresentImGui(renderer);
        SDL_Delay(16);
    }
    sdlHandFocusBack(owner);
    // The context goes before the renderer, because its backend still has to free the font texture
    // made with it.
    sdlDestroyImGuiContext(context);
    ImGui::SetCurrentContext(previous);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 1;
}

}  // namespace plat
