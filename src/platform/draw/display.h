// The emulated display behind the window: its picture, the DCs that draw
// into it, and the one system palette of the palette display.
#pragma once
#include <cstdint>

#include "platform/draw.h"

namespace plat {

// Palette display: 8-bit, values index the system palette; true colour:
// 32-bit.
Bitmap* createWindowPicture(int width, int height);
// Keeps the overlapping top-left contents; frees `old`.
Bitmap* resizeWindowPicture(Bitmap* old, int width, int height);
// A DC drawing into the window picture; reports the display's caps.
Dc* createWindowDc(Bitmap* picture);
// The system palette as 0x00RRGGBB, for presenting.
void systemPaletteRgb(uint32_t out[256]);

}  // namespace plat
