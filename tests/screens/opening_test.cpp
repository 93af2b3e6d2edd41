// The opening: which phase runs at which moment, the one-time steps, the
// colours and vertices the film rewrites, the background it chooses, and
// the frames it composes (overlay, logo, hand-over to the title).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/models.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "platform/draw_testing.h"
#include "platform/headless/headless.h"
#include "screens/frames.h"
#include "screens/opening.h"
#include "screens/title_logo.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/screen_mode.h"
#include "shared/view.h"
#include "support/reset.h"
#include "support/view_window.h"

using namespace pelikor;

namespace {

// Every opening starts as the program does: the film not yet set up, the
// models as stored. The models the film rewrites are put back afterwards.
class OpeningTimeline : public ::testing::Test {
protected:
    // ASkippedOneTimeStepIsDoneLaterOrNever also calls this in mid-test to start the film afresh,
    // so it must put back everything a film run changes.
    void SetUp() override {
        testing_support::resetEveryLayer();
        // The film reads the engine's sine tables.
        KvInit(0);
        // The film's end switches the mode to ModeTitle and clears modeEntered. Both start from
        // other values here, so the ending tests can see the change.
        screen.screenMode = ModeOpening;
        screen.modeEntered = 1;
    }
    void TearDown() override { testing_support::resetEveryLayer(); }
    // Returns a copy, so it has to be called again after each step of the film. Model 59 is the
    // one the set-up gives to entry 20.
    static ModelColor catapultColour() { return models[59].materials[0].color; }
};

TEST_F(OpeningTimeline, TheSetUpPlacesTheHangar) {
    // Entry 90 has no place in the film's set-up, so marking it visible beforehand shows that the
    // set-up clears the list and doesn't just fill its own entries.
    Scene[90].visible = 1;
    runOpeningTimeline(0);
    // The ready flags count the other way from their names: 1 means the one-time step is still to
    // be done, 0 that it has run.
    EXPECT_EQ(opening.openingSceneReady, 0);
    EXPECT_EQ(Scene[90].visible, 0) << "every entry starts hidden";
    // k is the index in Scene, and model -1 stands for a null model pointer, as the camera in
    // entry 0 has. Angles are in 4096ths of a turn, so 2048 is half a turn and 1024 a quarter.
    struct Entry {
        int k;
        int visible;
        int model;
        float x, y, z;
        int az, ay;
    };
    // clang-format off
    const Entry want[] = {
        {0, 1, -1, 200, 110, 40, 2048, 0},     {1, 1, 55, 0, 0, 0, 0, 0},          {9, 1, 55, 4800, 0, 0, 0, 0},
        {10, 1, 56, -600, 0, 0, 2048, 0},      {11, 1, 57, -680, -150, 0, 2048, 0}, {12, 1, 57, -600, -150, 0, 2048, 0},
        {14, 0, 0, -680, -300, 120, 0, 1024},  {16, 0, 0, -520, -300, 120, 0, 1024}, {19, 0, 58, -490, -300, 0, 0, 0},
        {20, 0, 59, -720, 0, -70, 0, 0},       {25, 1, 55, -2400, 0, 0, 0, 0},     {26, 0, 61, 5100, 0, -400, 0, 0},
        {27, 0, 62, 7000, 1100, -400, 512, 0}, {32, 0, 62, 5000, -1100, -400, 3584, 0},
    };
    // clang-format on
    for (const Entry& e : want) {
        const SceneObject& s = Scene[e.k];
        EXPECT_EQ(s.visible, e.visible) << e.k;
        EXPECT_EQ(s.lit, 1) << e.k;
        EXPECT_EQ(s.model, e.model < 0 ? nullptr : &models[e.model]) << e.k;
        EXPECT_FLOAT_EQ(s.position.y, e.y) << e.k;
        EXPECT_FLOAT_EQ(s.position.z, e.z) << e.k;
        EXPECT_EQ(s.angleZ, e.az) << e.k;
        EXPECT_EQ(s.angleY, e.ay) << e.k;
        if (e.k != 13) {
            EXPECT_FLOAT_EQ(s.position.x, e.x) << e.k;
        }
    }
}

TEST_F(OpeningTimeline, AtABoundaryTheLaterPhaseRuns) {
    // Phase 1 lasts 750 ms, so 749 is its last millisecond and 750 already belongs to phase 2.
    runOpeningTimeline(749);
    EXPECT_EQ(Scene[13].visible, 1);
    EXPECT_NEAR(Scene[13].position.x, -450, 0.1f) << "phase 1 all but done";
    float lastX = Scene[13].position.x;
    runOpeningTimeline(750);
    EXPECT_EQ(Scene[13].visible, 0) << "phase 2 has begun";
    EXPECT_FLOAT_EQ(Scene[13].position.x, lastX) << "and phase 1 did not run again";
    EXPECT_FLOAT_EQ(Scene[16].position.y, -300);
    // 98850 is the length of the whole film: phases 1 to 41 end at 97850 and phase 42 lasts 1000
    // ms.
    EXPECT_FLOAT_EQ(opening.phaseStart, 98850) << "the clock is left at the last phase tested";
    // Phase 2 runs from 750 to 3000, so 1875 is its middle: a rise from -300 to 0 has then reached
    // -150.
    runOpeningTimeline(1875);
    EXPECT_FLOAT_EQ(Scene[16].position.y, -150);
    EXPECT_FLOAT_EQ(Scene[19].position.y, -150);
    EXPECT_EQ(Scene[19].visible, 1);
}

TEST_F(OpeningTimeline, TheLaunchSwingTurnsTheFighterDownAndShowsItLate) {
    // Phase 3 starts at 3000 and lasts 2250 ms. The fighter moves on a circle of radius 100 about
    // x -520, z 20, from angle 1024 (straight above the centre) towards 0, while the carriage
    // turns down from 4096 by the same amount. The fighter shows after three quarters of the
    // phase, 1687.5 ms, hence the cases at 1687 and 1688.
    struct Case {
        uint32_t at;
        int angle;
        float x, z;
        int carriage;
        int visible;
    };
    // clang-format off
    const Case cases[] = {
        {3000, 1024, -520, 120, 4096, 0},
        {3000 + 1125, 512, -520 + 100 * cosOf(512), 20 + 100 * sinOf(512), 3584, 0},
        // Truncated: 1024 - 1024 * 1687 / 2250 = 256.2, 4096 - ... = 3328.2.
        {3000 + 1687, 256, -520 + 100 * cosOf(256), 20 + 100 * sinOf(256), 3328, 0},
        {3000 + 1688, 255, -520 + 100 * cosOf(255), 20 + 100 * sinOf(255), 3327, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        runOpeningTimeline(c.at);
        EXPECT_EQ(Scene[16].angleY, c.angle) << c.at;
        EXPECT_FLOAT_EQ(Scene[16].position.x, c.x) << c.at;
        EXPECT_FLOAT_EQ(Scene[16].position.z, c.z) << c.at;
        EXPECT_EQ(Scene[19].angleY, c.carriage) << c.at;
        EXPECT_EQ(Scene[16].visible, c.visible) << c.at;
    }
}

TEST_F(OpeningTimeline, TheCatapultTurnsRedAndBack) {
    // The catapult reddens in phase 5, from 6750 to 8250, and goes back in phase 6, which ends at
    // 9000. 6749 is the last moment before the film writes the colour.
    runOpeningTimeline(6749);
    EXPECT_EQ(catapultColour().red, 147);
    EXPECT_EQ(catapultColour().green, 198) << "as stored until the first red up";
    EXPECT_EQ(catapultColour().blue, 227);
    runOpeningTimeline(6750);
    EXPECT_EQ(catapultColour().red, 147);
    EXPECT_EQ(catapultColour().green, 227);
    EXPECT_EQ(catapultColour().blue, 198);
    // Halfway through the reddening: red 147 + 108 / 2 = 201, green 227 / 2 = 113.5, cut to 113,
    // and blue 198 / 2 = 99.
    runOpeningTimeline(7500);
    EXPECT_EQ(catapultColour().red, 201);
    EXPECT_EQ(catapultColour().green, 113);
    EXPECT_EQ(catapultColour().blue, 99);
    runOpeningTimeline(8250);
    EXPECT_EQ(catapultColour().red, 255);
    EXPECT_EQ(catapultColour().green, 0);
    EXPECT_EQ(catapultColour().blue, 0);
    // The last millisecond of phase 6, f = 749 / 750. Green is 227 * f = 226.7, cut to 226, and
    // since no call lands on f = 1 that value is what stays.
    runOpeningTimeline(8999);
    EXPECT_EQ(catapultColour().red, 147);
    EXPECT_EQ(catapultColour().green, 226);
    runOpeningTimeline(9500);
    EXPECT_EQ(catapultColour().green, 226) << "kept through the next phase";
}

TEST_F(OpeningTimeline, TheTubeLightsPulseEveryThreeSeconds) {
    struct Case {
        uint32_t at;
        int red;
    };
    // Red climbs from 127 to 255 in 1500 ms and falls back in the next 1500. At 750 it is 127 + 64
    // = 191, and at 1499 it is 254.9, cut to 254.
    const Case cases[] = {{0, 127}, {750, 191}, {1499, 254}, {1500, 255}, {2250, 191}, {3000, 127}, {3750, 191}};
    for (const Case& c : cases) {
        runOpeningTimeline(c.at);
        EXPECT_EQ(models[55].materials[2].color.red, c.red) << c.at;
    }
    // Once entry 1 is no tube segment the red stays.
    runOpeningTimeline(84000);
    // The pulse stays within 127 to 255, so a 1 would not survive a write by the film. By 84000
    // the squadron has taken entry 1 over from the tube.
    models[55].materials[2].color.red = 1;
    runOpeningTimeline(84750);
    EXPECT_EQ(models[55].materials[2].color.red, 1);
}

TEST_F(OpeningTimeline, ASkippedOneTimeStepIsDoneLaterOrNever) {
    // 34000 lies in phase 21 and 37000 in phase 23. Phase 22, from 34750 to 36750, is the one that
    // sets up the stars and pylons, and here no call falls inside it.
    runOpeningTimeline(34000);
    runOpeningTimeline(37000);  // phase 22 skipped entirely
    // Still 1, so the star step is pending, not lost: a later call inside phase 22 would do it.
    EXPECT_EQ(opening.openingStarsReady, 1);
    EXPECT_EQ(Scene[50].visible, 0) << "no stars";
    EXPECT_EQ(Scene[27].visible, 0) << "no pylons";
    EXPECT_EQ(Scene[14].visible, 1);

    SetUp();
    runOpeningTimeline(34000);
    runOpeningTimeline(36000);  // the first frame inside phase 22
    EXPECT_EQ(opening.openingStarsReady, 0);
    for (int k = 50; k <= 79; k++) {
        EXPECT_EQ(Scene[k].visible, 1) << k;
        EXPECT_EQ(Scene[k].model, &models[64]) << k;
    }
    for (int k = 27; k <= 32; k++) EXPECT_EQ(Scene[k].visible, 1) << k;
    // The turn is counted in calls, not in milliseconds, so the angles are remembered here and
    // compared after exactly one more call.
    int az = Scene[50].angleZ, ay = Scene[50].angleY, ax = Scene[50].angleX;
    runOpeningTimeline(36010);
    EXPECT_EQ(Scene[50].angleZ, az + 10) << "every call turns the stars";
    EXPECT_EQ(Scene[50].angleY, ay + 20);
    EXPECT_EQ(Scene[50].angleX, ax + 5);
}

TEST_F(OpeningTimeline, StarsAreDrawnFromTheGeneratorInOrder) {
    runOpeningTimeline(34000);
    // The qualified name picks the program's own generator, which the film draws from, and not the
    // C library's function of the same name.
    pelikor::srand(77);
    runOpeningTimeline(34750);
    // The same draws by hand: x, y, z, then the three angles, entry by entry.
    pelikor::srand(77);
    // Entry 50 is the first star and takes the first six draws: 0 to 2 give its position, 3 to 5
    // its angles. An added or reordered draw in the film would break the match.
    int first[6];
    for (int& v : first) v = pelikor::rand();
    // The draw is cut to 0 to 255. The 10 added here, and the 20 and 5 below, are the turn that
    // the same call already makes after placing the star.
    EXPECT_EQ(Scene[50].angleZ, first[3] % 256 + 10);
    EXPECT_EQ(Scene[50].angleY, first[4] % 256 + 20);
    EXPECT_EQ(Scene[50].angleX, first[5] % 256 + 5);
}

TEST_F(OpeningTimeline, StarsStayAroundTheCamera) {
    runOpeningTimeline(36000);
    // Read after the run, because the stars are kept around the place the camera has in that same
    // call.
    const Vec3 c = Scene[0].position;
    for (int k = 50; k <= 79; k++) {
        const Vec3& p = Scene[k].position;
        // With angleZ 0 the star box isn't centred on the camera in x but reaches from the camera
        // to 4000 ahead. The second half of the test checks that case.
        if (Scene[0].angleZ != 0) {
            EXPECT_GE(p.x, c.x - 2000) << k;
            EXPECT_LE(p.x, c.x + 2000) << k;
        }
        EXPECT_GE(p.y, c.y - 2000) << k;
        EXPECT_LE(p.y, c.y + 2000) << k;
        EXPECT_GE(p.z, c.z - 2000) << k;
        EXPECT_LE(p.z, c.z + 2000) << k;
    }
    // A camera looking along +x keeps them ahead of it.
    runOpeningTimeline(60000);
    // The range below holds only for a camera with angleZ 0, so the test stops here if the phase
    // no longer gives one.
    ASSERT_EQ(Scene[0].angleZ, 0);
    for (int k = 50; k <= 79; k++) {
        EXPECT_GE(Scene[k].position.x, Scene[0].position.x) << k;
        EXPECT_LE(Scene[k].position.x, Scene[0].position.x + 4000) << k;
    }
}

TEST_F(OpeningTimeline, StreaksShareOneModelAndShrinkToPoints) {
    // 70000 lies in phase 33. The 30 streaks in entries 15 to 44 point at one model, so rewriting
    // its four vertices changes the length of all of them at once.
    runOpeningTimeline(70000);
    EXPECT_EQ(Scene[50].visible, 0);
    for (int k = 15; k <= 44; k++) EXPECT_EQ(Scene[k].model, &models[63]) << k;
    const float want[] = {1500, 1500, -1500, -1500};
    for (int v = 0; v < 4; v++) EXPECT_FLOAT_EQ(models[63].vertices[v].x, want[v]) << v;
    // Phase 36 starts at 78850 and lasts 5000 ms, so this is f = 0.5 and the half-length of 1500
    // has shrunk to 750.
    runOpeningTimeline(78850 + 2500);
    EXPECT_EQ(Scene[14].visible, 0) << "the view from the cockpit";
    EXPECT_FLOAT_EQ(models[63].vertices[0].x, 750);
    EXPECT_FLOAT_EQ(models[63].vertices[3].x, -750);
    EXPECT_FLOAT_EQ(Scene[14].position.x, 20000 - 20000 * 0.0625f) << "(f - 1)^4 at f = 0.5";
    EXPECT_EQ(opening.cockpitPanel, 1);
}

TEST_F(OpeningTimeline, TheSquadronFormsAndTheCameraDodges) {
    runOpeningTimeline(70000);
    // The streak positions are copied now because phase 37 hides these entries and hands their
    // places to the stars.
    std::vector<Vec3> streaks;
    for (int k = 15; k <= 44; k++) streaks.push_back(Scene[k].position);
    runOpeningTimeline(83850);
    for (int k = 15; k <= 44; k++) EXPECT_EQ(Scene[k].visible, 0) << k;
    // The three models repeat along the squadron: entries 1, 4 and 7 get the first, 2, 5 and 8 the
    // second, 3, 6 and 9 the third.
    const int kinds[3] = {ModelTk, ModelHf, ModelFil};
    for (int k = 1; k <= 9; k++) {
        EXPECT_EQ(Scene[k].model, &models[kinds[(k - 1) % 3]]) << k;
        EXPECT_EQ(Scene[k].visible, 1) << k;
        // For the squadron the direction field holds no aim but the home position, from which each
        // place in phase 37 is worked out.
        const Vec3& h = Scene[k].direction;
        EXPECT_GT(h.x, 1300) << k;
        EXPECT_LE(h.x, 1500) << k;
        EXPECT_FLOAT_EQ(Scene[k].position.x, h.x) << "f = 0 puts each at its home";
    }
    EXPECT_EQ(Scene[50].visible, 1);
    EXPECT_FLOAT_EQ(Scene[50].position.y, streaks[0].y) << "stars take the streaks' places";
    // The middle of phase 37, f = 0.5. The leader's z has gone half of the way from home to -20: a
    // home of 100, for example, would give 100 - 120 * 0.5 = 40.
    runOpeningTimeline(85350);
    const Vec3 h1 = Scene[1].direction;
    EXPECT_FLOAT_EQ(Scene[1].position.x, h1.x - 200);
    EXPECT_FLOAT_EQ(Scene[1].position.y, h1.y * 0.5f);
    EXPECT_FLOAT_EQ(Scene[1].position.z, h1.z - (h1.z + 20) * 0.5f);
    const Vec3 h2 = Scene[2].direction;
    // Entry 2 leaves along a heading of 3896, which is 200 short of a full turn, and has covered
    // half of its 800 units.
    EXPECT_FLOAT_EQ(Scene[2].position.x, h2.x - 800 * cosOf(3896) * 0.5f);

    runOpeningTimeline(87850);
    EXPECT_EQ(Scene[0].rotationOrder, 7);
    EXPECT_EQ(Scene[0].directionAngle, 4096);
    // A quarter of phase 39, which lasts 3000 ms. The angle has dropped by 512, an eighth of a
    // turn, and the camera's height, 600 * f, is 150.
    runOpeningTimeline(87850 + 750);
    EXPECT_EQ(Scene[0].directionAngle, 3584);
    EXPECT_FLOAT_EQ(Scene[0].position.y, 150);
    // The camera aims before the squadron moves: at where the leader was.
    const Vec3 l = Scene[1].position;
    runOpeningTimeline(87850 + 2000);
    EXPECT_EQ(Scene[0].directionAngle, 3584) << "kept after the first quarter";
    EXPECT_FLOAT_EQ(Scene[0].direction.x, l.x - Scene[0].position.x);
    // The direction is the target minus the camera's position. At 2000 of 3000 ms the camera's
    // height is 600 * 2 / 3 = 400, which is the number subtracted.
    EXPECT_FLOAT_EQ(Scene[0].direction.y, l.y - 400);
    runOpeningTimeline(90850);
    EXPECT_EQ(Scene[0].rotationOrder, 0);
    EXPECT_EQ(Scene[2].visible, 0);
    EXPECT_EQ(Scene[1].angleZ, 2660);
}

// The film seen at the middle of every phase in turn, as a slow machine
// would: where the fighter and the camera are from the launch on, each
// worked out by hand from the phase's moves (the fighter's height is what
// its swing left, 20 + 100 sin 512, until it climbs).
TEST_F(OpeningTimeline, TheFighterAndTheCameraFlyPhaseByPhase) {
    const float swungZ = 20 + 100 * sinOf(512);
    struct Case {
        // Cases have to stay in ascending phase order, as the loop below only moves forward.
        // Positions are those at f = 0.5 of the phase.
        int phase;
        float fighterX;
        Vec3 camera;
        int angleZ;  // -1: left to the aim
    };
    // clang-format off
    const Case cases[] = {
        {18, -180, {310, 110, 40}, -1},            {19, 820, {910, 110, 40}, -1},
        {20, 2320, {2360, 0, swungZ + 20}, 0},     {21, 4320, {4620, 110, 40}, -1},
        {22, 6320, {4620, 110, 340}, -1},          {23, 8320, {8120, 610, 340}, -1},
        {24, 10320, {8120, 110, 340}, -1},         {25, 12320, {12620, 0, 1720}, -1},
        {26, 15070, {15320, 300, 1570}, -1},       {27, 18570, {18820, -500, 1620}, -1},
        {28, 22070, {22320, 40, 1720}, -1},        {29, 25570, {25610, 175, 1540}, 3072},
        {30, 30320, {29845, 3, 1563}, 0},          {31, 35320, {35020, 50, 1570}, 0},
        {32, 35820, {31020, 50, 1570}, 0},         {33, 10000, {10030, 0, 1540}, 0},
        {34, 17500, {18750, 300, 1620}, -1},       {35, 17500, {18750, -100, 1570}, -1},
        {36, 18750, {18780, 0, 1540}, 0},          {37, 18750, {0, 0, 0}, 0},
        {38, 18750, {0, 0, 0}, 0},                 {39, 18750, {0, 300, 0}, 0},
        {40, 0, {1000, 200, 300}, -1},             {41, 0, {1475, 125, 300}, -1},
    };
    // clang-format on
    const uint32_t lengths[] = {750,  2250, 2250, 1500, 1500, 750,  1500, 2250, 2250, 2250, 1500, 750,  1500, 2250,
                                2250, 1500, 1500, 950,  1300, 2000, 2000, 2000, 2000, 2000, 2000, 3500, 3600, 3500,
                                4000, 6500, 3000, 1000, 4000, 3500, 3500, 5000, 3000, 1000, 3000, 3000, 4000};
    // start is the sum of the lengths of the phases already played. Phase 18, for example, starts
    // at 28500 and lasts 950 ms, so it is seen at 28975.
    uint32_t start = 0;
    int phase = 1;
    for (const Case& c : cases) {
        // Phases before the first case are played too, though nothing is checked in them, because
        // later phases build on what earlier ones left, such as the fighter's height. The step
        // adds the length before it moves phase on, since the index uses the old phase.
        for (; phase <= c.phase; start += lengths[phase - 1], phase++)
            runOpeningTimeline(start + lengths[phase - 1] / 2);
        const Vec3& camera = Scene[0].position;
        EXPECT_NEAR(Scene[14].position.x, c.fighterX, 0.05f) << "phase " << c.phase;
        EXPECT_NEAR(camera.x, c.camera.x, 0.05f) << "phase " << c.phase;
        EXPECT_NEAR(camera.y, c.camera.y, 0.05f) << "phase " << c.phase;
        EXPECT_NEAR(camera.z, c.camera.z, 0.05f) << "phase " << c.phase;
        // Where the camera is aimed at something its angle follows from the aim, so there is no
        // number from the phase's moves to compare.
        if (c.angleZ >= 0) {
            EXPECT_EQ(Scene[0].angleZ, c.angleZ) << "phase " << c.phase;
        }
    }
}

TEST_F(OpeningTimeline, TheShotsGoOutOneByOne) {
    runOpeningTimeline(90850 + 1500);  // f = 0.5
    // Shot i starts at f = i / 10 and flies 2000 units per phase length, so at f = 0.5 it is at
    // 1000 - 200 * i. Shot 5 is just leaving at 0, and the later ones are still hidden at negative
    // x.
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(Scene[15 + i].visible, i <= 5 ? 1 : 0) << i;
        EXPECT_FLOAT_EQ(Scene[15 + i].position.x, 1000 - 200.0f * i) << i;
    }
    EXPECT_EQ(Scene[15].model, &models[ModelShot]);
    // The middle of the next phase: the first shot has flown on at the same speed, 2000 * 1.5 =
    // 3000.
    runOpeningTimeline(93850 + 2000);
    EXPECT_FLOAT_EQ(Scene[15].position.x, 3000);
}

TEST_F(OpeningTimeline, TheLeaderExplodesUnderAStrobe) {
    struct Case {
        uint32_t phaseTime;
        plat::ColorRef colour;
        int model;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, ModelExplode1},
        {2488, 0, ModelExplode1},
        {2489, plat::rgb(1, 1, 1), ModelExplode1},
        {2488 + 255, plat::rgb(255, 255, 255), ModelExplode1},
        {2488 + 256, 0, ModelExplode1},
        {3000, plat::rgb(0, 0, 0) | plat::rgb(0, 0, 0), ModelExplode1},
        {3001, plat::rgb(1, 1, 1), ModelExplode2},
    };
    // clang-format on
    for (const Case& c : cases) {
        plat::ColorRef colour = runOpeningTimeline(93850 + c.phaseTime);
        // The grey climbs by one each millisecond and drops to 0 every 256. At 3000 it is 512 %
        // 256 = 0, at 3001 it is 1. The test for more than 2488 comes first because phaseTime is
        // unsigned and the subtraction would wrap below that.
        int v = c.phaseTime > 2488 ? int(c.phaseTime - 2488) % 256 : 0;
        EXPECT_EQ(colour, plat::rgb(v, v, v)) << c.phaseTime;
        EXPECT_EQ(Scene[1].model, &models[c.model]) << c.phaseTime;
    }
    // The tumble is drawn once.
    int spin = opening.explosionSpin[0];
    // This goes back to an earlier moment of the same phase. The spin has to be the one drawn
    // before, otherwise the tumble would jump from frame to frame.
    runOpeningTimeline(93850 + 2000);
    EXPECT_EQ(opening.explosionSpin[0], spin);
    EXPECT_EQ(Scene[1].angleZ, int(4 * spin * 0.5f));
}

