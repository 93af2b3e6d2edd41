// "STAGE CLEAR!" and "GAME OVER" over the running stage, and what follows.
#pragma once
#include <cstdint>

#include "platform/draw.h"

namespace pelikor {

void drawStageOverlay(plat::Dc* dc, uint32_t now);

}  // namespace pelikor
