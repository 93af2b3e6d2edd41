// The frame function of every screen mode. Each draws into the engine's
// surface and copies it to the window (the stage intro draws straight into
// the window). The logo's PlayLogo and FadeLogo come from the engine, the
// stage's runStageFrame from the game.
#pragma once
#include "engine/logo.h"
#include "game/stage_frame.h"
#include "platform/draw.h"

namespace pelikor {

void runOpeningFrame(plat::Dc* windowDC);
void runTitleFrame(plat::Dc* windowDC);
void runStageIntroFrame(plat::Dc* windowDC);
void runHighScoreFrame(plat::Dc* windowDC);
void runEndingFrame(plat::Dc* windowDC);
void runClearBonusFrame(plat::Dc* windowDC);

}  // namespace pelikor
