// The program's one window, its frame loop and the size rule.
#pragma once
#include <cstdint>

#include "platform/window.h"
#include "shared/view.h"

namespace pelikor {

// The game's entry. Returns the quit code, or 0 when the class can't register.
int WinMain();
intptr_t WndProc(plat::Window* w, uint32_t msg, uintptr_t wParam, intptr_t lParam);
void onDestroy();

}  // namespace pelikor