TEST_F(OpeningTimeline, TheFilmFadesFromWhiteIntoTheTitle) {
    // An earlier phase runs first so that the film has visible entries, which the last phase then
    // has to hide.
    runOpeningTimeline(60000);
    EXPECT_EQ(runOpeningTimeline(97850), plat::rgb(255, 255, 255));
    EXPECT_EQ(opening.openingView, OpeningViewLogoShrinking);
    for (int k = 0; k <= 79; k++) EXPECT_EQ(Scene[k].visible, 0) << k;
    // Halfway through the last 1000 ms the white has fallen to 255 * 0.5 = 127.5, cut to 127.
    EXPECT_EQ(runOpeningTimeline(98350), plat::rgb(127, 127, 127));
    EXPECT_FLOAT_EQ(opening.phaseTime, 500) << "the logo zoom reads phase 42's clock";
    EXPECT_FLOAT_EQ(opening.phaseLength, 1000);
    EXPECT_EQ(screen.screenMode, ModeOpening);
    EXPECT_EQ(runOpeningTimeline(98850), 0u);
    EXPECT_EQ(screen.screenMode, ModeTitle);
    // Cleared so that the title's first frame can do its own entry work, as the opening's first
    // frame does.
    EXPECT_EQ(screen.modeEntered, 0);
    EXPECT_EQ(opening.openingView, OpeningViewLogoInPlace);
}

