// The help window: the game's help text, embedded in the program, in a
// resizable window of its own. It runs beside the game, which keeps its
// frames; keys go to whichever of the two has the focus. Escape, the close
// button or the close box end it.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdio>
#include <string>

#include "platform/core/window_state.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system/fonts.h"
#include "platform/trace.h"

namespace plat {

namespace {

constexpr int HelpWidth = 760, HelpHeight = 560;

struct HelpWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    SDL_Window* owner = nullptr;
    Uint32 id = 0;
    std::string text;
    HelpScroll scroll = ScrollNone;
    bool closing = false;
};

HelpWindow help;

// Events that name no window, such as SDL_QUIT or the controllers' events, give false and so stay
// with the game.
bool eventOf(const SDL_Event& e, Uint32 id) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID == id;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID == id;
    case SDL_MOUSEMOTION: return e.motion.windowID == id;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID == id;
    case SDL_MOUSEWHEEL: return e.wheel.windowID == id;
    default: return false;
    }
}

}  // namespace

// Every help file and topic shows the one help text there is. A second
// Help brings the open window to the front.
void sdlShowHelp(SDL_Window* owner, const char* file, int topic) {
    traceEvent("help", traceQuote(file) + " " + std::to_string(topic));
    if (!sdlVideoReady()) return;
    if (help.window) {
        SDL_RaiseWindow(help.window);
        SDL_SetWindowInputFocus(help.window);
        return;
    }
    const HelpTexts& shown = helpTexts();
    std::string text = sdlHelpText();
    SDL_Window* window =
        SDL_CreateWindow(shown.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, HelpWidth, HelpHeight,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        std::fprintf(stderr, "pelikor: cannot open the help window: %s\n", SDL_GetError());
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    help = HelpWindow{};
    help.window = window;
    help.renderer = renderer;
    help.owner = owner;
    help.text = std::move(text);
    help.imgui = sdlCreateImGuiContext(window, renderer, false);
    help.font = sdlLoadHelpFont();
    ImGui::SetCurrentContext(previous);
    SDL_SetWindowMinimumSize(window, 240, 160);
    sdlMakeDialogWindow(window, owner, DialogBeside);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    help.id = SDL_GetWindowID(window);
}

bool sdlHelpTakesEvent(const SDL_Event& e) {
    if (!help.window || !eventOf(e, help.id)) return false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) help.closing = true;
    sdlHelpPaneTakeEvent(help.imgui, e, help.closing, help.scroll);
    // Closed at once, so that the keys after the one that closed it reach
    // the game.
    if (help.closing) sdlCloseHelp();
    return true;
}

void sdlDrawHelp() {
    if (!help.window) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(help.imgui);
    sdlImGuiNewFrame(help.window);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##help", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (sdlDrawHelpPane(help.text, help.font, help.scroll)) help.closing = true;
    ImGui::End();
    sdlPresentImGui(help.renderer);
    ImGui::SetCurrentContext(previous);
    if (help.closing) sdlCloseHelp();
}

void sdlCloseHelp() {
    if (!help.window) return;
    // Only a window that has the keyboard gives it back.
    if (SDL_GetKeyboardFocus() == help.window) sdlHandFocusBack(help.owner);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    sdlDestroyImGuiContext(help.imgui);
    // If the caller was using the help context itself, that pointer is now dead and must not be
    // restored.
    ImGui::SetCurrentContext(previous == help.imgui ? nullptr : previous);
    SDL_DestroyRenderer(help.renderer);
    SDL_DestroyWindow(help.window);
    // The null window makes further draws and closes return at once, and lets the next request
    // open a new window.
    help = HelpWindow{};
}

}  // namespace plat
