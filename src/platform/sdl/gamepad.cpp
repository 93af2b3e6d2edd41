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

struct ButtonKey {
    SDL_GameControllerButton button;
    int key;
};

// clang-format off
const ButtonKey buttonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyDown},
    {SDL_CONTROLLER_BUTTON_A, KeySpace},
    {SDL_CONTROLLER_BUTTON_X, 'Z'},             {SDL_CONTROLLER_BUTTON_Y, 'X'},
    {SDL_CONTROLLER_BUTTON_B, 'C'},
    {SDL_CONTROLLER_BUTTON_START, KeyReturn},
    {SDL_CONTROLLER_BUTTON_BACK, KeyPause},
};
// clang-format on

struct AxisKeys {
    SDL_GameControllerAxis axis;
    int negative, positive;
};

const AxisKeys stickKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, KeyLeft, KeyRight},
    {SDL_CONTROLLER_AXIS_LEFTY, KeyUp, KeyDown},
};

// A stick at rest is seldom at zero; a third of the way out counts as a push.
constexpr int stickDeadZone = 10000;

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
    for (const ButtonKey& b : buttonKeys)
        if (p.buttons[b.button]) held[b.key] = true;
    for (const AxisKeys& a : stickKeys) {
        if (p.axes[a.axis] <= -stickDeadZone) held[a.negative] = true;
        if (p.axes[a.axis] >= stickDeadZone) held[a.positive] = true;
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