TEST_F(OpeningTimeline, AStallOverTheLastSecondStillEndsTheFilm) {
    runOpeningTimeline(98000);
    // This call lands far past 98850 with no call at the end itself, so the hand-over must not
    // depend on hitting that moment.
    runOpeningTimeline(120000);
    EXPECT_EQ(screen.screenMode, ModeTitle);
    EXPECT_EQ(opening.openingView, OpeningViewLogoInPlace);
}

TEST_F(OpeningTimeline, EntriesBeyondSeventyNineAreNeverUsed) {
    // A byte pattern that neither cleared nor placed entries would have, so a write to entries 80
    // to 99 shows in the comparison.
    std::memset(&Scene[80], 0x5A, sizeof(SceneObject) * 20);
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&Scene[80]), reinterpret_cast<uint8_t*>(&Scene[100]));
    // 0 marks the set-up as already done. Left at 1, the first call would clear the pattern and
    // the test would fail for that reason alone.
    opening.openingSceneReady = 0;  // the set-up clears them; the film itself never touches them
    // The shortest phase lasts 750 ms, so steps of 250 reach each phase several times, and the
    // last steps run past the film's end.
    for (uint32_t t = 0; t < 100000; t += 250) runOpeningTimeline(t);
    std::vector<uint8_t> after(reinterpret_cast<uint8_t*>(&Scene[80]), reinterpret_cast<uint8_t*>(&Scene[100]));
    EXPECT_TRUE(before == after);
}

