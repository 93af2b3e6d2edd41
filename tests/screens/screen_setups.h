// Each screen entered as its tests start it, for the screens' own tests and
// for the shell's tests of Enter and the paint dispatch on the same screens.
#pragma once
#include <cstring>
#include <filesystem>

#include "engine/parameters.h"
#include "engine/scene.h"
#include "game/stage_state.h"
#include "screens/frames.h"
#include "screens/high_scores.h"
#include "screens/screen_fixture.h"
#include "screens/stage_intro.h"
#include "shared/settings.h"
#include "sound/sound.h"

namespace screens_test {

// Three ships and eight bombs left over a score of 123456.
class ClearBonusScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pelikor::stage.shipsLeft = 3;
        pelikor::stage.bombCount[0] = 2;
        pelikor::stage.bombCount[1] = 1;
        pelikor::stage.bombCount[2] = 5;
        pelikor::stage.score = 123456;
        enter(pelikor::ModeClearBonus);
    }
};

// The default table, no file, a score of 0.
class HighScoreScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pelikor::setDefaultHighScores();
        std::strcpy(pelikor::scores.lastEnteredName, "Tessalondri");
        std::filesystem::remove("pelikor.ini");
        pelikor::stage.score = 0;
        pelikor::stage.stageIndex = 0;
        pelikor::stage.loopIndex = 0;
        pelikor::highScoreScreen.newEntryRank = -1;
        enter(pelikor::ModeHighScore);
    }
    // The first frame, with the name the player types.
    void firstFrame(const char* name = nullptr, uint32_t ms = 0) {
        if (name) plat::headless::queueDialogAnswer(name);
        frameAt(ms, pelikor::runHighScoreFrame);
    }
};

// The first stage of the first play-through.
class StageIntroScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pelikor::stage.stageIndex = 0;
        pelikor::stage.loopIndex = 0;
        pelikor::stageIntro.lastIntroTextHeight = 0;
        enter(pelikor::ModeStageIntro);
    }
    void TearDown() override {
        pelikor::closeWaveMix();
        ScreenTest::TearDown();
    }
};

// After the fifth stage of the first play-through, on an empty scene.
class EndingScreen : public ScreenTest {
protected:
    int style = 0;

    void SetUp() override {
        ScreenTest::SetUp();
        style = pelikor::KvGetRenderStyle();
        std::memset(pelikor::Scene, 0, sizeof pelikor::Scene);
        pelikor::stage.stageIndex = 5;
        pelikor::stage.loopIndex = 0;
        enter(pelikor::ModeEnding);
    }
    void TearDown() override {
        pelikor::closeWaveMix();
        pelikor::KvSetRenderStyle(style);
        pelikor::KvSetScreenOffset(0, 0);
        std::memset(pelikor::Scene, 0, sizeof pelikor::Scene);
        ScreenTest::TearDown();
    }
    // The first frame at 0 ms, then one at ms.
    void showAt(uint32_t ms) {
        frameAt(0, pelikor::runEndingFrame);
        if (ms) frameAt(ms, pelikor::runEndingFrame);
    }
};

}  // namespace screens_test
