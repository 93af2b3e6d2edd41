// The ending: which segment shows at which moment, the brightness of its
// texts at their ticks, the cast group on show and the camera's turn around
// it, the hand-over after the first and the second play-through, and the
// entry work.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "game/stage_state.h"
#include "platform/window.h"
#include "screen_fixture.h"
#include "screen_setups.h"
#include "screens/ending.h"
#include "screens/frames.h"
#include "shared/text.h"
#include "sound/sound.h"

using namespace pelikor;
using namespace screens_test;

namespace {

constexpr const char* Face = "Times New Roman";

struct Text {
    int x, y;
    std::string text;
    plat::ColorRef colour;
    int height;
};

class Ending : public EndingScreen {
protected:
    // Frames at 60 per second up to `until` ms or until the ending hands
    // over; returns the moment of the last frame run.
    uint32_t runThrough(uint32_t until) {
        uint32_t ms = 0;
        for (int n = 0; screen.screenMode == ModeEnding && (ms = uint32_t(n * 1000 / 60)) <= until; n++)
            frameAt(ms, runEndingFrame);
        return ms;
    }
    // The window as these texts alone draw it on black.
    std::vector<plat::ColorRef> drawn(const std::vector<Text>& texts) {
        fillSurface(0);
        for (const Text& t : texts)
            drawAnchoredText(view.backBufferDC, t.x, t.y, nullptr, t.text.c_str(), t.colour, NoColour, Face, t.height);
        plat::bitBlt(windowDC, 0, 0, W, H, view.backBufferDC, 0, 0, plat::RopSrcCopy);
        return picture();
    }
    static std::vector<Text> castTexts(int g, uint32_t b) {
        const CastGroup& c = castGroups[g];
        return {{160, 42, c.title, 0xFFFFFF, 21},
                {480, 169, c.role, b * 0x010101, 21},
                {480, 211, c.name, b * 0x010101, 28}};
    }
    static std::vector<int> visibleEntries() {
        std::vector<int> out;
        for (int k = 1; k < SceneSize; k++)
            if (Scene[k].visible) out.push_back(k);
        return out;
    }
};

// Cases named by their moment.
template <class Case>
std::string atTime(const ::testing::TestParamInfo<Case>& c) {
    return "At" + std::to_string(c.param.ms) + "ms";
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; k++) out.push_back(k);
    return out;
}

// ---------------------------------------------------------------- segments

struct Shown {
    uint32_t ms;
    std::vector<int> entries;
};

class EndingSegments : public Ending, public ::testing::WithParamInterface<Shown> {};

// Each group from its first millisecond to its last; nothing before the
// first or from the presenter on.
TEST_P(EndingSegments, ShowTheGroupOfTheMoment) {
    const Shown s = GetParam();
    showAt(s.ms);
    EXPECT_EQ(visibleEntries(), s.entries) << s.ms << " ms";
    EXPECT_EQ(screen.screenMode, ModeEnding);
}

INSTANTIATE_TEST_SUITE_P(Times, EndingSegments,
                         ::testing::Values(Shown{0, {}}, Shown{7999, {}}, Shown{8000, {1}}, Shown{18999, {1}},
                                           Shown{19000, {2, 3, 4}}, Shown{29999, {2, 3, 4}}, Shown{30000, range(5, 13)},
                                           Shown{40999, range(5, 13)}, Shown{41000, {14}}, Shown{51999, {14}},
                                           Shown{52000, range(15, 21)}, Shown{62999, range(15, 21)}, Shown{63000, {}},
                                           Shown{69999, {}}),
                         atTime<Shown>);

TEST_F(Ending, ThePresenterHidesTheLastGroupShown) {
    showAt(62000);
    ASSERT_EQ(visibleEntries(), range(15, 21));
    frameAt(63000, runEndingFrame);
    EXPECT_EQ(visibleEntries(), std::vector<int>{});
}

// Groups follow one another frame by frame: the one before is hidden.
TEST_F(Ending, EachGroupReplacesTheOneBefore) {
    showAt(18000);
    frameAt(19500, runEndingFrame);
    EXPECT_EQ(visibleEntries(), (std::vector<int>{2, 3, 4}));
    frameAt(30500, runEndingFrame);
    EXPECT_EQ(visibleEntries(), range(5, 13));
}

