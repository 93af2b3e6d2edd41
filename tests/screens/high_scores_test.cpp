// The high-score screen: where a score enters the table, the name asked
// for, the file saved, the stage column, the rows drawn, the timeout after
// a game, and the continue point after both play-throughs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/stage_state.h"
#include "screen_fixture.h"
#include "screen_setups.h"
#include "screens/frames.h"
#include "screens/high_scores.h"
#include "screens/stage_intro.h"
#include "shared/settings.h"
#include "support/run_game.h"

using namespace pelikor;
using namespace screens_test;

namespace {

constexpr plat::ColorRef Red = 0x000000FF, Yellow = 0x0000FFFF, White = 0x00FFFFFF;
constexpr int C = W / 40, A = H / 12;  // 16 and 35

class HighScores : public HighScoreScreen {
protected:
    void SetUp() override {
        HighScoreScreen::SetUp();
        // Stars ahead of the camera, spread as start-up spreads them.
        for (int i = 0; i < 30; i++)
            pelikor::tables.stars[i] = {float(300 + 50 * i), float(i * 67 % 2000 - 1000), float(i * 37 % 1120 - 560),
                                        1};
    }
};

struct RankCase {
    int score;
    int rank;
};

class Ranks : public HighScores, public ::testing::WithParamInterface<RankCase> {};

// Against the default table (10000, 9000, ... 1000): an equal score ranks
// below the stored one; the last row drops out.
TEST_P(Ranks, AScoreTakesTheFirstRowItBeats) {
    const RankCase c = GetParam();
    stage.score = c.score;
    stage.stageIndex = 3;
    firstFrame("ACE");
    EXPECT_EQ(highScoreScreen.newEntryRank, c.rank);
    int want[10], w = 0;
    for (int i = 0; i < 10; i++) {
        if (i == c.rank) want[w++] = c.score;
        if (w < 10) want[w++] = 10000 - 1000 * i;
    }
    for (int i = 0; i < 10; i++) EXPECT_EQ(scores.highScores[i].score, want[i]) << "row " << i;
    if (c.rank >= 0) {
        EXPECT_STREQ(scores.highScores[c.rank].name, "ACE");
        EXPECT_EQ(scores.highScores[c.rank].stageCode, 3);
        EXPECT_STREQ(scores.lastEnteredName, "ACE");
    } else {
        EXPECT_STREQ(scores.lastEnteredName, "Tessalondri") << "no dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultTable, Ranks,
                         ::testing::Values(RankCase{9000, 2}, RankCase{9001, 1}, RankCase{10001, 0}, RankCase{10000, 1},
                                           RankCase{1001, 9}, RankCase{1000, -1}, RankCase{999, -1}, RankCase{0, -1}),
                         [](const ::testing::TestParamInfo<RankCase>& c) {
                             return "Score" + std::to_string(c.param.score);
                         });

// The name offered is the last one entered; taken as it is, it goes in.
TEST_F(HighScores, TheOfferedNameIsTakenWhenConfirmed) {
    stage.score = 5500;
    std::strcpy(scores.lastEnteredName, "MAVERICK");
    firstFrame();
    ASSERT_EQ(highScoreScreen.newEntryRank, 5);
    EXPECT_STREQ(scores.highScores[5].name, "MAVERICK");
}

TEST_F(HighScores, TheFileIsSavedOnEntryWithTheNewRow) {
    stage.score = 9500;
    firstFrame("ACE");
    std::string ini = testing_support::readFile("pelikor.ini");
    ASSERT_FALSE(ini.empty());
    EXPECT_NE(ini.find("\n    9500  1         ACE "), std::string::npos) << ini;
}

TEST_F(HighScores, TheFileIsSavedAlsoWithoutAnEntry) {
    firstFrame();
    EXPECT_TRUE(std::filesystem::exists("pelikor.ini"));
}

struct StageCase {
    int32_t code;
    const char* text;
};

TEST(StageColumn, ReadsStageThenSecondPlayThroughThenClear) {
    const StageCase cases[] = {{0, "1"}, {4, "5"}, {5, "2-1"}, {7, "2-3"}, {9, "2-5"}, {10, "Clear"}, {11, "Clear"}};
    for (const StageCase& c : cases) {
        char text[16];
        formatStageCode(c.code, text);
        EXPECT_STREQ(text, c.text) << c.code;
    }
}

// A game that ends at the third stage of the second play-through is listed
// as 2-3.
TEST_F(HighScores, TheSecondPlayThroughIsListedByItsStage) {
    stage.score = 20000;
    stage.loopIndex = 1;
    stage.stageIndex = 2;
    firstFrame("ACE");
    EXPECT_EQ(scores.highScores[0].stageCode, 7);
    EXPECT_EQ(stage.loopIndex, 1);
    EXPECT_EQ(stage.stageIndex, 2);
}

// After both play-throughs the row reads Clear, and a continued game starts
// at the last stage of the second play-through.
TEST_F(HighScores, AfterBothPlayThroughsTheRowReadsClearAndContinueGoesToTheLastStage) {
    stage.score = 50000;
    stage.loopIndex = 2;
    stage.stageIndex = 0;
    firstFrame("ACE");
    EXPECT_EQ(scores.highScores[0].stageCode, 10);
    char text[16];
    formatStageCode(scores.highScores[0].stageCode, text);
    EXPECT_STREQ(text, "Clear");
    EXPECT_EQ(stage.loopIndex, 1);
    EXPECT_EQ(stage.stageIndex, 4);
    EXPECT_STREQ(stageNames[stage.loopIndex * 5 + stage.stageIndex], "LAST STAGE");
}

// The 15 seconds run from the end of the entry work (after the dialog),
// not from the mode's first paint.
TEST_F(HighScores, AfterAGameTheTitleComesFifteenSecondsAfterTheEntry) {
    stage.score = 9500;
    screen.modeStartTick = T0 - 20000;
    firstFrame("ACE", 0);
    EXPECT_EQ(screen.modeStartTick, T0);
    frameAt(15000, runHighScoreFrame);
    EXPECT_EQ(screen.screenMode, ModeHighScore);
    frameAt(15001, runHighScoreFrame);
    EXPECT_EQ(screen.screenMode, ModeTitle);
}

// The first frame shows only black; from the second the headers, the rows
// and the stars.
TEST_F(HighScores, TheFirstFrameIsBlack) {
    frameAt(0, runHighScoreFrame);
    EXPECT_EQ(lit().count, 0);
    frameAt(17, runHighScoreFrame);
    EXPECT_GT(find(White).count, 1000);
}

// Headers in red at the top; the new row in yellow, the others in white;
// Rank, Score and Stage end at 10c, 19c and 25c, names start at 26c.
TEST_F(HighScores, DrawsTheNewRowInYellowAndTheColumnsAtTheirEdges) {
    stage.score = 9500;
    firstFrame("ACE");
    ASSERT_EQ(highScoreScreen.newEntryRank, 1);
    frameAt(17, runHighScoreFrame);
    Found headers = find(Red);
    ASSERT_GT(headers.count, 100);
    EXPECT_GE(headers.top, 1);
    EXPECT_LT(headers.bottom, 1 + A);
    EXPECT_LE(headers.right, 26 * C + 90) << "Name is the last header";
    Found mine = find(Yellow);
    ASSERT_GT(mine.count, 100);
    EXPECT_GE(mine.top, 2 * A) << "row 1 is the second row";
    EXPECT_LT(mine.bottom, 3 * A);
    EXPECT_LT(find(Yellow, 3 * A, H).count, 1) << "no \"Your score is\" line with an entry";
    // Each column of the first row, in white, against its edge.
    struct Column {
        int from, to;
        bool right;
        int edge;
    };
    const Column columns[] = {{0, 10 * C + 1, true, 10 * C},
                              {10 * C + 1, 19 * C + 1, true, 19 * C},
                              {19 * C + 1, 25 * C + 1, true, 25 * C},
                              {25 * C + 1, W, false, 26 * C}};
    for (const Column& col : columns) {
        int first = W, last = -1, count = 0;
        for (int y = A; y < 2 * A; y++)
            for (int x = col.from; x < col.to; x++)
                if (pixel(x, y) == White) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    count++;
                }
        ASSERT_GT(count, 20) << col.edge;
        if (col.right) {
            EXPECT_LE(last, col.edge) << col.edge;
            EXPECT_GE(last, col.edge - 8) << "within the last glyph's side bearing of " << col.edge;
        } else {
            EXPECT_GE(first, col.edge);
            EXPECT_LE(first, col.edge + 4);
        }
    }
}

// Without a place in the table the score is shown under it, its right edge
// at 19c on the twelfth line.
TEST_F(HighScores, AScoreWithoutAPlaceIsShownUnderTheTable) {
    stage.score = 500;
    firstFrame();
    frameAt(17, runHighScoreFrame);
    Found line = find(Yellow);
    ASSERT_GT(line.count, 100);
    EXPECT_GE(line.top, 11 * A);
    EXPECT_LE(line.right, 19 * C);
    EXPECT_GE(line.right, 19 * C - 4);
    EXPECT_EQ(find(Yellow, 0, 11 * A).count, 0) << "no row is new";
}

TEST_F(HighScores, TheStarsMoveBehindTheTable) {
    firstFrame();
    frameAt(17, runHighScoreFrame);
    std::vector<plat::ColorRef> before = picture();
    frameAt(500, runHighScoreFrame);
    EXPECT_FALSE(before == picture());
}

}  // namespace