// Frames composed in a real game window on the true-colour display, so
// colours are exact.
class OpeningFrame : public OpeningTimeline {
protected:
    plat::Window* window = nullptr;
    plat::Dc* windowDC = nullptr;
    plat::DisplayKind previousDisplay = plat::DisplayPalette;
    // A start well away from 0 shows up code that takes the tick count itself for the film's time.
    static constexpr uint32_t T0 = 1000000;

    void SetUp() override {
        OpeningTimeline::SetUp();
        previousDisplay = plat::displayKind();
        plat::setDisplayKind(plat::DisplayTrueColor);
        plat::resetSystemPalette();
        // The view gets 423 rows of this height; the other 19 are not part of it.
        window = testing_support::openViewWindow(640, 423 + 19, T0);
        windowDC = plat::getDc(window);
        options.bgmEnabled = 0;
        loadTitleLogo(windowDC);
        plat::setStretchBltMode(view.backBufferDC, plat::StretchWhiteOnBlack);
        // Unlike the base class, this leaves modeEntered at 0, so the first frame drawn does the
        // entry step and stamps the film's start.
        screen.screenMode = screen.lastPaintedMode = ModeOpening;
        screen.modeEntered = 0;
    }
    // The logo and the device context are given back before the base class resets the layers.
    void TearDown() override {
        releaseTitleLogo();
        plat::releaseDc(window, windowDC);
        plat::setDisplayKind(previousDisplay);
        plat::resetSystemPalette();
        OpeningTimeline::TearDown();
    }
    // ms counts from T0, not from the previous frame. The film's own time counts from the first
    // frame drawn, so tests that want the two to agree begin with frameAt(0).
    void frameAt(uint32_t ms) {
        plat::headless::setClock(T0 + ms);
        runOpeningFrame(windowDC);
    }
    plat::ColorRef pixel(int x, int y) { return plat::getPixel(windowDC, x, y); }
    // The overlay is laid out on a 600 x 400 grid. Multiplying comes first because u / 600 would
    // be 0 in integers: 300 * 640 / 600 = 320.
    int panelX(int u) { return u * view.viewWidth / 600; }
    int panelY(int v) { return v * view.viewHeight / 400; }
};