TEST_F(Ending, EntriesLeftByStagePlayAreHidden) {
    for (int k = 0; k < SceneSize; k++) Scene[k].visible = 1;
    showAt(0);
    EXPECT_EQ(visibleEntries(), std::vector<int>{});
    frameAt(9000, runEndingFrame);
    EXPECT_EQ(visibleEntries(), std::vector<int>{1});
}

// ---------------------------------------------------------------- texts

struct Bright {
    uint32_t ms;
    uint32_t b;
};

class Congratulations : public Ending, public ::testing::WithParamInterface<Bright> {};

// Up over 2 s, held to 5 s, down to 7 s, dark to 8 s; yellow throughout.
TEST_P(Congratulations, RisesHoldsAndFades) {
    const Bright c = GetParam();
    showAt(c.ms);
    std::vector<plat::ColorRef> shown = picture();
    EXPECT_TRUE(shown == drawn({{320, 211, "CONGRATULATIONS!", c.b | c.b << 8, 42}})) << c.ms << " ms";
}

INSTANTIATE_TEST_SUITE_P(Times, Congratulations,
                         ::testing::Values(Bright{0, 0}, Bright{1000, 127}, Bright{1999, 254}, Bright{2000, 255},
                                           Bright{5000, 255}, Bright{6000, 127}, Bright{6999, 0}, Bright{7000, 0},
                                           Bright{7999, 0}),
                         atTime<Bright>);

class Credits : public Ending, public ::testing::WithParamInterface<Bright> {};

// In the first group's segment (from 8000 ms): dark for 3 s, up to 5 s,
// held to 8 s, down to 10 s. The title stays white all along. The cast is
// not drawn here, so the picture is the texts alone.
TEST_P(Credits, ComeUpAfterTheGroupHasTurnedIntoView) {
    const Bright c = GetParam();
    KvSetRenderStyle(0);
    showAt(c.ms);
    std::vector<plat::ColorRef> shown = picture();
    EXPECT_TRUE(shown == drawn(castTexts(0, c.b))) << c.ms << " ms";
}

INSTANTIATE_TEST_SUITE_P(Times, Credits,
                         ::testing::Values(Bright{8000, 0}, Bright{11000, 0}, Bright{12000, 127}, Bright{13000, 255},
                                           Bright{16000, 255}, Bright{17000, 127}, Bright{18000, 0}, Bright{18999, 0}),
                         atTime<Bright>);

// Every group under its own title, with its own credit, at the height of
// its credit (t = 6000).
TEST_F(Ending, EveryGroupHasItsTitleAndCredit) {
    KvSetRenderStyle(0);
    const char* titles[] = {"QUOLTAVENIRE", "DORVAMUTTIX", "GRAMOUVELIDOSTRAN", "HALDUNOVREKTA",
                            "WESTROLIMBADUNQUESHARA"};
    const char* roles[] = {"Game Designer", "Programmer", "Character Designer", "Music Composer", "Sound Designer"};
    frameAt(0, runEndingFrame);
    for (int g = 0; g < CastGroupCount; g++) {
        EXPECT_STREQ(castGroups[g].title, titles[g]);
        EXPECT_STREQ(castGroups[g].role, roles[g]);
        frameAt(8000 + 11000 * g + 6000, runEndingFrame);
        std::vector<plat::ColorRef> shown = picture();
        EXPECT_TRUE(shown == drawn(castTexts(g, 255))) << "group " << g;
    }
    // One name for the makers, another for the music.
    for (int g : {1, 2, 4}) EXPECT_STREQ(castGroups[g].name, castGroups[0].name);
    EXPECT_STRNE(castGroups[3].name, castGroups[0].name);
}

class Presenter : public Ending, public ::testing::WithParamInterface<Bright> {};

