// The help in the page: a pane inside the canvas over the game, which runs
// on beside it as on the desktop. While it is open it has the keyboard and
// the pointer; Escape or its close button end it.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <string>

#include "platform/sdl/sdl_host.h"
#include "platform/web/web_host.h"

namespace plat {

namespace {

struct HelpPane {
    ImGuiContext* imgui = nullptr;
    ImFont* font = nullptr;
    std::string text;
    HelpScroll scroll = ScrollNone;
    bool closing = false;
};

HelpPane help;

void closeHelp() {
    if (!help.imgui) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    sdlDestroyImGuiContext(help.imgui);
    ImGui::SetCurrentContext(previous == help.imgui ? nullptr : previous);
    help = HelpPane{};
}

}  // namespace

void pageShowHelp() {
    if (help.imgui || !pageCanvasReady()) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    help.text = sdlHelpText();
    help.imgui = sdlCreateImGuiContext(pageWindow(), pageRenderer(), false);
    help.font = sdlLoadHelpFont();
    ImGui::SetCurrentContext(previous);
}

bool pageHelpTakesEvent(const SDL_Event& e) {
    if (!help.imgui) return false;
    // The game keeps what is not the keyboard's or the pointer's.
    bool input = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_MOUSEMOTION ||
                 e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
    if (!input) return false;
    sdlHelpPaneTakeEvent(help.imgui, e, help.closing, help.scroll);
    // Closed at once, so that the keys after the one that closed it reach
    // the game.
    if (help.closing) closeHelp();
    return true;
}

void pageDrawHelp() {
    if (!help.imgui) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(help.imgui);
    sdlImGuiNewFrame(pageWindow());
    ImGuiIO& io = ImGui::GetIO();
    // A margin of the picture shows around it: the game goes on there.
    ImVec2 margin(io.DisplaySize.x * 0.06f, io.DisplaySize.y * 0.08f);
    ImGui::SetNextWindowPos(margin);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 2 * margin.x, io.DisplaySize.y - 2 * margin.y));
    ImGui::Begin((std::string(helpTexts().title) + "##help").c_str(), nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
    if (sdlDrawHelpPane(help.text, help.font, help.scroll)) help.closing = true;
    ImGui::End();
    pageRenderImGui();
    ImGui::SetCurrentContext(previous);
    if (help.closing) closeHelp();
}

}  // namespace plat
