// Inside the SDL backend: shared pieces of the host, the ImGui contexts
// and the modal message box.
#pragma once
#include <SDL.h>
#include <imgui.h>

#include "platform/window.h"

namespace plat {

bool sdlVideoReady();
// An ImGui context for one SDL window; `cjk` loads a font with Japanese.
ImGuiContext* sdlCreateImGuiContext(SDL_Window* window, SDL_Renderer* renderer, bool cjk);
void sdlDestroyImGuiContext(ImGuiContext* context);
// The menu bar's height with the menu font.
int sdlMenuHeight();
int sdlMessageBox(const char* text, const char* caption, BoxIcon icon);

}  // namespace plat
