// The engine's off-screen surface and its palette.
#pragma once
#include <cstdint>

#include "platform/draw.h"
#include "platform/window.h"

namespace pelikor {

int KvInit(int showWarnings);
plat::Dc* KvCreateSurface(plat::Window* window, int width, int height);
int KvRealizePalette(plat::Dc* dc);
void KvGetSurface(plat::Dc** dc, void** pixels, plat::Bitmap** bitmap, plat::Palette** palette);
int KvColorToIndex(plat::ColorRef colour);
void KvTerm();

// The surface as code that fills it itself needs it: its bits (null before
// it exists), its drawing context, its size, and whether it holds palette
// indices (one byte a pixel) rather than colours.
struct SurfaceLayout {
    void* pixels;
    plat::Dc* dc;
    int width;
    int rows;
    int palette;
};
SurfaceLayout KvGetSurfaceLayout();

// The halftone palette's index of each colour of the 6 x 6 x 6 cube,
// r + 6 g + 36 b by level.
extern const uint8_t (&HalftoneIndex)[216];

}  // namespace pelikor
