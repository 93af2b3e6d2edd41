// The screen-mode machine, the paint dispatch and the Enter key.
#pragma once
#include <cstdint>

#include "platform/draw.h"

namespace pelikor {

enum ScreenMode : int {
    ModeLogo = 0,
    ModeLogoFade = 1,
    ModeOpening = 2,
    ModeTitle = 3,
    ModeStageIntro = 4,
    ModePlaying = 5,
    ModeStageClear = 6,
    ModeGameOver = 7,
    ModeHighScore = 8,
    ModeEnding = 9,
    ModeClearBonus = 10,
};
const char* screenModeName(int mode);

extern ScreenMode screenMode;
extern int modeEntered;
extern uint32_t modeStartTick;
extern ScreenMode lastPaintedMode;
extern plat::Dc* titleLogoDC;
extern plat::Bitmap* titleLogoBitmap;
extern plat::Bitmap* titleLogoPreviousBitmap;

void paintFrame(plat::Dc* windowDC);
void onKeyDown(int virtualKey);
int startUp(plat::Dc* windowDC);
void enterStageIntro();
void afterEnding();

}  // namespace pelikor
