// The host's own keys, taken before the game sees them: Alt+Enter toggles
// fullscreen and F12 takes a screenshot.
#include <SDL.h>

#include "platform/core/window_state.h"
#include "platform/sdl/sdl_host.h"

namespace plat {

bool sdlDesktopKeyTaken(Window* w, const SDL_KeyboardEvent& k) {
    bool enter = k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    bool alt = (k.keysym.mod & KMOD_ALT) != 0 && (k.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) == 0;
    bool f12 = k.keysym.scancode == SDL_SCANCODE_F12;
    if (!(enter && alt) && !f12) return false;
    // A held key repeats: one press, one toggle or picture.
    if (k.repeat) return true;
    if (f12)
        sdlTakeScreenshot(w);
    else
        sdlToggleFullscreen(sdlWindowOf(w));
    return true;
}

}  // namespace plat
