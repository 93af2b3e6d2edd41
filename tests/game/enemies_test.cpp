// The stage enemies: who fires when, the XF's dash, the HF's charge,
// explosions and ramming.
#include "game/enemies.h"
#include "engine/scene.h"
#include "game/explosions.h"

#include <vector>

#include "game/enemy_params.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using Enemies = StageFixture;

// The timer is due in all four cases (set to Start, updated at Start + 1), so the loop index alone
// decides whether the one shot leaves.
TEST_F(Enemies, FilAndTkHoldFireInTheFirstPlayThroughOnly) {
    struct Case {
        int kind;
        int loop;
        bool fires;
    };
    const Case cases[] = {{KindFil, 0, false}, {KindTk, 0, false}, {KindFil, 1, true}, {KindTk, 1, true}};
    for (const Case& c : cases) {
        resetStage();
        stage.loopIndex = c.loop;
        place(0, c.kind, 1900, 300);
        field.enemies[0].nextFireTick = Start;
        updateEnemies(0.016f, Start + 1);
        EXPECT_EQ(activeBullets() == 1, c.fires) << c.kind << " loop " << c.loop;
    }
    // The last case ran in loop 1, so the first play-through is set again before the test ends.
    stage.loopIndex = 0;
}

TEST_F(Enemies, TheHeavyTkFiresOnAFixedBeat) {
    for (int loop : {0, 1}) {
        resetStage();
        stage.loopIndex = loop;
        place(0, KindHeavyTk, 1900, 300);
        // The params object is a view into the enemy, so writing through this temporary changes
        // slot 0 itself.
        TkParams(field.enemies[0]).centreY = 300;
        field.enemies[0].nextFireTick = Start;
        std::vector<uint32_t> shots;
        // Ticks pass one at a time while the frame time stays 0, which gives the exact tick of a
        // shot; a rise in the bullet count marks it.
        for (uint32_t t = 1; t <= 1200; t++) {
            int before = activeBullets();
            updateEnemies(0.0f, Start + t);
            if (activeBullets() > before) shots.push_back(t);
        }
        uint32_t beat = loop == 0 ? 500 : 100;
        // With fewer than two shots the loop below would compare nothing and pass.
        ASSERT_GE(shots.size(), 2u);
        // The timer fires on the first tick after it, not on it. Set at t to t + 500, it lets the
        // next shot go at t + 501, hence beat + 1.
        for (size_t i = 1; i < shots.size(); i++) EXPECT_EQ(shots[i] - shots[i - 1], beat + 1) << loop;
    }
    stage.loopIndex = 0;
}

TEST_F(Enemies, AnXfDashingIntoTheEdgeStopsThereAndEndsOnTheCount) {
    // The ship shares the XF's y, which is 60 short of the edge at 560, so a dash of 300 towards
    // +y has to run into the edge.
    ship().y = 500;
    place(0, KindXf, 1500, 500);
    // A seed whose next rand() is even sends the dash to +y.
    uint32_t seed = 1;
    for (;; seed++) {
        pelikor::srand(seed);
        if (pelikor::rand() % 2 == 0) break;
    }
    // The search used up the draw it tested; seeding again hands that same draw to the dash.
    pelikor::srand(seed);
    updateEnemies(0.05f, Start);
    ASSERT_EQ(XfParams(field.enemies[0]).dashDirection, 1.0f);
    EXPECT_EQ(activeBullets(), 2) << "Chj at the start of the dash";
    int frames = 0;
    while (XfParams(field.enemies[0]).dashDirection != 0 && frames < 100) {
        // The tick stays at Start, so the dash is counted in frame time alone. The limit of 100
        // frames ends the loop if the dash never does.
        updateEnemies(0.05f, Start);
        EXPECT_LE(at(0).y, 560);
        frames++;
    }
    // 30 units counted off a frame: the 300 are used up on the eleventh.
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(Scene[field.enemies[0].object].angleX, 0);
    EXPECT_LT(at(0).y, 560) << "the overshoot is taken back";
}

// Two passes: with the ship in line the HF fires, recoils and leaves at the far end; out of line
// it crosses and leaves at the near end.
TEST_F(Enemies, AnHfInLineFiresItsFanAndRecoilsOthersFlyThrough) {
    place(0, KindHf, 1900, 0);
    // With the ordinary fire timer out of reach, the five bullets can only be the fan.
    field.enemies[0].nextFireTick = Start + 100000;
    updateEnemies(0.016f, Start);
    EXPECT_EQ(activeBullets(), 5);
    EXPECT_FLOAT_EQ(HfParams(field.enemies[0]).recoilStep, -600 * 0.016f);
    // The steps shrink, change sign and grow: it brakes, stops, flies back.
    float lowest = at(0).x;
    for (int i = 0; i < 400 && field.enemies[0].active; i++) {
        updateEnemies(0.016f, Start);
        // The update may have freed the slot, so the position is taken only while the enemy is
        // still active.
        if (field.enemies[0].active && at(0).x < lowest) lowest = at(0).x;
    }
    // One full step of 9.6, then steps shrinking to nothing that average half of it over seven
    // frames, 33.6: the turning point is near 1856.8.
    EXPECT_NEAR(lowest, 1900 - 9.6f - 9.6f * 7 / 2, 2);
    EXPECT_EQ(field.enemies[0].active, 0) << "gone out of the far end";
    EXPECT_EQ(activeBullets(), 5) << "no second fan";

    resetStage();
    place(0, KindHf, 1900, 400);
    HfParams(field.enemies[0]).drift = -1;
    // 900 units away in y, the ship is out of line at the start, and the pass must end without a
    // fan.
    ship().y = -500;
    for (int i = 0; i < 100 && field.enemies[0].active; i++) updateEnemies(0.05f, Start);
    EXPECT_EQ(activeBullets(), 0);
    EXPECT_EQ(field.enemies[0].active, 0);
    EXPECT_LT(at(0).x, -200) << "straight through";
}

