// The title screen: the logo's place and size, the subtitle and credit
// sliding in, the blinking prompt, the music, and no timeout.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "screens/frames.h"
#include "screens/title_logo.h"
#include "shared/text.h"

using namespace pelikor;
using namespace screens_test;

namespace {

constexpr plat::ColorRef Subtitle = 0x0080FF00, CreditShadow = 0x00FF008C, White = 0x00FFFFFF, Yellow = 0x0000FFFF;

class Title : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        enter(ModeTitle);
    }
    // The first frame at T0, then the frame at T0 + ms.
    void showAt(uint32_t ms) {
        frameAt(0, runTitleFrame);
        if (ms) frameAt(ms, runTitleFrame);
    }
};

class TitleLogo : public Title, public ::testing::WithParamInterface<plat::DisplayKind> {
protected:
    TitleLogo() { display = GetParam(); }
};

// At 640 wide the logo is 477 x 107 at (81, 158): every pixel of that box
// is the bitmap's pixel repeated to size, and nothing else is lit. In the
// first frame the subtitle and the credit are still outside the picture.
TEST_P(TitleLogo, IsStretchedTo477By107InTheMiddle) {
    showAt(0);
    const plat::BitmapDesc* logo = plat::describeBitmap(titleLogo.titleLogoBitmap);
    ASSERT_EQ(logo->width, 472);
    ASSERT_EQ(logo->height, 106);
    const int lw = 477, lh = 107, x0 = (W - lw) / 2, y0 = (H - lh) / 2;
    ASSERT_EQ(x0, 81);
    ASSERT_EQ(y0, 158);
    int wrong = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            plat::ColorRef want = 0;
            if (x >= x0 && x < x0 + lw && y >= y0 && y < y0 + lh) {
                int sx = (x - x0) * 472 / lw, sy = (y - y0) * 106 / lh;
                int row = logo->topDown ? sy : logo->height - 1 - sy;
                const plat::RgbQuad& q = logo->colours[logo->pixels[size_t(row) * logo->stride + sx]];
                want = plat::rgb(q.red, q.green, q.blue);
            }
            if (pixel(x, y) != want && wrong++ < 5) ADD_FAILURE() << "at " << x << "," << y;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, TitleLogo, ::testing::Values(plat::DisplayPalette, plat::DisplayTrueColor),
                         [](const ::testing::TestParamInfo<plat::DisplayKind>& d) {
                             return d.param == plat::DisplayPalette ? "Palette" : "TrueColor";
                         });

// The logo is drawn over the black fill of the whole surface, also over a
// surface that held something else.
TEST_F(Title, StartsFromABlackSurface) {
    fillSurface(plat::rgb(200, 0, 0));
    showAt(0);
    EXPECT_EQ(find(plat::rgb(200, 0, 0)).count, 0);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(W - 1, H - 1), 0u);
}

// With the logo's stretch kept, the clear leaves out the logo's place,
// which the kept copy covers whole: whatever was painted over the surface
// in between, the logo's place included, the next frame is the same.
TEST_F(Title, AFrameOverAPaintedSurfaceIsTheFrameOfBefore) {
    showAt(2000);
    const std::vector<plat::ColorRef> before = picture();
    for (plat::ColorRef over : {plat::rgb(200, 0, 0), plat::rgb(255, 255, 255)}) {
        fillSurface(over);
        frameAt(2000, runTitleFrame);
        EXPECT_TRUE(picture() == before) << over;
    }
}