// From 63000 ms: up over 2 s, held below 5 s, then down until the end.
TEST_P(Presenter, RisesAndFades) {
    const Bright c = GetParam();
    showAt(c.ms);
    std::vector<plat::ColorRef> shown = picture();
    EXPECT_TRUE(shown ==
                drawn({{320, 169, "Presented by", c.b * 0x010101, 21}, {320, 211, "TESSALONDRI", c.b * 0x010101, 28}}))
        << c.ms << " ms";
}

INSTANTIATE_TEST_SUITE_P(Times, Presenter,
                         ::testing::Values(Bright{63000, 0}, Bright{64000, 127}, Bright{65000, 255}, Bright{67999, 255},
                                           Bright{68000, 255}, Bright{69000, 127}, Bright{69999, 0}),
                         atTime<Bright>);

TEST_F(Ending, TheCongratulationsAreYellowInTheMiddle) {
    showAt(3000);
    Found yellow = find(plat::rgb(255, 255, 0));
    ASSERT_GT(yellow.count, 0);
    EXPECT_NEAR((yellow.left + yellow.right) / 2.0, 320, 3);
    EXPECT_NEAR((yellow.top + yellow.bottom) / 2.0, 211, 8);
    // Only the text's own yellow, at its edges darker.
    for (plat::ColorRef c : picture()) {
        ASSERT_EQ(c >> 16, 0u) << std::hex << c;
        ASSERT_EQ(c & 0xFF, (c >> 8) & 0xFF) << std::hex << c;
    }
}

// ---------------------------------------------------------------- the cast

// The boss turns on the left half, its credit on the right: what the cast
// adds to the texts is centred near a quarter of the width, and the shift
// is taken back after the frame.
TEST_F(Ending, TheCastTurnsOnTheLeftHalf) {
    for (uint32_t ms : {8000u, 19000u + 4000, 30000u + 6000, 41000u + 2000, 52000u + 9000}) {
        KvSetRenderStyle(3);
        showAt(ms);
        std::vector<plat::ColorRef> withCast = picture();
        KvSetRenderStyle(0);
        frameAt(ms, runEndingFrame);
        std::vector<plat::ColorRef> texts = picture();
        long count = 0, sumX = 0;
        for (size_t i = 0; i < texts.size(); i++)
            if (withCast[i] != texts[i]) {
                count++;
                sumX += long(i % W);
            }
        ASSERT_GT(count, 2000) << ms << " ms";
        EXPECT_NEAR(double(sumX) / double(count), 160, 60) << ms << " ms";
        float dx = 1, dy = 1;
        KvGetScreenOffset(&dx, &dy);
        EXPECT_EQ(dx, 0.0f) << "no other screen inherits the shift";
        EXPECT_EQ(dy, 0.0f);
    }
}

// The shift is a whole quarter of the width, rounded toward zero.
TEST_F(Ending, TheTimelineShiftsTheCentreByAQuarterOfTheWidth) {
    const int width = view.viewWidth;
    for (int w : {640, 643}) {
        view.viewWidth = w;
        ending.endingElapsed = 9000;
        runEndingTimeline(9000);
        float dx = 0, dy = 1;
        KvGetScreenOffset(&dx, &dy);
        EXPECT_EQ(dx, -160.0f) << w;
        EXPECT_EQ(dy, 0.0f) << w;
    }
    view.viewWidth = width;
}

