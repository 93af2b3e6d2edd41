// The help text's pane, shared by every SDL host: the embedded text in a
// fixed-pitch face, scrolled by the keys, and the close button below it.
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <string>

#include "platform/core/window_state.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system/fonts.h"

namespace plat {

namespace {

constexpr float HelpFontPixels = 15.0f;

// Acts on the current ImGui window, so it must be called inside the text's child window. ImGui
// limits the target to the scrollable range.
void applyScroll(HelpScroll s) {
    float line = ImGui::GetTextLineHeightWithSpacing();
    // A page keeps two lines in view: with a height of 400 and lines of 18, it moves by 364.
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

HelpScroll scrollOfKey(SDL_Keycode k) {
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

}  // namespace

void sdlHelpPaneTakeEvent(ImGuiContext* pane, const SDL_Event& e, bool& closing, HelpScroll& scroll) {
    if (e.type == SDL_KEYDOWN) {
        if (e.key.keysym.sym == SDLK_ESCAPE) closing = true;
        // Only a scrolling key replaces the pending request, so other keys arriving before the
        // next frame do not cancel it.
        if (HelpScroll s = scrollOfKey(e.key.keysym.sym); s != ScrollNone) scroll = s;
    }
    // The pane has an ImGui context of its own; the caller's is put back after the event is passed
    // on.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(pane);
    ImGui_ImplSDL2_ProcessEvent(&e);
    ImGui::SetCurrentContext(previous);
}

std::string sdlHelpText() {
    const Resource* r = findResource(helpTexts().resource, ResourceRaw);
    // The size is passed explicitly, so the resource needs no terminating zero.
    return r ? std::string(reinterpret_cast<const char*>(r->data), r->size)
             : std::string("The help text is missing from this build of Pelikor.");
}

// The pane's context must be current. On null, sdlDrawHelpPane keeps ImGui's current font.
ImFont* sdlLoadHelpFont() {
    // The text is laid out in columns of a fixed-pitch face.
    std::string fontPath = findWindowFontFile("monospace");
    ImFont* font = fontPath.empty() ? nullptr : sdlAddFont(fontPath.c_str(), HelpFontPixels, nullptr, nullptr);
    if (font) sdlMergeJapanese(HelpFontPixels, true);
    return font;
}

bool sdlDrawHelpPane(const std::string& text, ImFont* font, HelpScroll& scroll) {
    float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
    // A negative height leaves that much room below the child, here for the close button.
    ImGui::BeginChild("text", ImVec2(0, -footer), true);
    applyScroll(scroll);
    // Each request is applied once; otherwise the pane would go on scrolling every frame.
    scroll = ScrollNone;
    if (font) ImGui::PushFont(font);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    if (font) ImGui::PopFont();
    ImGui::EndChild();
    // 100 is the button's width of 88 plus a margin of 12 at the right edge.
    ImGui::SetCursorPosX(ImGui::GetWindowWidth() - 100);
    return ImGui::Button(helpTexts().close, ImVec2(88, 0));
}

}  // namespace plat
