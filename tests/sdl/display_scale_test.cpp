// A scaled display, forced to two pixels a window unit on the dummy video
// driver: the game sees its client in pixels, the picture fills the
// drawable, and the placement kept for pelikor.ini stays in window units.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/window_state.h"
#include "platform/sdl/sdl_host.h"
#include "platform/window.h"

namespace {

plat::Size lastSize{-1, -1};

intptr_t sizeProc(plat::Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (msg == plat::MsgSize && wParam != plat::SizeMinimized)
        lastSize = {int(lParam & 0xFFFF), int((uintptr_t(lParam) >> 16) & 0xFFFF)};
    return plat::defWindowProc(w, msg, wParam, lParam);
}

class DisplayScale : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A display name of its own: another game window of the suite running
        // beside this one holds the first slot of the shared one, and this
        // window would open a step down and to the right of where it is asked.
        const char* display = std::getenv("DISPLAY");
        savedDisplay = display ? display : "";
        hadDisplay = display != nullptr;
        setenv("DISPLAY", "pelikor-display-scale-test", 1);
        plat::sdlForceDisplayScale(2);
        ASSERT_TRUE(plat::registerClass({"ScaleTest", sizeProc, nullptr}));
        window = plat::createWindow("ScaleTest", "Scale", 10, 20, 640, 480);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        plat::showWindow(window);
        drain();
    }
    void TearDown() override {
        if (window) plat::destroyWindow(window);
        drain();
        plat::resetWindowing();
        plat::sdlForceDisplayScale(0);
        if (hadDisplay)
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    void drain() {
        plat::Msg m;
        for (int i = 0; i < 5; ++i) {
            while (plat::peekMessage(m)) plat::dispatchMessage(m);
            SDL_Delay(1);
        }
    }
    // The window in SDL's units, the client the game was told of, the
    // picture's place and the drawable, then the stored placement.
    void expectPlacement(int x, int y, int width, int height) {
        plat::endPaint(window, plat::beginPaint(window));
        int unitsWide = 0, unitsHigh = 0;
        SDL_GetWindowSize(plat::sdlWindowOf(window), &unitsWide, &unitsHigh);
        EXPECT_EQ(unitsWide, width);
        EXPECT_EQ(unitsHigh, height);
        EXPECT_EQ(lastSize.cx, 2 * width);
        EXPECT_EQ(lastSize.cy, 2 * height);
        SDL_Rect dst = plat::sdlPictureDestination(window);
        EXPECT_EQ(dst.x, 0);
        EXPECT_EQ(dst.y, 0);
        EXPECT_EQ(dst.w, 2 * width);
        EXPECT_EQ(dst.h, 2 * height);
        plat::Rect r = plat::getNormalRect(window);
        EXPECT_EQ(r.left, x);
        EXPECT_EQ(r.top, y);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
    }
    plat::Window* window = nullptr;
    std::string savedDisplay;
    bool hadDisplay = false;
};

TEST_F(DisplayScale, GameCountsPixelsAndTheStoredPlacementKeepsWindowUnits) {
    expectPlacement(10, 20, 640, 480);
    // The game sizes its window in its own pixels.
    plat::moveWindow(window, 20, 40, 1600, 1200);
    drain();
    expectPlacement(10, 20, 800, 600);
}

}  // namespace