TEST_F(Ending, TheCastIsPlacedFacingTheCamera) {
    struct Place {
        int k;
        int model;
        float x, y, z;
    };
    // clang-format off
    const Place want[] = {
        {1, ModelPs1, 0, 0, 0},          {2, ModelKp1, 0, 0, 0},         {3, ModelKp2, 50, 100, 50},
        {4, ModelKp2, 50, -100, 50},     {5, ModelSk1a, 0, 0, 0},        {6, ModelSk2a, -130, -150, 0},
        {7, ModelSk2a, -130, 150, 0},    {8, ModelSk2a, -290, -150, 0},  {9, ModelSk2a, -290, 150, 0},
        {10, ModelSk2a, -450, -150, 0},  {11, ModelSk2a, -450, 150, 0},  {12, ModelSk2a, -477, -150, 0},
        {13, ModelSk2a, -477, 150, 0},   {14, ModelPj1, 0, 0, 0},        {15, ModelCa1, 0, 0, 0},
        {16, ModelCa2, 0, 260, 0},       {17, ModelCa3, 0, -260, 0},     {18, ModelCa4, 0, 480, 0},
        {19, ModelCa5, 0, -480, 0},      {20, ModelCa6, 200, 190, 140},  {21, ModelCa6, 200, -190, 140},
    };
    // clang-format on
    showAt(0);
    for (const Place& p : want) {
        const SceneObject& s = Scene[p.k];
        EXPECT_EQ(s.model, &models[p.model]) << p.k;
        EXPECT_EQ(s.lit, 1) << p.k;
        EXPECT_FLOAT_EQ(s.position.x, p.x) << p.k;
        EXPECT_FLOAT_EQ(s.position.y, p.y) << p.k;
        EXPECT_FLOAT_EQ(s.position.z, p.z) << p.k;
        EXPECT_EQ(s.angleZ, 2048) << p.k;
        EXPECT_EQ(s.angleY, 0) << p.k;
        EXPECT_EQ(s.angleX, 0) << p.k;
    }
    EXPECT_EQ(Scene[0].model, nullptr);
    EXPECT_FLOAT_EQ(Scene[0].position.x, -500);
    EXPECT_FLOAT_EQ(Scene[0].position.z, 200);
}

struct Orbit {
    uint32_t t;
    float x, y;
    int angleZ;
};

class CameraOrbit : public Ending, public ::testing::WithParamInterface<Orbit> {};

// One turn per group from 45 degrees, aimed at the centre: at a radius of
// 500 and a height of 200 it looks down by T(atan2(200, 500) x 2048 / pi).
TEST_P(CameraOrbit, CirclesTheGroupOncePerSegment) {
    const Orbit o = GetParam();
    for (int g : {0, 3}) {
        showAt(8000 + 11000 * g + o.t);
        const SceneObject& c = Scene[0];
        EXPECT_NEAR(c.position.x, o.x, 0.01) << g << " at " << o.t;
        EXPECT_NEAR(c.position.y, o.y, 0.01) << g << " at " << o.t;
        EXPECT_FLOAT_EQ(c.position.z, 200) << g;
        EXPECT_EQ(c.angleZ, o.angleZ) << g << " at " << o.t;
        EXPECT_EQ(c.angleY, -248) << g;
        EXPECT_EQ(c.angleX, 0) << g;
    }
}

constexpr float R = 353.55339f;  // 500 x cos 45 degrees
INSTANTIATE_TEST_SUITE_P(Times, CameraOrbit,
                         ::testing::Values(Orbit{0, -R, -R, 512}, Orbit{2750, R, -R, 1536}, Orbit{5500, R, R, -1536},
                                           Orbit{8250, -R, R, -512}),
                         [](const ::testing::TestParamInfo<Orbit>& o) {
                             return "At" + std::to_string(o.param.t) + "ms";
                         });

// ---------------------------------------------------------------- hand-over

TEST_F(Ending, TheFirstEndingStartsTheSecondPlayThroughAtSeventySeconds) {
    stage.score = 5000;
    stage.shipsLeft = 2;
    uint32_t last = runThrough(80000);
    EXPECT_GE(last, 70000u);
    EXPECT_LT(last, 70017u) << "the first frame of the end segment";
    EXPECT_EQ(screen.screenMode, ModeStageIntro);
    EXPECT_EQ(stage.loopIndex, 1) << "once";
    EXPECT_EQ(stage.stageIndex, 0);
    EXPECT_EQ(stage.score, 5000) << "no bonus yet";
    EXPECT_EQ(Scene[1].visible, 1) << "the stage is reset for play";
    // The end segment draws nothing: the ship set up for play has no faces
    // until the ship update gives it its own.
    for (plat::ColorRef pixel : picture()) ASSERT_EQ(pixel, 0u);
}

