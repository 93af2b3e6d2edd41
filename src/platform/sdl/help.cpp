// The help window: the game's help text, embedded in the program, in a
// resizable window of its own. Modal like the dialogs; Escape, the close
// button or the close box end it.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdio>
#include <string>

#include "platform/core/window_state.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_host.h"
#include "platform/trace.h"

namespace plat {

// sdl/dialog.cpp

namespace {

constexpr int helpWidth = 760, helpHeight = 560;
constexpr float helpFontPixels = 15.0f;

enum ScrollKind { ScrollNone, ScrollLineUp, ScrollLineDown, ScrollPageUp, ScrollPageDown, ScrollHome, ScrollEnd };

ScrollKind scrollOfKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP: return ScrollLineUp;
    case SDLK_DOWN: return ScrollLineDown;
    case SDLK_PAGEUP: return ScrollPageUp;
    case SDLK_PAGEDOWN:
    case SDLK_SPACE: return ScrollPageDown;
    case SDLK_HOME: return ScrollHome;
    case SDLK_END: return ScrollEnd;
    default: return ScrollNone;
    }
}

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

void applyScroll(ScrollKind s) {
    float line = ImGui::GetTextLineHeightWithSpacing();
    float page = ImGui::GetWindowHeight() - 2 * line;
    float y = ImGui::GetScrollY();
    switch (s) {
    case ScrollLineUp: ImGui::SetScrollY(y - line); break;
    case ScrollLineDown: ImGui::SetScrollY(y + line); break;
    case ScrollPageUp: ImGui::SetScrollY(y - page); break;
    case ScrollPageDown: ImGui::SetScrollY(y + page); break;
    case ScrollHome: ImGui::SetScrollY(0); break;
    case ScrollEnd: ImGui::SetScrollY(ImGui::GetScrollMaxY()); break;
    case ScrollNone: break;
    }
}

}  // namespace

// Every help file and topic shows the one help text there is.
void sdlShowHelp(SDL_Window* owner, const char* file, int topic) {
    traceEvent("help", traceQuote(file) + " " + std::to_string(topic));
    if (!sdlVideoReady()) return;
    const Resource* r = findResource("PelikorHelp", ResourceRaw);
    std::string text = r ? std::string(reinterpret_cast<const char*>(r->data), r->size)
                         : std::string("The help text is missing from this build of Pelikor.");
    SDL_Window* window = SDL_CreateWindow("Pelikor Help", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, helpWidth,
                                          helpHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        std::fprintf(stderr, "pelikor: cannot open the help window: %s\n", SDL_GetError());
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = sdlCreateImGuiContext(window, renderer, false);
    // The text is laid out in columns of a fixed-pitch face.
    ImFont* font = nullptr;
    std::string fontPath = sdlFontFile("monospace:style=Regular");
    if (!fontPath.empty()) font = ImGui::GetIO().Fonts->AddFontFromFileTTF(fontPath.c_str(), helpFontPixels);
    if (owner) SDL_SetWindowModalFor(window, owner);
    SDL_SetWindowMinimumSize(window, 240, 160);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    Uint32 id = SDL_GetWindowID(window);
    // The owner's keys are let go: it no longer has the keyboard.
    clearKeys();

    bool done = false, quitAsked = false;
    while (!done) {
        ScrollKind scroll = ScrollNone;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quitAsked = done = true;
                continue;
            }
            if (!eventOf(e, id)) continue;  // modal: the game waits
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
            if (e.type == SDL_KEYDOWN) {
                if (e.key.keysym.sym == SDLK_ESCAPE) done = true;
                if (ScrollKind s = scrollOfKey(e.key.keysym.sym); s != ScrollNone) scroll = s;
            }
            ImGui_ImplSDL2_ProcessEvent(&e);
        }
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##help", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
        ImGui::BeginChild("text", ImVec2(0, -footer), true);
        applyScroll(scroll);
        if (font) ImGui::PushFont(font);
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
        if (font) ImGui::PopFont();
        ImGui::EndChild();
        ImGui::SetCursorPosX(ImGui::GetWindowWidth() - 100);
        if (ImGui::Button("Close", ImVec2(88, 0))) done = true;
        ImGui::End();
        sdlPresentImGui(renderer);
        if (!done) SDL_WaitEventTimeout(nullptr, 16);
    }
    sdlDestroyImGuiContext(context);
    ImGui::SetCurrentContext(previous);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (owner) {
        SDL_RaiseWindow(owner);
        SDL_SetWindowInputFocus(owner);
    }
    if (quitAsked) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace plat
