// The keyboard's keys as the game's virtual keys, shared by every SDL host.
#include <SDL.h>

#include "platform/sdl/sdl_host.h"

namespace plat {

// Letters and digits are matched by keycode, so they follow the user's keyboard layout; the other
// keys are matched by scancode, their place on the keyboard, whatever the layout.
int sdlVirtualKey(const SDL_Keysym& k) {
    SDL_Keycode c = k.sym;
    if (c >= SDLK_a && c <= SDLK_z) return 'A' + int(c - SDLK_a);
    if (c >= SDLK_0 && c <= SDLK_9) return '0' + int(c - SDLK_0);
    // Needs the game's function key codes to be consecutive from KeyF1: F5 gives KeyF1 + 4.
    if (k.scancode >= SDL_SCANCODE_F1 && k.scancode <= SDL_SCANCODE_F12)
        return KeyF1 + int(k.scancode - SDL_SCANCODE_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so keypad 0 can't join this range and has its own
    // case below.
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_9)
        return keyNumpad(1 + int(k.scancode - SDL_SCANCODE_KP_1));
    switch (k.scancode) {
    case SDL_SCANCODE_KP_0: return keyNumpad(0);
    case SDL_SCANCODE_KP_PLUS: return KeyAdd;
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_RETURN: return KeyReturn;
    case SDL_SCANCODE_ESCAPE: return KeyEscape;
    case SDL_SCANCODE_SPACE: return KeySpace;
    // Left and right give one code, so the result doesn't tell which side was pressed.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return KeyShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return KeyControl;
    case SDL_SCANCODE_LEFT: return KeyLeft;
    case SDL_SCANCODE_RIGHT: return KeyRight;
    case SDL_SCANCODE_UP: return KeyUp;
    case SDL_SCANCODE_DOWN: return KeyDown;
    case SDL_SCANCODE_BACKSPACE: return KeyBack;
    case SDL_SCANCODE_TAB: return KeyTab;
    case SDL_SCANCODE_PAUSE: return KeyPause;
    default: return 0;
    }
}

}  // namespace plat
