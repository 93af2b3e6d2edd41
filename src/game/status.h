// The status line and the three bomb gauges at the top of the picture.
#pragma once
#include <cstdint>

namespace pelikor {

void drawStatus(float frameScale, uint32_t now);

}  // namespace pelikor
