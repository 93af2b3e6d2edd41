// The window's menu as an ImGui menu bar, shared by every SDL host: a
// chosen item posts its command to the window.
#include <imgui.h>

#include "platform/core/menu_state.h"
#include "platform/core/window_state.h"
#include "platform/sdl/sdl_host.h"

namespace plat {

void sdlDrawMenuBar(Window* w) {
    if (!w->menu || !ImGui::BeginMainMenuBar()) return;
    for (const MenuColumn& column : w->menu->columns) {
        if (!ImGui::BeginMenu(column.label.c_str())) continue;
        for (const MenuEntry& e : column.entries) {
            if (e.id == 0) {
                ImGui::Separator();
            } else if (ImGui::MenuItem(e.label.c_str(), e.shortcut.c_str(), e.checked)) {
                postMessage(w, MsgCommand, uintptr_t(e.id), 0);
            }
        }
        ImGui::EndMenu();
    }
    ImGui::EndMainMenuBar();
}

bool sdlMenuOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }

SDL_Event sdlAsMenuKey(const SDL_Event& e) {
    SDL_Event out = e;
    bool isKey = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    if (isKey && (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
        out.key.keysym.scancode = SDL_SCANCODE_SPACE;
        out.key.keysym.sym = SDLK_SPACE;
    }
    return out;
}

}  // namespace plat
