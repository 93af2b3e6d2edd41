/*
 * Overwrites the options, screen mode, view, frame timing and high scores with newly built values,
 * then seeds the generator so that each case draws the same random numbers.
 */
#include "shared/frame_timing.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/screen_mode.h"
#include "shared/settings.h"
#include "shared/view.h"
#include "support/reset.h"

namespace testing_support {

void resetShared() {
    using namespace pelikor;
    options = GameOptions{};
    screen = ScreenModeState{};
    view = ViewState{};
    frameTiming = FrameTiming{};
    scores = HighScoreState{};
    // The generator starts from state 1.
    pelikor::srand(1);
}

}  // namespace testing_support
