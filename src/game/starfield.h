// The thirty stars that stream toward the viewer behind stage play and the
// high-score screen.
#pragma once
#include <cstdint>

namespace pelikor {

// Moves the stars on and plots them, one white pixel each, on the surface.
void drawStarfield(float frameScale, uint32_t now);

}  // namespace pelikor
