// The engine's off-screen surface and its palette.
#pragma once
#include "platform/draw.h"
#include "platform/window.h"

namespace pelikor {

int KvInit(int showWarnings);
plat::Dc* KvCreateSurface(plat::Window* window, int width, int height);
int KvRealizePalette(plat::Dc* dc);
void KvGetSurface(plat::Dc** dc, void** pixels, plat::Bitmap** bitmap, plat::Palette** palette);
int KvColorToIndex(plat::ColorRef colour);
void KvTerm();

}  // namespace pelikor