// The fullest phase of the film leaves half the polygon list free.
TEST_F(OpeningFrame, TheFullestFrameLeavesHalfThePolygonListFree) {
    // The result is dropped on purpose: a peak left from before this test must not count.
    KvTakePolygonPeak();
    // 60 frames a second, for at most 110 seconds. The film lasts 98.85, so the limit is reached
    // only if it never hands over.
    for (int n = 0; screen.screenMode == ModeOpening && n <= 110 * 60; n++) frameAt(uint32_t(n * 1000 / 60));
    EXPECT_NE(screen.screenMode, ModeOpening) << "the film ends";
    int peak = KvTakePolygonPeak();
    RecordProperty("polygons", peak);
    // A counter that stayed at 0 would pass the upper limit without proving anything.
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, MaxPolygons / 2);
}

TEST_F(OpeningFrame, TheFirstFrameStartsTheFilmsClock) {
    frameAt(500);
    EXPECT_EQ(screen.modeEntered, 1);
    EXPECT_EQ(screen.modeStartTick, T0 + 500);
    EXPECT_EQ(opening.openingElapsed, 0u);
    // 1250 - 500 is 750 ms of film, the first moment of phase 2, which hides entry 13.
    frameAt(1250);
    EXPECT_EQ(opening.openingElapsed, 750u);
    EXPECT_EQ(Scene[13].visible, 0) << "the film runs on the tick count, music or not";
}