TEST_F(Ending, TheSecondEndingLeadsToTheClearBonus) {
    stage.loopIndex = 1;
    stage.score = 1000;
    stage.shipsLeft = 2;
    stage.bombCount[0] = 1;
    stage.bombCount[1] = 2;
    stage.bombCount[2] = 3;
    runThrough(80000);
    EXPECT_EQ(screen.screenMode, ModeClearBonus);
    EXPECT_EQ(screen.modeEntered, 0);
    EXPECT_EQ(stage.loopIndex, 2);
    EXPECT_EQ(stage.stageIndex, 0);
    EXPECT_EQ(stage.score, 1000 + 38000);
}

TEST_F(Ending, NoHandOverBeforeSeventySeconds) {
    showAt(69999);
    EXPECT_EQ(screen.screenMode, ModeEnding);
    EXPECT_EQ(stage.loopIndex, 0);
    frameAt(70000, runEndingFrame);
    EXPECT_EQ(screen.screenMode, ModeStageIntro);
    EXPECT_EQ(stage.loopIndex, 1);
}

// A stall past the end segment still moves on.
TEST_F(Ending, AFrameLatePastTheEndStillMovesOn) {
    showAt(30000);
    frameAt(75000, runEndingFrame);
    EXPECT_EQ(screen.screenMode, ModeStageIntro);
    EXPECT_EQ(stage.loopIndex, 1);
}

// ---------------------------------------------------------------- entry

TEST_F(Ending, EntryFlushesForCongAndPlaysTheOpeningTrackOnce) {
    options.soundEnabled = 1;
    options.waveMixEnabled = 1;
    options.bgmEnabled = 1;
    ASSERT_EQ(openWaveMix(), 1);
    enter(ModeEnding, 500);
    frameAt(800, runEndingFrame);
    EXPECT_EQ(screen.modeEntered, 1);
    EXPECT_EQ(screen.modeStartTick, T0 + 800) << "the ending's clock starts at its first frame";
    frameAt(900, runEndingFrame);
    frameAt(20000, runEndingFrame);
    EXPECT_EQ(linesWith(traced(), "sound"), std::vector<std::string>{"800 sound CONG flush=1"});
    auto music = linesWith(traced(), "music");
    ASSERT_FALSE(music.empty());
    EXPECT_NE(traced().find("open pelikor0.mid alias bgm"), std::string::npos);
    EXPECT_EQ(music.back(), "800 music \"play bgm from 5000 to 105000 notify\"");
    for (const std::string& line : music) EXPECT_EQ(line.substr(0, 4), "800 ") << line;
}

// Every cast group and the orbit together leave half the polygon list free.
TEST_F(Ending, TheFullestFrameLeavesHalfThePolygonListFree) {
    KvTakePolygonPeak();
    runThrough(75000);
    int peak = KvTakePolygonPeak();
    RecordProperty("polygons", peak);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, MaxPolygons / 2);
}

TEST_F(Ending, MusicOffPlaysNoTrack) {
    showAt(1000);
    EXPECT_TRUE(linesWith(traced(), "music").empty());
}

// The picture of a few moments as PNG files, to look at: set
// PELIKOR_ENDING_PICTURES to a folder. On the palette display, as the game
// shows it by default.
class EndingPictures : public Ending {
protected:
    EndingPictures() { display = plat::DisplayPalette; }
};

TEST_F(EndingPictures, WrittenWhenAsked) {
    const char* folder = std::getenv("PELIKOR_ENDING_PICTURES");
    if (!folder) GTEST_SKIP() << "PELIKOR_ENDING_PICTURES not set";
    const struct {
        uint32_t ms;
        const char* name;
    } moments[] = {
        {3000, "congratulations"}, {14000, "cast0"},    {25000, "cast1"}, {36000, "cast2"},
        {37500, "cast2b"},         {47000, "cast3"},    {58000, "cast4"}, {60000, "cast4b"},
        {65500, "presenter"},      {70000, "handover"},  // the last frame: black
    };
    frameAt(0, runEndingFrame);
    for (const auto& m : moments) {
        frameAt(m.ms, runEndingFrame);
        std::string path = std::string(folder) + "/ending-" + m.name + ".png";
        EXPECT_TRUE(plat::headless::writeWindowPng(path.c_str())) << path;
    }
}

}  // namespace
