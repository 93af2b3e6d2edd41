// The screen mode and its names, as the trace shows them.
#include "shared/screen_mode.h"

#include <iterator>

namespace pelikor {

ScreenModeState screen;

namespace {

// clang-format off
const char* const modeNames[] = {
    "ModeLogo", "ModeLogoFade", "ModeOpening", "ModeTitle", "ModeStageIntro", "ModePlaying",
    "ModeStageClear", "ModeGameOver", "ModeHighScore", "ModeEnding", "ModeClearBonus",
};
// clang-format on

}  // namespace

const char* screenModeName(int mode) {
    return mode >= 0 && mode < int(std::size(modeNames)) ? modeNames[mode] : "ModeUnknown";
}

}  // namespace pelikor
