// The stage intro: the name of each stage, growing from grey to white and
// drawn straight into the window only when its size changes, the two
// announcements, and the start of play after three seconds or on Enter.
#include <gtest/gtest.h>

#include "game/stage_state.h"
#include "screen_fixture.h"
#include "screen_setups.h"
#include "screens/frames.h"
#include "screens/stage_intro.h"
#include "shared/frame_timing.h"
#include "shared/text.h"
#include "sound/sound.h"

using namespace pelikor;
using namespace screens_test;

namespace {

class StageIntro : public StageIntroScreen {
protected:
    // Frames at 60 per second from the intro's start through `until` ms; a
    // frame held up by a blocking sound delays the next.
    void runThrough(uint32_t until) {
        for (int n = 0; n * 1000 / 60 <= int(until) && screen.screenMode == ModeStageIntro; n++)
            if (n == 0 || T0 + uint32_t(n * 1000 / 60) > plat::getTickCount())
                frameAt(uint32_t(n * 1000 / 60), runStageIntroFrame);
    }
};

struct NameCase {
    int loop, stage;
    const char* name;
};

class StageNames : public StageIntro, public ::testing::WithParamInterface<NameCase> {};

// At 1500 ms the name is grey 127 (T(1500 * 255 / 3000)) and 89 high
// (80 + T(1500 * 640 / 100000)), centred in the window on black.
TEST_P(StageNames, ShowsTheStagesNameCentredInGrey) {
    const NameCase c = GetParam();
    stage.loopIndex = c.loop;
    stage.stageIndex = c.stage;
    frameAt(0, runStageIntroFrame);
    frameAt(1500, runStageIntroFrame);
    EXPECT_EQ(stageIntro.lastIntroTextHeight, 89);
    std::vector<plat::ColorRef> shown = picture();
    plat::patBlt(windowDC, 0, 0, W, H, plat::RopBlackness);
    drawAnchoredText(windowDC, W / 2, H / 2, nullptr, c.name, 0x007F7F7F, 0, "Times New Roman", 89);
    EXPECT_TRUE(shown == picture()) << c.name;
    EXPECT_GT(find(0x007F7F7F).count, 100);
}

INSTANTIATE_TEST_SUITE_P(AllTen, StageNames,
                         ::testing::Values(NameCase{0, 0, "STAGE 1"}, NameCase{0, 1, "STAGE 2"},
                                           NameCase{0, 2, "STAGE 3"}, NameCase{0, 3, "STAGE 4"},
                                           NameCase{0, 4, "LAST STAGE"}, NameCase{1, 0, "STAGE 2-1"},
                                           NameCase{1, 1, "STAGE 2-2"}, NameCase{1, 2, "STAGE 2-3"},
                                           NameCase{1, 3, "STAGE 2-4"}, NameCase{1, 4, "LAST STAGE"}),
                         [](const ::testing::TestParamInfo<NameCase>& c) {
                             return "Loop" + std::to_string(c.param.loop) + "Stage" + std::to_string(c.param.stage);
                         });

// The entry blacks the window, whatever it showed.
TEST_F(StageIntro, StartsOnABlackWindow) {
    plat::patBlt(windowDC, 0, 0, W, H, plat::RopWhiteness);
    frameAt(0, runStageIntroFrame);
    EXPECT_EQ(lit().count, 0) << "the first name is drawn in black";
}

// With W = 640 the name starts 80 high and reaches 99 at 3000 ms, one step
// every 156.25 ms, and is drawn only in the frames where it grows: a mark
// put into the window survives every other frame.
TEST_F(StageIntro, GrowsFrom80To99AndDrawsOnlyWhenItGrows) {
    const plat::ColorRef mark = plat::rgb(255, 0, 0);
    int draws = 0, previous = -1;
    std::vector<int> heights;
    for (int n = 0; n * 1000 / 60 <= 3000; n++) {
        plat::setPixel(windowDC, W / 2, H / 2, mark);
        frameAt(uint32_t(n * 1000 / 60), runStageIntroFrame);
        bool drawn = pixel(W / 2, H / 2) != mark;
        EXPECT_EQ(drawn, stageIntro.lastIntroTextHeight != previous) << "frame " << n;
        draws += drawn;
        if (stageIntro.lastIntroTextHeight != previous) heights.push_back(stageIntro.lastIntroTextHeight);
        previous = stageIntro.lastIntroTextHeight;
    }
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.front(), 80);
    EXPECT_EQ(heights.back(), 99);
    EXPECT_EQ(draws, 20);
    for (size_t i = 1; i < heights.size(); i++) EXPECT_EQ(heights[i], heights[i - 1] + 1);
}

// Each larger name's black box covers the smaller one before it; what lies
// outside the box is left as it was.
TEST_F(StageIntro, DrawsOnAnOpaqueBlackBox) {
    frameAt(0, runStageIntroFrame);
    plat::patBlt(windowDC, 0, 0, W, H, plat::RopWhiteness);
    frameAt(3000, runStageIntroFrame);
    ASSERT_EQ(stageIntro.lastIntroTextHeight, 99);
    plat::Size box = drawAnchoredText(windowDC, 0, 0, nullptr, "STAGE 1", NoColour, NoColour, "Times New Roman", 99);
    int left = W / 2 - box.cx / 2, top = H / 2 - box.cy / 2;
    EXPECT_EQ(pixel(left, top), 0u);
    EXPECT_EQ(pixel(left + box.cx - 1, top + box.cy - 1), 0u);
    EXPECT_EQ(pixel(left - 1, top), 0x00FFFFFFu);
    EXPECT_EQ(pixel(left, top - 1), 0x00FFFFFFu);
    EXPECT_EQ(pixel(left + box.cx, top + box.cy - 1), 0x00FFFFFFu);
    EXPECT_EQ(pixel(left, top + box.cy), 0x00FFFFFFu);
    EXPECT_GT(find(0x00FFFFFF, top, top + box.cy).count, (W - box.cx) * box.cy) << "the name itself is white now";
}

