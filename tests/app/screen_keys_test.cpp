// The shell's Enter key and paint dispatch on the stage intro, the clear
// bonus, the high-score screen and the ending.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/modes.h"
#include "engine/parameters.h"
#include "engine/rotation.h"
#include "game/stage_state.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/high_scores.h"
#include "screens/screen_fixture.h"
#include "screens/screen_setups.h"
#include "screens/stage_intro.h"
#include "shared/settings.h"
#include "sound/sound.h"

using namespace pelikor;
using namespace screens_test;

namespace {

constexpr plat::ColorRef Yellow = 0x0000FFFF;

using ClearBonus = ClearBonusScreen;
using HighScores = HighScoreScreen;
using StageIntro = StageIntroScreen;
using Ending = EndingScreen;

TEST_F(ClearBonus, EnterDoesNothingAndNoSoundPlays) {
    options.soundEnabled = 1;
    frameAt(0, runClearBonusFrame);
    onKeyDown(plat::KeyReturn);
    frameAt(6000, runClearBonusFrame);
    EXPECT_EQ(screen.screenMode, ModeClearBonus);
    EXPECT_EQ(traced(), "");
}

// A score of 0 (a game without points, or the menu's table) enters nothing,
// shows no "Your score is" line and waits for Enter.
TEST_F(HighScores, AScoreOfZeroWaitsForEnter) {
    firstFrame();
    frameAt(20, runHighScoreFrame);
    EXPECT_EQ(find(Yellow).count, 0);
    frameAt(600000, runHighScoreFrame);
    EXPECT_EQ(screen.screenMode, ModeHighScore);
    onKeyDown(plat::KeyReturn);
    EXPECT_EQ(screen.screenMode, ModeTitle);
}

TEST_F(Ending, EnterSkipsTheRest) {
    showAt(30000);
    onKeyDown(plat::KeyReturn);
    EXPECT_EQ(screen.screenMode, ModeStageIntro);
    EXPECT_EQ(stage.loopIndex, 1);
    EXPECT_EQ(stage.stageIndex, 0);
}

// The real paint dispatch from the fifth stage's clear: three seconds of
// "STAGE CLEAR!", the ending with its sound, seventy seconds later the
// second play-through's intro.
TEST_F(Ending, TheFifthStageClearLeadsThroughTheEndingToTheSecondPlayThrough) {
    options.soundEnabled = 1;
    options.waveMixEnabled = 1;
    ASSERT_EQ(openWaveMix(), 1);
    newGame();
    stage.stageIndex = 4;
    resetStage();
    screen.screenMode = ModeStageClear;
    screen.lastPaintedMode = ModePlaying;
    std::vector<std::string> modes;
    ScreenMode seen = screen.screenMode;
    for (int n = 0; n * 1000 / 60 <= 75000 && screen.screenMode != ModePlaying; n++) {
        plat::headless::setClock(T0 + uint32_t(n * 1000 / 60));
        paintFrame(windowDC);
        if (screen.screenMode != seen) {
            seen = screen.screenMode;
            modes.push_back(std::to_string(n * 1000 / 60) + " " + screenModeName(seen));
        }
        if (screen.screenMode == ModeEnding && n * 1000 / 60 == 12000) {
            Found cast = lit(60, H);
            EXPECT_GT(cast.count, 2000) << "the first boss on show";
            EXPECT_LT(cast.left, 160);
        }
    }
    // Each change is made by one frame and painted from the next.
    EXPECT_EQ(modes, (std::vector<std::string>{"3016 ModeEnding", "73033 ModeStageIntro"}));
    EXPECT_EQ(linesWith(traced(), "sound").front(), "3033 sound CONG flush=1");
    EXPECT_EQ(stage.loopIndex, 1);
    EXPECT_EQ(stage.stageIndex, 0);
}

// Enter at any moment starts play at once, also before the announcement.
TEST_F(StageIntro, EnterStartsPlayAtOnceAndSilencesTheAnnouncement) {
    options.soundEnabled = 1;
    options.waveMixEnabled = 1;
    ASSERT_EQ(openWaveMix(), 1);
    stage.stageStartTick = T0;
    frameAt(0, runStageIntroFrame);
    frameAt(600, runStageIntroFrame);
    onKeyDown(plat::KeyReturn);
    EXPECT_EQ(screen.screenMode, ModePlaying);
    EXPECT_EQ(stage.stageStartTick, T0 + 600);
    EXPECT_EQ(linesWith(traced(), "sound").size(), 0u);
}

}  // namespace