// Nine models share 900 ticks, 100 each: tick 99 still shows the first, 450 the fifth, 899 the
// ninth, and at 900 the slot is free.
TEST_F(Enemies, AnExplosionShowsItsNineFramesAndFreesItsSlotAt900) {
    place(0, KindFil, 1500, 0);
    destroyEnemy(0, Start);
    struct Case {
        uint32_t t;
        int model;
        int active;
    };
    const Case cases[] = {{0, ModelExplode1, 1},   {99, ModelExplode1, 1},  {450, ModelExplode5, 1},
                          {800, ModelExplode9, 1}, {899, ModelExplode9, 1}, {900, -1, 0}};
    // One explosion runs through all the cases, so their ticks must rise; a case after 900 would
    // find the slot already freed.
    for (const Case& c : cases) {
        updateEnemies(0.016f, Start + c.t);
        EXPECT_EQ(field.enemies[0].active, c.active) << c.t;
        // A model of -1 marks the case where the explosion is over and there is no model to
        // compare.
        if (c.model >= 0) {
            EXPECT_EQ(Scene[field.enemies[0].object].model, &models[c.model]) << c.t;
        }
    }
    EXPECT_EQ(Scene[field.enemies[0].object].visible, 0);
    // The score and the single trace line show that the six updates of the explosion did not count
    // the kill again.
    EXPECT_EQ(stage.score, 100);
    EXPECT_EQ(count(" destroy 0 100\n"), 1);
}

TEST_F(Enemies, RammingLosesTheShipOnceAndTheEnemyFliesOn) {
    place(0, KindTb, 50, 0, 0, 10);
    field.enemies[0].nextFireTick = Start + 100000;
    updateEnemies(0.016f, Start);
    EXPECT_EQ(player.shipAlive, 0);
    EXPECT_EQ(field.enemies[0].active, 1);
    // Ramming costs the enemy no hit points; it still overlaps the ship on the next frame, where a
    // second loss must not be traced.
    EXPECT_EQ(field.enemies[0].hitPoints, 10);
    updateEnemies(0.016f, Start + 16);
    EXPECT_EQ(count(" ship-hit"), 1);
    EXPECT_EQ(count(" sound PEXPLODE flush=1"), 1);
}

// The boxes meet while x - 90 < 10 and x + 90 > -100, so x = 99 and -189 ram but 100 and -190 only
// touch. In y the limit is 90 + 35 = 125. At z = 700 the enemy overlaps in x and y but is off the
// field's height.
TEST_F(Enemies, RammingNeedsTheFieldsHeightAndTheBoxEdgesAreOpen) {
    struct Case {
        Vec3 enemy;
        bool rams;
    };
    // TB box -90..90; the ship's reach is x from -100 to +10, y within 35.
    // clang-format off
    const Case cases[] = {
        {{50, 0, 0}, true},     {{99, 0, 0}, true},    {{100, 0, 0}, false}, {{-189, 0, 0}, true},
        {{-190, 0, 0}, false},  {{0, 124, 0}, true},   {{0, 125, 0}, false}, {{0, -125, 0}, false},
        {{50, 0, 700}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        place(0, KindTb, c.enemy.x, c.enemy.y, c.enemy.z, 10);
        field.enemies[0].nextFireTick = Start + 100000;
        // A frame time of 0 keeps the enemy exactly where the case put it, which matters when one
        // unit decides the result.
        updateEnemies(0.0f, Start);
        EXPECT_EQ(player.shipAlive == 0, c.rams) << c.enemy.x << " " << c.enemy.y << " " << c.enemy.z;
    }
}

// The three TB cases lie one unit beyond the limits x = 2000, y = 560 and x = -200. The boss kinds
// lie much further out and must stay active.
TEST_F(Enemies, ScriptEnemiesLeaveTheFieldBossesDoNot) {
    struct Case {
        int kind;
        Vec3 p;
        int active;
    };
    const Case cases[] = {{KindTb, {2001, 0, 0}, 0},
                          {KindTb, {0, 561, 0}, 0},
                          {KindTb, {-201, 0, 0}, 0},
                          {KindFirstBossCore, {2600, 0, 0}, 1},
                          {KindFirstBossPart, {-5000, 0, 0}, 1}};
    for (const Case& c : cases) {
        resetStage();
        // At y = 2000 the ship is clear of the enemies placed here, so no ramming mixes into the
        // result.
        ship() = {0, 2000, 0};
        place(0, c.kind, c.p.x, c.p.y, c.p.z, 10);
        field.enemies[0].phase = 1;
        // Both timers are far ahead, so the single update tests the position and nothing is due to
        // fire.
        field.enemies[0].nextFireTick = field.enemies[0].eventTick = Start + 100000;
        updateEnemies(0.0f, Start);
        EXPECT_EQ(field.enemies[0].active, c.active) << c.kind;
    }
}

}  // namespace
}  // namespace stage_test