TEST_F(OpeningFrame, TheCockpitOverlayIsDrawnOnlyWhenTheFilmAsks) {
    // Starts the film's clock. Without it the frame at 31000 would be the first one and would show
    // film time 0.
    frameAt(0);
    frameAt(31000);  // phase 20
    ASSERT_EQ(opening.cockpitPanel, 1);
    const plat::ColorRef green = plat::rgb(0, 255, 0);
    EXPECT_EQ(pixel(panelX(300), panelY(190)), green) << "the gun sight";
    EXPECT_EQ(pixel(panelX(300), panelY(20)), green) << "the top scale";
    EXPECT_EQ(pixel(panelX(470), panelY(250)), green) << "the right scale";
    EXPECT_EQ(pixel(panelX(550), panelY(320)), green) << "the radar grid";
    EXPECT_EQ(pixel(panelX(150 + 4 * 40), panelY(315)), green) << "a gauge tick at its top";
    frameAt(33000);  // phase 21
    EXPECT_EQ(opening.cockpitPanel, 0);
    EXPECT_NE(pixel(panelX(300), panelY(20)), green);
}

TEST_F(OpeningFrame, ResizingRescalesTheOverlay) {
    frameAt(0);
    // A new surface of the accepted size, as the size message makes it.
    view.viewWidth = 906;
    view.viewHeight = 600;
    remakeViewSurface();
    ASSERT_EQ(view.viewWidth, 906);
    frameAt(31000);
    // Read from the back buffer because the window is still 640 wide, while this point lies at x =
    // 709.
    EXPECT_EQ(plat::getPixel(view.backBufferDC, 906 * 470 / 600, 600 * 250 / 400), plat::rgb(0, 255, 0));
    EXPECT_EQ(plat::getPixel(view.backBufferDC, 906 * 300 / 600, 600 * 190 / 400), plat::rgb(0, 255, 0));
}

