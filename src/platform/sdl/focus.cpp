// Handing the keyboard back when one of our windows closes. X delivers a key
// to whichever window had the focus when it was pressed; a key pressed just
// as a window goes would be dropped with that window. So the owner takes the
// focus first, and the closing window stays until the server confirms it:
// every key before that confirmation is already queued, every key after it
// goes to the owner.
#include "platform/sdl/sdl_host.h"

namespace plat {

constexpr Uint32 FocusWaitMs = 250;

void sdlHandFocusBack(SDL_Window* owner) {
    if (!owner) return;
    SDL_RaiseWindow(owner);
    SDL_SetWindowInputFocus(owner);
    // A window manager may refuse the focus; the wait is then bounded.
    Uint32 start = SDL_GetTicks();
    for (;;) {
        SDL_PumpEvents();
        if (SDL_GetKeyboardFocus() == owner || SDL_GetTicks() - start >= FocusWaitMs) break;
        SDL_Delay(1);
    }
}

}  // namespace plat
