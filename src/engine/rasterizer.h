// Filled screen polygons: the palette display's own scan-line filler (solid
// or 4x4 ordered dither), or the drawing layer's polygons in true colour.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace pelikor {

void KvDrawPolygonSolid(const plat::Point* points, int count, plat::ColorRef colour);
void KvDrawPolygonHalftone(const plat::Point* points, int count, plat::ColorRef colour);

// The scan-line fillers, for a convex polygon already inside the surface.
void FillPolygonSolid(uint8_t* surfacePixels, int stride, const plat::Point* points, int count, uint8_t index);
void FillPolygonPattern(uint8_t* surfacePixels, int stride, const plat::Point* points, int count,
                        const uint8_t pattern[16]);

// Both slab passes: the outline clipped to 0..width-1 by 0..lines-1.
// out holds 4 * MaxFillPoints points; returns the count, 0 when nothing
// is left or the outline has more than MaxFillPoints points.
int clipPolygonToSurface(const plat::Point* points, int count, int width, int lines, plat::Point* out);

// The 16 palette indices that dither a colour, cell (y % 4) * 4 + x % 4.
void buildHalftonePattern(plat::ColorRef colour, uint8_t pattern[16]);

extern const uint8_t DitherMatrix[16];

// The edge buffer's extent: lines at or beyond it are left unfilled.
constexpr int MaxFillLines = 16384;
// Longer outlines are not drawn on the palette display.
constexpr int MaxFillPoints = 16;

}  // namespace pelikor
