// The frame function of every screen mode. Each draws into the engine's
// surface and copies it to the window (the stage intro draws straight into
// the window). PlayLogo and FadeLogo return 0 when they are done.
#pragma once
#include "platform/draw.h"

namespace pelikor {

int PlayLogo(plat::Dc* windowDC, plat::Dc* surfaceDC, int width, int height);
int FadeLogo(plat::Dc* windowDC, plat::Dc* surfaceDC, int width, int height);
void runOpeningFrame(plat::Dc* windowDC);
void runTitleFrame(plat::Dc* windowDC);
void runStageIntroFrame(plat::Dc* windowDC);
void runStageFrame(plat::Dc* windowDC);
void runHighScoreFrame(plat::Dc* windowDC);
void runEndingFrame(plat::Dc* windowDC);
void runClearBonusFrame(plat::Dc* windowDC);

}  // namespace pelikor