// The height is kept from one intro to the next: an intro that starts at
// the size the last one ended on leaves its first frame's name undrawn.
// A window size the engine could make no surface for: the name, sized for
// that window, is not drawn into the picture of the old size.
TEST_F(StageIntro, WithoutASurfaceForTheWindowNoNameIsDrawn) {
    plat::Dc* surface = view.backBufferDC;
    view.backBufferDC = nullptr;
    frameAt(0, runStageIntroFrame);
    frameAt(1500, runStageIntroFrame);
    view.backBufferDC = surface;
    EXPECT_EQ(find(0x00000000).count, W * H) << "the window stays black";
    frameAt(1600, runStageIntroFrame);
    EXPECT_LT(find(0x00000000).count, W * H) << "with a surface again the name comes back";
}

TEST_F(StageIntro, TheLastHeightCarriesOverToTheNextIntro) {
    stageIntro.lastIntroTextHeight = 80;
    plat::setPixel(windowDC, W / 2, H / 2, plat::rgb(255, 0, 0));
    frameAt(0, runStageIntroFrame);
    EXPECT_EQ(lit().count, 0) << "blacked by the entry";
    plat::setPixel(windowDC, W / 2, H / 2, plat::rgb(255, 0, 0));
    frameAt(100, runStageIntroFrame);
    EXPECT_EQ(pixel(W / 2, H / 2), plat::rgb(255, 0, 0)) << "still 80 high: nothing drawn";
}

TEST_F(StageIntro, PlayBeginsAfterThreeSeconds) {
    stage.stageStartTick = T0 - 100;
    frameAt(0, runStageIntroFrame);
    frameAt(3000, runStageIntroFrame);
    EXPECT_EQ(screen.screenMode, ModeStageIntro) << "3000 ms is not yet past";
    frameTiming.frameCount = 5;
    frameAt(3001, runStageIntroFrame);
    EXPECT_EQ(screen.screenMode, ModePlaying);
    EXPECT_EQ(stage.stageStartTick, T0 - 100 + 3001) << "the stage clock skips the intro";
    EXPECT_EQ(frameTiming.frameCount, 0u) << "frame timing starts afresh";
    EXPECT_EQ(frameTiming.lastFrameTick, T0 + 3001);
}

struct Announcement {
    int stage;
    bool waveMix;
    std::vector<std::string> sounds;
};

class Announcements : public StageIntro, public ::testing::WithParamInterface<Announcement> {};

// STAGE at the first frame past 1200 ms, then the number at the first past
// 1700 ms; the last stage says LASTSTG alone.
TEST_P(Announcements, NameTheStage) {
    const Announcement a = GetParam();
    options.soundEnabled = 1;
    options.waveMixEnabled = a.waveMix;
    ASSERT_EQ(a.waveMix ? openWaveMix() : loadSoundResources(), 1);
    stage.stageIndex = a.stage;
    stage.loopIndex = 1;
    runThrough(3100);
    EXPECT_EQ(linesWith(traced(), "sound"), a.sounds);
    EXPECT_EQ(screen.screenMode, ModePlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, Announcements,
    ::testing::Values(Announcement{0, true, {"1216 sound STAGE flush=1", "1716 sound ONE flush=0"}},
                      Announcement{1, true, {"1216 sound STAGE flush=1", "1716 sound TWO flush=0"}},
                      Announcement{2, true, {"1216 sound STAGE flush=1", "1716 sound THREE flush=0"}},
                      Announcement{3, true, {"1216 sound STAGE flush=1", "1716 sound FOUR flush=0"}},
                      Announcement{4, true, {"1216 sound LASTSTG flush=1"}},
                      // Without the mixer STAGE plays to its end inside its frame.
                      Announcement{0, false, {"1216 sound STAGE flush=1", "1716 sound ONE flush=0"}}),
    [](const ::testing::TestParamInfo<Announcement>& a) {
        return "Stage" + std::to_string(a.param.stage) + (a.param.waveMix ? "Mixer" : "NoMixer");
    });

TEST_F(StageIntro, WithoutTheMixerTheStageSoundHoldsItsFrame) {
    options.soundEnabled = 1;
    options.waveMixEnabled = 0;
    ASSERT_EQ(loadSoundResources(), 1);
    frameAt(0, runStageIntroFrame);
    frameAt(1216, runStageIntroFrame);
    EXPECT_NEAR(double(plat::getTickCount() - (T0 + 1216)), 299.0, 5.0) << "STAGE's length";
}

TEST_F(StageIntro, SoundOffStaysSilentAndStillEnds) {
    runThrough(3100);
    EXPECT_EQ(linesWith(traced(), "sound").size(), 0u);
    EXPECT_EQ(screen.screenMode, ModePlaying);
}

TEST_F(StageIntro, PlaysTheStageTrackOnEntry) {
    options.bgmEnabled = 1;
    frameAt(0, runStageIntroFrame);
    frameAt(50, runStageIntroFrame);
    auto music = linesWith(traced(), "music");
    ASSERT_EQ(music.size(), 1u) << traced();
    EXPECT_EQ(music[0].substr(0, 2), "0 ");
    EXPECT_NE(music[0].find("play bgm from"), std::string::npos);
}

}  // namespace
