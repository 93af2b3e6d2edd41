// ImGui set-up for the SDL windows: the menu in a crisp sans face, message
// boxes in a face that has the Japanese glyphs, both found by the system's
// font look-up.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <strings.h>
#include <string>

#include "platform/sdl/sdl_host.h"
#include "platform/system/fonts.h"

namespace plat {

namespace {

constexpr float MenuFontPixels = 15.0f;
constexpr float BoxFontPixels = 17.0f;

// The Japanese glyphs a Latin face lacks, from a face that has them, into
// the font added last; each `advance` wide when that is given.
void mergeJapanese(float rasterPixels, float advance = 0.0f) {
    std::string file = findWindowFontFile(nullptr, "ja");
    if (file.empty()) return;
    ImFontConfig config;
    config.MergeMode = true;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    if (advance > 0.0f) config.GlyphMinAdvanceX = config.GlyphMaxAdvanceX = advance;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontFromFileTTF(file.c_str(), rasterPixels, &config, io.Fonts->GetGlyphRangesJapanese());
}

// `scale` rasterizes the face at the display's pixels, drawn at window units.
void loadFont(bool cjk, float scale) {
    ImGuiIO& io = ImGui::GetIO();
    std::string file = cjk ? findWindowFontFile(nullptr, "ja") : findWindowFontFile("sans-serif");
    ImFontConfig config;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    ImFont* font = nullptr;
    if (!file.empty()) {
        float size = (cjk ? BoxFontPixels : MenuFontPixels) * scale;
        font = io.Fonts->AddFontFromFileTTF(
            file.c_str(), size, &config, cjk ? io.Fonts->GetGlyphRangesJapanese() : io.Fonts->GetGlyphRangesDefault());
        if (font && !cjk) mergeJapanese(size);
    }
    if (font) io.FontGlobalScale = 1.0f / scale;
    if (!font) io.Fonts->AddFontDefault();
}

}  // namespace

ImGuiContext* sdlCreateImGuiContext(SDL_Window* window, SDL_Renderer* renderer, bool cjk) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the game's own files are the only ones it writes
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsLight();
    loadFont(cjk, float(sdlDisplayScale(window)));
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
    return context;
}

ImFont* sdlAddFont(const char* file, float pixels, const ImFontConfig* config, const ImWchar* ranges) {
    ImGuiIO& io = ImGui::GetIO();
    // Inverts what loadFont stored: a global scale of 0.5 gives 2, so a 16 pixel face is
    // rasterized at 32 and drawn at 16.
    float scale = io.FontGlobalScale > 0.0f ? 1.0f / io.FontGlobalScale : 1.0f;
    return io.Fonts->AddFontFromFileTTF(file, pixels * scale, config, ranges);
}

void sdlMergeJapanese(float pixels, bool twoColumns) {
    ImGuiIO& io = ImGui::GetIO();
    float scale = io.FontGlobalScale > 0.0f ? 1.0f / io.FontGlobalScale : 1.0f;
    float advance = 0.0f;
    if (twoColumns && !io.Fonts->Fonts.empty()) {
        // Measured on the face as built so far, which the merge then extends.
        io.Fonts->Build();
        if (const ImFontGlyph* space = io.Fonts->Fonts.back()->FindGlyphNoFallback(' ')) advance = 2 * space->AdvanceX;
    }
    mergeJapanese(pixels * scale, advance);
}

void sdlImGuiNewFrame(SDL_Window* window) {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend asks X for the pointer, which it only hears of moving with
    // raw input events some servers never send (an open menu then never saw
    // the pointer move to another title); SDL's own record follows every
    // motion event.
    if (SDL_GetMouseFocus() == window) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        ImGui::GetIO().MousePos = ImVec2(float(x), float(y));
    }
    float scale = float(sdlDisplayScale(window));
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(scale, scale);
    ImGui::NewFrame();
}

void sdlDestroyImGuiContext(ImGuiContext* context) {
    if (!context) return;
    // Both backends keep their state in the current context, so it must be current while they shut
    // down. Afterwards no context is current, and a caller that had another one has to set it
    // again.
    ImGui::SetCurrentContext(context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
}

void sdlPresentImGui(SDL_Renderer* renderer) {
    // Closes the frame and produces the draw data; GetDrawData has nothing valid for this frame
    // before it.
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
    SDL_RenderClear(renderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(renderer);
}

int sdlMenuHeight() {
    // Zero means not measured yet; later calls return the stored height without touching ImGui.
    static int height = 0;
    if (height == 0) {
        // Measure with a throwaway context: the bar is one line of the font.
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGuiContext* probe = ImGui::CreateContext();
        ImGui::SetCurrentContext(probe);
        ImGui::GetIO().IniFilename = nullptr;
        // Scale 1 keeps the measured font size in window units.
        loadFont(false, 1.0f);
        ImGui::GetIO().Fonts->Build();
        ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
        // FontSize is filled in by the atlas build above. A 15 pixel face with ImGui's default
        // vertical padding of 3 gives int(15 + 6 + 0.5) = 21.
        height = int(font->FontSize + 2 * ImGui::GetStyle().FramePadding.y + 0.5f);
        ImGui::DestroyContext(probe);
        ImGui::SetCurrentContext(previous);
    }
    return height;
}

}  // namespace plat
