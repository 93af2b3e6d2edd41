// The screen mode, the moment it was entered, and whether its screen has
// set itself up yet.
#pragma once
#include <cstdint>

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

}  // namespace pelikor
