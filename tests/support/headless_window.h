// A fresh headless host with the game's window procedure on a real window,
// for tests that drive the shell's handlers directly.
#pragma once
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace testing_support {

// Creates the window at this outer size and shows it; the size messages of
// creation have been handled when it returns.
plat::Window* openGameWindow(int outerWidth, int outerHeight, uint32_t startTick = 1000000,
                             plat::Size screen = {1024, 768});

}  // namespace testing_support
