// Game controllers, hot-plugged: a pad plays through the same keys the game
// polls, as if its buttons were the keyboard's.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/core/window_state.h"
#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

// Start and Back are the screens' Enter and the Pause key; every other
// button holds its own pad key, which the game's actions are bound to.
}  // namespace

int sdlKeyOfPadButton(int button) {
    if (button == SDL_CONTROLLER_BUTTON_START) return KeyReturn;
    if (button == SDL_CONTROLLER_BUTTON_BACK) return KeyPause;
    return padKey(button);
}

namespace {

struct AxisKeys {
    SDL_GameControllerAxis axis;
    int negative, positive;
};

// The left stick steers as the d-pad does.
const AxisKeys stickKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, padKey(PadLeft), padKey(PadRight)},
    {SDL_CONTROLLER_AXIS_LEFTY, padKey(PadUp), padKey(PadDown)},
};

// A stick at rest is seldom at zero; a third of the way out counts as a push.
constexpr int StickDeadZone = 10000;

struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
    bool buttons[SDL_CONTROLLER_BUTTON_MAX];
    int16_t axes[SDL_CONTROLLER_AXIS_MAX];
};

std::vector<Pad> pads;
bool padKeysHeld[256];

Pad* padOf(SDL_JoystickID id) {
    for (Pad& p : pads)
        if (p.id == id) return &p;
    return nullptr;
}

void holdFromPad(const Pad& p, bool held[256]) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (p.buttons[b]) held[sdlKeyOfPadButton(b)] = true;
    for (const AxisKeys& a : stickKeys) {
        if (p.axes[a.axis] <= -StickDeadZone) held[a.negative] = true;
        if (p.axes[a.axis] >= StickDeadZone) held[a.positive] = true;
    }
}

// The keys are what every pad holds together; only changes touch the key
// state, so a pad at rest leaves the keyboard's keys alone. Enter and Pause
// are also key-down messages, as the screens and the accelerators take them.
void applyPadKeys(Window* w) {
    bool held[256] = {};
    for (const Pad& p : pads) holdFromPad(p, held);
    for (int key = 0; key < 256; ++key) {
        if (held[key] == padKeysHeld[key]) continue;
        padKeysHeld[key] = held[key];
        setKeyDown(key, held[key]);
        if (held[key] && (key == KeyReturn || key == KeyPause) && w && !w->destroyed)
            postMessage(w, MsgKeyDown, uintptr_t(key), 1);
    }
}

void openPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (padOf(id)) {
        SDL_GameControllerClose(c);  // SDL counts opens: ours stays one
        return;
    }
    pads.push_back(Pad{c, id, {}, {}});
}

void closePad(SDL_JoystickID id) {
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        if (it->id != id) continue;
        SDL_GameControllerClose(it->controller);
        pads.erase(it);
        return;
    }
}

}  // namespace

void sdlOpenGamepads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Without controller support the game plays from the keyboard alone.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    // Pads already plugged in arrive as device-added events.
    SDL_GameControllerEventState(SDL_ENABLE);
}

void sdlCloseGamepads() {
    for (Pad& p : pads) SDL_GameControllerClose(p.controller);
    pads.clear();
    for (int key = 0; key < 256; ++key)
        if (padKeysHeld[key]) setKeyDown(key, false);
    std::fill(std::begin(padKeysHeld), std::end(padKeysHeld), false);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool sdlGamepadTakesEvent(Window* w, const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* p = padOf(e.cbutton.which);
        if (!p || e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return true;
        p->buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Pad* p = padOf(e.caxis.which);
        if (!p || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
        p->axes[e.caxis.axis] = e.caxis.value;
        break;
    }
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
    }
    applyPadKeys(w);
    return true;
}

}  // namespace plat
