// The clear bonus: the lines appear one a second with the amounts for the
// ships and bombs left, the final score, the fade from 6 s, and the hand
// over to the high-score screen after 7 s.
#include <gtest/gtest.h>

#include "game/stage_state.h"
#include "screen_fixture.h"
#include "screen_setups.h"
#include "screens/frames.h"
#include "shared/text.h"

using namespace pelikor;
using namespace screens_test;

namespace {

constexpr const char* Face = "Times New Roman";

struct Line {
    int x, y;
    const char* anchor;
    std::string text;
    plat::ColorRef colour;
    int height;
};

class ClearBonus : public ClearBonusScreen {
protected:
    // The window as the given lines alone draw it on black.
    std::vector<plat::ColorRef> drawn(const std::vector<Line>& lines) {
        fillSurface(0);
        for (const Line& l : lines)
            drawAnchoredText(view.backBufferDC, l.x, l.y, l.anchor, l.text.c_str(), l.colour, NoColour, Face, l.height);
        plat::bitBlt(windowDC, 0, 0, W, H, view.backBufferDC, 0, 0, plat::RopSrcCopy);
        return picture();
    }
    // Every line at brightness v, up to the line that count says.
    std::vector<Line> lines(uint32_t v, int count, const std::string& ships = "30000",
                            const std::string& bombs = "24000") {
        plat::ColorRef grey = v * 0x010101;
        // clang-format off
        std::vector<Line> all = {
            {320, 105, nullptr, "CLEAR BONUS!", v | v << 8, 42},
            {320, 169, nullptr, "PELIKOR x 10000 pts. = " + ships + " pts.", grey, 28},
            {320, 211, nullptr, "BOM x 3000 pts. = " + bombs + " pts.", grey, 28},
            {320, 296, "r", "Your score is", v << 8 | (v / 2) << 16, 28},
            {320, 338, nullptr, "123456", grey, 70},
        };
        // clang-format on
        all.resize(size_t(count));
        return all;
    }
};

struct Moment {
    uint32_t ms;
    uint32_t brightness;
    int lines;
};

class ClearBonusMoments : public ClearBonus, public ::testing::WithParamInterface<Moment> {};

// 3 ships and bombs 2, 1 and 5 show 30000 and 24000; at 6500 ms the texts
// are at 128 (255 - 127).
TEST_P(ClearBonusMoments, ShowTheLinesReachedAtTheirBrightness) {
    const Moment m = GetParam();
    frameAt(0, runClearBonusFrame);
    frameAt(m.ms, runClearBonusFrame);
    std::vector<plat::ColorRef> shown = picture();
    EXPECT_TRUE(shown == drawn(lines(m.brightness, m.lines))) << m.ms << " ms";
    EXPECT_EQ(screen.screenMode, ModeClearBonus);
}

INSTANTIATE_TEST_SUITE_P(Times, ClearBonusMoments,
                         ::testing::Values(Moment{0, 255, 1}, Moment{1000, 255, 1}, Moment{1001, 255, 2},
                                           Moment{2000, 255, 2}, Moment{2001, 255, 3}, Moment{3000, 255, 3},
                                           Moment{3001, 255, 5}, Moment{5999, 255, 5}, Moment{6000, 255, 5},
                                           Moment{6500, 128, 5}, Moment{6999, 1, 5}, Moment{7000, 0, 5}),
                         [](const ::testing::TestParamInfo<Moment>& m) {
                             return "At" + std::to_string(m.param.ms) + "ms";
                         });

TEST_F(ClearBonus, NoShipsLeftShowsZero) {
    stage.shipsLeft = 0;
    stage.bombCount[0] = stage.bombCount[1] = stage.bombCount[2] = 0;
    frameAt(0, runClearBonusFrame);
    frameAt(4000, runClearBonusFrame);
    std::vector<plat::ColorRef> shown = picture();
    EXPECT_TRUE(shown == drawn(lines(255, 5, "0", "0")));
}

// The frame past 7000 ms is still drawn, black on black, before the mode
// changes; the high-score screen then starts afresh.
TEST_F(ClearBonus, AfterSevenSecondsGoesToTheHighScoresThroughABlackFrame) {
    frameAt(0, runClearBonusFrame);
    frameAt(3500, runClearBonusFrame);
    ASSERT_GT(lit().count, 0);
    frameAt(7001, runClearBonusFrame);
    EXPECT_EQ(lit().count, 0);
    EXPECT_EQ(screen.screenMode, ModeHighScore);
    EXPECT_EQ(screen.modeEntered, 0);
}

}  // namespace
