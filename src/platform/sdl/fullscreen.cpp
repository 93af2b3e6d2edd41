// Desktop fullscreen: the window covers its display and the host reports it
// as a maximized window, so the game keeps its own 1.51 picture centred with
// black around it and the restored placement stays the one to store.
#include <SDL.h>

#include "platform/sdl/sdl_host.h"
#include "platform/start.h"

namespace plat {

bool sdlFullscreen(SDL_Window* window) { return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

void sdlToggleFullscreen(SDL_Window* window) {
    if (!window) return;
    if (SDL_SetWindowFullscreen(window, sdlFullscreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        SDL_Log("pelikor: fullscreen refused: %s", SDL_GetError());
}

void sdlFullscreenAtStart(SDL_Window* window) {
    // Entered once the window is shown and framed, so that the restored
    // placement is the one the game asked for.
    if (fullscreenRequestedAtStart() && !sdlFullscreen(window)) sdlToggleFullscreen(window);
}

bool sdlMenuBarShown(SDL_Window* window, int menuHeight, bool menuOpen) {
    if (!sdlFullscreen(window) || menuOpen) return true;
    // In fullscreen the bar lies over the picture only while it is wanted.
    int y = 0;
    SDL_GetMouseState(nullptr, &y);
    return SDL_GetMouseFocus() == window && y < menuHeight;
}

}  // namespace plat
