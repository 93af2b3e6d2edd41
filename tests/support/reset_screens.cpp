/*
 * Releases the title logo, then overwrites the state of the opening, the ending, the high-score
 * screen and the stage intro with newly built values.
 */
#include "screens/ending.h"
#include "screens/high_scores.h"
#include "screens/opening.h"
#include "screens/stage_intro.h"
#include "screens/title_logo.h"
#include "support/reset.h"

namespace testing_support {

void resetScreens() {
    using namespace pelikor;
    releaseTitleLogo();
    opening = OpeningState{};
    ending = EndingState{};
    highScoreScreen = HighScoreScreenState{};
    stageIntro = StageIntroState{};
}

}  // namespace testing_support