// The subtitle starts 0.8 of the width to the left and travels 512 pixels
// in the first second: halfway it is 256 short of its place, and between
// 950 ms (x = T(32 - 25.6) = 6) and its place at 32 it moves 26 pixels. Its
// top is H * 4 / 13 = 130.
TEST_F(Title, SubtitleSlidesInFromTheLeftAndStopsAtOneTwentieth) {
    showAt(0);
    EXPECT_EQ(find(Subtitle).count, 0) << "the first frame has it 512 pixels left of its place";
    frameAt(500, runTitleFrame);
    Found halfway = find(Subtitle);
    frameAt(950, runTitleFrame);
    Found early = find(Subtitle);
    frameAt(1000, runTitleFrame);
    Found placed = find(Subtitle);
    ASSERT_GT(early.count, 0);
    ASSERT_GT(placed.count, 0);
    EXPECT_EQ(placed.left - early.left, 26);
    ASSERT_GT(halfway.count, 0);
    EXPECT_EQ(placed.right - halfway.right, 256);
    EXPECT_GE(placed.left, 32);
    EXPECT_LE(placed.left, 32 + 4) << "the first glyph's own side bearing";
    EXPECT_GE(placed.top, 130);
    EXPECT_LT(placed.bottom, 130 + H / 13);
    frameAt(60000, runTitleFrame);
    EXPECT_EQ(find(Subtitle).left, placed.left) << "it stays";
}

// The credit line's bottom-right corner arrives at (W - W / 20, H - H / 13)
// = (608, 391) from the right; its shadow lies two pixels right and down.
TEST_F(Title, CreditSlidesInFromTheRightWithItsShadow) {
    showAt(0);
    EXPECT_EQ(find(White).count, find(White, 158, 265).count) << "only the logo is white";
    frameAt(990, runTitleFrame);
    Found early = find(White, 330, H);
    frameAt(1000, runTitleFrame);
    Found placed = find(White, 330, H);
    Found shadow = find(CreditShadow, 330, H);
    ASSERT_GT(placed.count, 0);
    EXPECT_EQ(early.right - placed.right, 6) << "10 ms before the end: 10 * 640 / 1000 = 6";
    EXPECT_LE(placed.right, 607);
    EXPECT_GE(placed.right, 600);
    EXPECT_LE(placed.bottom, 390);
    EXPECT_GE(placed.bottom, 380);
    ASSERT_GT(shadow.count, 0);
    EXPECT_EQ(shadow.right, placed.right + 2);
    EXPECT_EQ(shadow.bottom, placed.bottom + 2);
}

// "Press ENTER KEY to START!" is first shown at 1400 ms (e / 700 is odd
// from 700 to 1399), then 700 ms on and 700 ms off, centred on (320, 317).
TEST_F(Title, PromptBlinksFrom1400Milliseconds) {
    struct Case {
        uint32_t ms;
        bool shown;
    };
    const Case cases[] = {{0, false},   {699, false},  {700, false},  {1000, false}, {1399, false},
                          {1400, true}, {2099, true},  {2100, false}, {2799, false}, {2800, true},
                          {3499, true}, {3500, false}, {14000, true}, {14700, false}};
    showAt(0);
    for (const Case& c : cases) {
        frameAt(c.ms, runTitleFrame);
        Found prompt = find(Yellow);
        EXPECT_EQ(prompt.count > 0, c.shown) << c.ms << " ms";
        if (prompt.count) {
            EXPECT_NEAR((prompt.left + prompt.right) / 2.0, 320, 3) << c.ms;
            EXPECT_NEAR((prompt.top + prompt.bottom) / 2.0, 317, 8) << c.ms;
            EXPECT_LT(prompt.bottom - prompt.top, W / 20) << "height W / 20";
        }
    }
}

TEST_F(Title, PlaysTheTitleTrackOnceOnEntryWhenMusicIsOn) {
    options.bgmEnabled = 1;
    showAt(0);
    frameAt(20, runTitleFrame);
    frameAt(5000, runTitleFrame);
    auto music = linesWith(traced(), "music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "0 music \"play bgm from 5000 to 157000 notify\"");
    EXPECT_NE(traced().find("open pelikor1.mid alias bgm"), std::string::npos);
    for (const std::string& line : music) EXPECT_EQ(line.substr(0, 2), "0 ") << line;
}

TEST_F(Title, MusicOffPlaysNothing) {
    showAt(0);
    frameAt(3000, runTitleFrame);
    EXPECT_EQ(traced(), "");
}

TEST_F(Title, WaitsForEverWithoutACommand) {
    showAt(0);
    frameAt(3600000, runTitleFrame);
    EXPECT_EQ(screen.screenMode, ModeTitle);
    EXPECT_GT(find(Subtitle).count, 0);
}

}  // namespace
