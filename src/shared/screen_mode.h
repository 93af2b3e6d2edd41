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

struct ScreenModeState {
    ScreenMode screenMode = ModeLogo;
    int modeEntered = 0;  // 0 until the mode's screen has set itself up
    uint32_t modeStartTick = 0;
    ScreenMode lastPaintedMode = ModeLogo;
};
extern ScreenModeState screen;

}  // namespace pelikor
