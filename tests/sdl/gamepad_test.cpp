// A game controller on the SDL host, through SDL's virtual joystick and the
// dummy video driver: plugged in while the game runs, its buttons and stick
// hold the keys the game polls, Start is an Enter key-down message, and
// unplugging it lets go of what it held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/window_state.h"
#include "platform/window.h"

namespace {

// Drives a virtual controller through SDL and looks at what the platform layer makes of it by two
// paths: key-down messages taken from the queue, and key states polled with getAsyncKeyState. The
// window procedure passes everything on to the default one, since the tests read messages before
// dispatching them. A change to a button or an axis shows only once the queue has been pumped, so
// the helpers that change the pad end in a drain, and a test may look at the keys as soon as one
// returns.
intptr_t quietProc(plat::Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    return plat::defWindowProc(w, msg, wParam, lParam);
}

// A null joystick means no pad is plugged in, which is how TearDown knows whether there is one to
// unplug.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its drivers from these variables as its subsystems start, so they are set
        // before the window is made.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus that pads need.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ASSERT_TRUE(plat::registerClass({"PadTest", quietProc, nullptr}));
        window = plat::createWindow("PadTest", "Pad", 0, 0, 640, 480);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        plat::showWindow(window);
        drain();
    }
    void TearDown() override {
        if (pad.joystick) unplug();
        if (window) plat::destroyWindow(window);
        drain();
        plat::resetWindowing();
    }

    // Every message the host has now, keeping the key-downs.
    std::vector<int> drain() {
        std::vector<int> keyDowns;
        plat::Msg m;
        // An empty queue does not end the wait: twenty rounds a millisecond apart also catch
        // messages that turn up a little later.
        for (int i = 0; i < 20; ++i) {
            while (plat::peekMessage(m)) {
                if (m.message == plat::MsgKeyDown) keyDowns.push_back(int(m.wParam));
                plat::dispatchMessage(m);
            }
            SDL_Delay(1);
        }
        return keyDowns;
    }

    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With as many axes and buttons as SDL's controller enums have, an enum value serves
        // directly as the index in button() and axis().
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        pad.index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(pad.index, 0) << SDL_GetError();
        pad.joystick = SDL_JoystickOpen(pad.index);
        ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(pad.index));
        drain();
    }
    void unplug() {
        SDL_JoystickClose(pad.joystick);
        SDL_JoystickDetachVirtual(pad.index);
        // Cleared so that TearDown does not close and detach the same pad again.
        pad = {};
        drain();
    }
    std::vector<int> button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad.joystick, b, down ? 1 : 0);
        return drain();
    }
    void axis(SDL_GameControllerAxis a, int16_t value) {
        SDL_JoystickSetVirtualAxis(pad.joystick, a, value);
        drain();
    }

    plat::Window* window = nullptr;
    VirtualPad pad;
};

bool held(int key) { return plat::getAsyncKeyState(key) < 0; }

// Each button holds a pad key of its own, which the game's actions are
// bound to (the d-pad steers, A fires, X, Y and B bomb by default).
TEST_F(Gamepad, ButtonsHoldTheirPadKeys) {
    plugIn();
    struct Case {
        SDL_GameControllerButton button;
        int key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, plat::padKey(plat::PadLeft)},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, plat::padKey(plat::PadRight)},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, plat::padKey(plat::PadUp)},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, plat::padKey(plat::PadDown)},
        {SDL_CONTROLLER_BUTTON_A, plat::padKey(plat::PadA)},
        {SDL_CONTROLLER_BUTTON_X, plat::padKey(plat::PadX)},
        {SDL_CONTROLLER_BUTTON_Y, plat::padKey(plat::PadY)},
        {SDL_CONTROLLER_BUTTON_B, plat::padKey(plat::PadB)},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, plat::padKey(plat::PadLeftShoulder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        EXPECT_FALSE(held(c.key));
        // Held keys are polled, never sent: only Enter and Pause are messages.
        EXPECT_TRUE(button(c.button, true).empty());
        EXPECT_TRUE(held(c.key));
        button(c.button, false);
        EXPECT_FALSE(held(c.key));
    }
}

TEST_F(Gamepad, StartIsAnEnterKeyDownAndBackAPauseKeyDown) {
    plugIn();
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_START, true), std::vector<int>{plat::KeyReturn});
    EXPECT_TRUE(held(plat::KeyReturn));
    EXPECT_TRUE(button(SDL_CONTROLLER_BUTTON_START, false).empty());
    EXPECT_FALSE(held(plat::KeyReturn));
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_BACK, true), std::vector<int>{plat::KeyPause});
    button(SDL_CONTROLLER_BUTTON_BACK, false);
}

TEST_F(Gamepad, LeftStickSteersPastItsDeadZone) {
    plugIn();
    struct Case {
        SDL_GameControllerAxis axis;
        int16_t value;
        int key;  // 0: nothing held
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, plat::padKey(plat::PadLeft)},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, plat::padKey(plat::PadRight)},
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, plat::padKey(plat::PadUp)},
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, plat::padKey(plat::PadDown)},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, 0},
        {SDL_CONTROLLER_AXIS_LEFTY, -3000, 0},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},
    };
    const int arrows[] = {plat::padKey(plat::PadLeft), plat::padKey(plat::PadRight), plat::padKey(plat::PadUp),
                          plat::padKey(plat::PadDown)};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SDL_GameControllerGetStringForAxis(c.axis) << " " << c.value);
        axis(c.axis, c.value);
        for (int arrow : arrows) EXPECT_EQ(held(arrow), arrow == c.key) << arrow;
        axis(c.axis, 0);
        for (int arrow : arrows) EXPECT_FALSE(held(arrow)) << arrow;
    }
}

TEST_F(Gamepad, StickAndPadTogetherAndUnplugLetsGo) {
    plugIn();
    // The d-pad's Left outlasts the stick's: the key stays held.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(held(plat::padKey(plat::PadLeft)));
    button(SDL_CONTROLLER_BUTTON_A, true);
    unplug();
    EXPECT_FALSE(held(plat::padKey(plat::PadLeft)));
    EXPECT_FALSE(held(plat::padKey(plat::PadA)));
    // Plugged in again, it plays again.
    plugIn();
    button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_TRUE(held(plat::padKey(plat::PadY)));
}

}  // namespace