TEST_F(OpeningFrame, TheLogoPhaseDrawsNoScene) {
    frameAt(0);
    frameAt(97850 + 500);
    ASSERT_EQ(opening.openingView, OpeningViewLogoShrinking);
    // A model right in front of the camera would fill the view (entry 85:
    // the film hides 0 to 79 in this phase).
    Scene[0] = {};
    KvSetObject(&Scene[85], 1, 0, 300, 0, 0, 0, 0, 0, &models[ModelPj1]);
    // The same clock reading now gives a film time one millisecond later, 98351. The grey is 255 *
    // 0.499 = 127.2, still cut to 127, so the colours below hold.
    screen.modeStartTick -= 1;
    frameAt(97850 + 500);
    EXPECT_EQ(pixel(5, 5), plat::rgb(127, 127, 127)) << "the background alone around the logo";
    EXPECT_EQ(pixel(5, view.viewHeight - 5), plat::rgb(127, 127, 127));
}

TEST_F(OpeningFrame, TheTitleLogoEndsTheOpening) {
    frameAt(0);
    frameAt(98850);
    EXPECT_EQ(screen.screenMode, ModeTitle);
    // The checks from here on need the bitmap, while the change of mode above is tested with or
    // without it.
    if (!titleLogo.titleLogoBitmap) GTEST_SKIP() << "no title artwork";
    // The logo in place: 472/632 of the width, centred, opaque.
    int w = view.viewWidth * 472 / 632, h = w * 106 / 472;
    // For the 640 x 423 view the logo is 477 x 107 and its corner is at 81, 158.
    int x = (view.viewWidth - w) / 2, y = (view.viewHeight - h) / 2;
    int lit = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) lit += pixel(i, j) != 0;
    // A tenth is enough to show that the logo is there, without tying the test to how much of the
    // artwork is black.
    EXPECT_GT(lit, w * h / 10);
    // The rows just above and below have to be black right across, which pins down the logo's
    // height and place.
    for (int i = 0; i < view.viewWidth; i++) {
        EXPECT_EQ(pixel(i, y - 1), 0u) << i;
        EXPECT_EQ(pixel(i, y + h), 0u) << i;
    }
}

TEST_F(OpeningFrame, TheShrinkingLogoIsTwiceItsWidthAtFirst) {
    if (!titleLogo.titleLogoBitmap) GTEST_SKIP() << "no title artwork";
    frameAt(0);
    frameAt(97850 + 800);  // f = 0.8: 1.2 times the final width
    // 640 * 472 * 1.2 / 632 gives a width of 573, and the height follows from it as 128.
    int w = int(float(view.viewWidth) * 472 * (2 - 0.8f) / 632), h = w * 106 / 472;
    int y = (view.viewHeight - h) / 2;
    // The white has faded by f = 0.8, which leaves 255 * 0.2 = 51.
    plat::ColorRef background = plat::rgb(51, 51, 51);
    EXPECT_EQ(pixel(view.viewWidth / 2, y - 2), background);
    EXPECT_EQ(pixel(view.viewWidth / 2, y + h + 1), background);
    int differs = 0;
    for (int i = 0; i < view.viewWidth; i++) differs += pixel(i, view.viewHeight / 2) != background;
    EXPECT_GT(differs, view.viewWidth / 4) << "the logo across the middle";
}

}  // namespace
