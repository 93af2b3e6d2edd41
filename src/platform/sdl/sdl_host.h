// Inside the SDL backend: shared pieces of the host, the ImGui contexts
// and the modal message box.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include <string>

#include "platform/window.h"

namespace plat {

bool sdlVideoReady();
// An ImGui context for one SDL window; `cjk` loads a font with Japanese.
ImGuiContext* sdlCreateImGuiContext(SDL_Window* window, SDL_Renderer* renderer, bool cjk);
void sdlDestroyImGuiContext(ImGuiContext* context);
// Renders the ImGui frame just built on a light grey ground and shows it.
void sdlPresentImGui(SDL_Renderer* renderer);
// The menu bar's height with the menu font.
int sdlMenuHeight();
int sdlMessageBox(const char* text, const char* caption, BoxIcon icon);
void sdlShowHelp(SDL_Window* owner, const char* file, int topic);
// The SDL window behind a window of the game's, or null.
SDL_Window* sdlWindowOf(Window* w);
// The font file fontconfig matches for a pattern, or "" when it only offers
// a face without `wantLang` (when one is asked for).
std::string sdlFontFile(const char* pattern, const char* wantLang = nullptr);

}  // namespace plat
