// A fresh headless host with a window that sizes the view and its surface
// as the shell does, for tests of the layers below the shell.
#pragma once
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace testing_support {

// Creates the window, with a menu bar, at this outer size and shows it; the
// size messages of creation have been handled when it returns.
plat::Window* openViewWindow(int outerWidth, int outerHeight, uint32_t startTick = 1000000);

}  // namespace testing_support
