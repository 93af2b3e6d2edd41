// For tests: the window's placement and size rules, called without the
// messages that bring them.
#pragma once
#include <cstdint>

namespace pelikor {

// Cuts a stored window to the screen and brings it back onto it.
void fitWindowToScreen();
void onSize(uintptr_t sizeType, intptr_t packedSize);

}  // namespace pelikor
