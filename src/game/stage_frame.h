// One frame of stage play, in ModePlaying, ModeStageClear and ModeGameOver.
#pragma once
#include "platform/draw.h"

namespace pelikor {

void runStageFrame(plat::Dc* windowDC);

}  // namespace pelikor
