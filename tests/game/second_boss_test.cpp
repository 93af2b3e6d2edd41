// The second stage's boss: the landing frame, the sway and its bounds, the
// barrage's laser pairs, the emitters' spin, the pods' flight and fire, and
// the end of the group with its body.
#include "game/second_boss.h"

#include <algorithm>
#include <vector>

#include "engine/scene.h"
#include "game/enemy_params.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Starts each test with the whole group on the field: the body in row 0, the emitters in rows 1
// and 2, the pods in rows 3 to 6. Tests then call the update functions directly for one member, or
// updateEnemies() where the members' order matters.
class SecondBoss : public StageFixture {
protected:
    void SetUp() override {
        // The base fixture has to be ready first, because bring() already works on the stage and
        // the field.
        StageFixture::SetUp();
        bring();
    }
    // The group as the stage brings it on, its members' old ticks cleared.
    void bring(uint32_t now = Start) {
        atBoss(1);
        // Whole rows are wiped so that a second bring() within a test finds an empty field, which
        // the boss needs before it appears, and no fire or event tick carries over.
        for (Enemy& e : field.enemies) e = Enemy{};
        spawnBoss(0.016f, now);
        ASSERT_EQ(stage.bossPhase, 1);
    }
    Enemy& body() { return field.enemies[0]; }
    // Puts the body just above the field and runs one frame. The descent covers 80 units a second,
    // so 0.016 s is worth 1.28 and brings it down from 0.01. Landing also sets the fire and event
    // ticks, so tests that need their own must set them after this call.
    void land(uint32_t now) {
        at(0).z = 0.01f;
        updateSecondBossBody(0, body().object, 0.016f, now);
        ASSERT_EQ(body().phase, 1);
    }
    // Where the bullets of this kind made since the last call start; every
    // bullet's row and entry are freed.
    std::vector<Vec3> takeBullets(int kind) {
        // The kind only selects which positions are returned; bullets of other kinds are freed as
        // well. Calling this after each shot therefore keeps the bullet table from filling up in
        // long loops. Positions come in row order.
        std::vector<Vec3> starts;
        for (EnemyBullet& b : field.enemyBullets) {
            if (!b.active) continue;
            if (b.kind == kind) starts.push_back(Scene[b.object].position);
            b.active = 0;
            Scene[b.object].visible = 0;
        }
        return starts;
    }
};

TEST_F(SecondBoss, OnItsLandingFrameTheBodySwaysButCannotFire) {
    for (int loop : {0, 1}) {
        // The side it sways to and the time of its first shot are drawn at random, so many seeds
        // are tried against the same bounds.
        for (uint32_t seed = 1; seed <= 40; seed++) {
            bring();
            stage.loopIndex = loop;
            // Seeded after bring(), so that the draws on landing start from the seed whatever was
            // drawn before.
            pelikor::srand(seed);
            // Less than the 1.28 of one frame's descent, so z would pass zero and must be held at
            // exactly 0.
            at(0).z = 0.5f;
            updateSecondBossBody(0, body().object, 0.016f, Start + 9000);
            ASSERT_EQ(body().phase, 1);
            EXPECT_EQ(at(0).z, 0);
            EXPECT_FLOAT_EQ(at(0).y, 300 * 0.016f * SecondBossSway(body()).sideDirection)
                << "it sways in the same call";
            EXPECT_TRUE(SecondBossSway(body()).sideDirection == 1 || SecondBossSway(body()).sideDirection == -1);
            EXPECT_EQ(activeBullets(), 0);
            EXPECT_GE(body().nextFireTick, Start + 9000u);
            // The first shot falls within three seconds in the first play-through and within one
            // second in the next.
            EXPECT_LT(body().nextFireTick, Start + 9000u + (loop == 0 ? 3000u : 1000u)) << loop;
            EXPECT_EQ(body().eventTick, Start + 18000u);
            // The sway's start is kept as a float, so the expected tick is converted the same way
            // before comparing.
            EXPECT_EQ(SecondBossSway(body()).startTick, float(Start + 9000));
        }
    }
}

TEST_F(SecondBoss, TheDescentTakesAboutNineSecondsFromSevenHundred) {
    uint32_t now = Start;
    // Frame length and clock advance together, 0.01 s and 10 ms. 700 units at 80 a second take
    // 8750 ms, and the 20 allowed are two frames. The limit on the clock ends the loop if the body
    // never lands.
    while (body().phase == 0 && now < Start + 20000) {
        now += 10;
        updateEnemies(0.01f, now);
    }
    EXPECT_NEAR(double(now - Start), 8750, 20);
}

TEST_F(SecondBoss, TheSwayAlongXRunsOnItsOwnClockWithAPeriodOf8192Ms) {
    land(Start);
    // Both ticks are put far ahead, so neither a shot nor the barrage breaks into the sway.
    body().nextFireTick = Start + 100000;
    body().eventTick = Start + 100000;
    struct Case {
        uint32_t sinceSway;
        // Speed along x in units a second; a frame of 0.1 s moves the body by a tenth of it.
        float step;
    };
    // s = elapsed / 2, so a quarter swing is at 2048 ms and a whole one at 8192.
    const Case cases[] = {{0, 0}, {2048, 450}, {4096, 0}, {6144, -450}, {8192 + 2048, 450}, {8192 * 3 + 6144, -450}};
    for (const Case& c : cases) {
        // The sway's values live in the enemy's row, and writing them here sets what the next
        // update reads. For the last case 30720 ms have passed: s is 15360, which is 3072 past
        // three whole turns of 4096, so the speed is -450.
        SecondBossSway(body()).startTick = float(Start);
        at(0).x = 500;
        at(0).y = 0;
        updateSecondBossBody(0, body().object, 0.1f, Start + c.sinceSway);
        EXPECT_NEAR(at(0).x, 500 + c.step * 0.1f, 0.01) << c.sinceSway;
    }
}

// The body moves 30 units in a frame of 0.1 s. From 499 it reaches 529 and turns round, but is not
// pulled back to 500; the next frame brings it to 499.
TEST_F(SecondBoss, PastFiveHundredOnlyTheDirectionTurns) {
    land(Start);
    body().nextFireTick = Start + 100000;
    body().eventTick = Start + 100000;
    struct Case {
        float y, direction, yAfter, directionAfter;
    };
    // clang-format off
    const Case cases[] = {
        {499, 1, 529, -1}, {-499, -1, -529, 1}, {400, 1, 430, 1}, {529, -1, 499, -1}, {-529, 1, -499, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        at(0).y = c.y;
        SecondBossSway(body()).sideDirection = c.direction;
        updateSecondBossBody(0, body().object, 0.1f, Start + 10);
        EXPECT_FLOAT_EQ(at(0).y, c.yAfter) << c.y;
        EXPECT_EQ(SecondBossSway(body()).sideDirection, c.directionAfter) << c.y;
    }
}

TEST_F(SecondBoss, TheBarrageFiresLaserPairsFromTheEmittersEvery333MsAfterADelay) {
    land(Start);
    const uint32_t end = Start + 5000;
    // The barrage begins on the first frame after this tick, at end + 1.
    body().eventTick = end;
    body().nextFireTick = Start + 100000;
    SecondBossSway(body()).startTick = float(Start);
    std::vector<uint32_t> pairs;
    uint32_t swayAgain = 0;
    // Steps of one millisecond show the exact tick of each change, and updateEnemies() lets the
    // body and its emitters act in the same frame.
    for (uint32_t t = end - 10; t <= end + 2100; t++) {
        updateEnemies(0.001f, t);
        if (body().phase == 2 && t == end + 1) {
            EXPECT_EQ(body().nextFireTick, end + 334);
            // The start of the sway is moved on by the 2000 ms the barrage lasts, so the time
            // spent standing still does not count as time swayed.
            EXPECT_EQ(SecondBossSway(body()).startTick, float(Start + 2000)) << "the sway resumes where it stopped";
        }
        if (body().phase == 1 && t > end && swayAgain == 0) swayAgain = t;
        // Called on each tick, so a pair is seen only on the tick it was made; plain bullets are
        // thrown away here too.
        std::vector<Vec3> lasers = takeBullets(BulletLaser);
        if (lasers.empty()) continue;
        ASSERT_EQ(lasers.size(), 2u) << t;
        EXPECT_EQ(lasers[0].y, at(1).y);
        EXPECT_EQ(lasers[1].y, at(2).y);
        pairs.push_back(t - end);
    }
    // A pair is due when the clock has passed the fire tick, and the next one is set 333 ms on.
    // The barrage starts at 1 and sets 334, so the first pair comes at 335, which sets 668 and
    // gives 669. A sixth would come at 2005, after the body has gone back to swaying at 2002.
    EXPECT_EQ(pairs, (std::vector<uint32_t>{335, 669, 1003, 1337, 1671}));
    EXPECT_EQ(swayAgain, end + 2002);
}

TEST_F(SecondBoss, AfterTheBarrageTheNextAimedShotComesWithinFourSeconds) {
    land(Start);
    for (uint32_t seed = 1; seed <= 30; seed++) {
        pelikor::srand(seed);
        // Sets up a barrage whose end tick has just passed. The fire tick is far ahead, so the
        // check below fails unless the return to the sway writes a new one.
        body().phase = 2;
        body().eventTick = Start;
        body().nextFireTick = Start + 100000;
        updateSecondBossBody(0, body().object, 0.016f, Start + 1);
        ASSERT_EQ(body().phase, 1);
        // Nine seconds from the current tick, Start + 1, to the next barrage.
        EXPECT_EQ(body().eventTick, Start + 9001);
        EXPECT_LT(body().nextFireTick, Start + 1 + 4000);
    }
}

TEST_F(SecondBoss, AnEmitterFinishesTheTurnItIsInThenRestsLevel) {
    struct Case {
        int bodyPhase;
        int angleY;
        int angleX;
        int angleYAfter;
        int angleXAfter;
    };
    // frameScale 0.05: a spin step of 204, a roll step of 25.
    // clang-format off
    const Case cases[] = {
        {2, 8000, 7, 8204, 7},   // the barrage spins on, without wrapping
        {1, 5000, 300, 1108, 0},  // wrapped into the turn first
        {1, 3800, 0, 4004, 0},   // not yet round
        {1, 3900, 0, 0, 0},      // the turn is complete
        {1, 0, 300, 0, 25},      // level: only the small roll, from 0
        {0, 0, 0, 0, 25},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The emitter goes by the phase in the body's row: 2 is the barrage, in which it spins
        // freely.
        body().phase = c.bodyPhase;
        SceneObject& o = Scene[field.enemies[1].object];
        o.angleY = c.angleY;
        o.angleX = c.angleX;
        // For 5000 the angle is first wrapped to 904 and then becomes 1108. 3800 gives 4004, short
        // of 4096. 3900 would give 4104, so the turn is over and the angle is set to 0.
        updateSecondBossEmitter(1, field.enemies[1].object, 0.05f, Start);
        EXPECT_EQ(o.angleY, c.angleYAfter) << c.bodyPhase << " " << c.angleY;
        EXPECT_EQ(o.angleX, c.angleXAfter) << c.bodyPhase << " " << c.angleY;
    }
}

TEST_F(SecondBoss, EmittersRideOnTheBody) {
    // An odd place away from the spawn point, so stale positions cannot match. The emitters sit 50
    // ahead in x and z and 100 to either side: -37 - 100 is -137, and -37 + 100 is 63.
    at(0) = {812, -37, 250};
    for (int slot : {1, 2}) updateSecondBossEmitter(slot, field.enemies[slot].object, 0.016f, Start);
    EXPECT_EQ(at(1).x, 862);
    EXPECT_EQ(at(1).y, -137);
    EXPECT_EQ(at(2).y, 63);
    EXPECT_EQ(at(1).z, 300);
    EXPECT_EQ(at(2).z, 300);
}

TEST_F(SecondBoss, PodsRideDownInPlaceWithoutFiring) {
    // A fire tick of 0 is long overdue, so only the body's phase keeps the pods from firing.
    for (int slot = 3; slot <= 6; slot++) field.enemies[slot].nextFireTick = 0;
    const float spawnY[] = {-300, -200, 200, 300};
    // 100 frames of 0.05 s are five seconds, in which the body comes down 400 of its 700 units and
    // is still descending.
    for (uint32_t t = 1; t <= 100; t++) {
        updateEnemies(0.05f, Start + t * 50);
        ASSERT_EQ(body().phase, 0);
        for (int slot = 3; slot <= 6; slot++) {
            EXPECT_EQ(at(slot).x, 500);
            EXPECT_EQ(at(slot).y, spawnY[slot - 3]);
            // Holds exactly because the body in row 0 is moved before the pods take their height
            // from it.
            EXPECT_EQ(at(slot).z, at(0).z + 50);
        }
    }
    EXPECT_EQ(activeBullets(), 0);
    EXPECT_EQ(Scene[field.enemies[3].object].angleX, 100 * 25);
}

TEST_F(SecondBoss, EachPodFiresOnItsFirstFrameOfTheFightAndClosesOnItsCorner) {
    for (int slot = 3; slot <= 6; slot++) field.enemies[slot].nextFireTick = 0;  // left by the stage's enemies
    land(Start);
    body().nextFireTick = Start + 100000;
    for (int slot = 3; slot <= 6; slot++) at(slot).z = 50;  // where the descent left them
    for (int slot = 3; slot <= 6; slot++) updateSecondBossPod(slot, field.enemies[slot].object, 0.1f, Start + 1);
    EXPECT_EQ(activeBullets(), 4);
    // Pod 3 starts at (500, -300) and heads for (50, -550): a tenth of the way is -45 and -25,
    // giving (455, -325). Pod 4 starts at (500, -200) and heads for (1500, -550), giving (600,
    // -235).
    struct Case {
        int slot;
        float x, y;
    };
    // A tenth of the way to the corner in a tenth of a second.
    const Case cases[] = {{3, 455, -325}, {4, 600, -235}, {5, 600, 235}, {6, 455, 325}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(at(c.slot).x, c.x) << c.slot;
        EXPECT_FLOAT_EQ(at(c.slot).y, c.y) << c.slot;
        EXPECT_FLOAT_EQ(at(c.slot).z, 50 - 40) << c.slot;
    }
    // The height drops by 40 a frame, so the 10 that are left go in the first of these frames, and
    // the rest must hold it at 0.
    for (int i = 0; i < 5; i++) updateSecondBossPod(3, field.enemies[3].object, 0.1f, Start + 1);
    EXPECT_EQ(at(3).z, 0) << "it settles on the field";
}

TEST_F(SecondBoss, AimedShotIntervalsByPlayThrough) {
    struct Case {
        int loop;
        int slot;
        uint32_t below;
    };
    const Case cases[] = {{0, 0, 3000}, {1, 0, 1000}, {0, 3, 5000}, {1, 3, 2000}};
    for (const Case& c : cases) {
        bring();
        stage.loopIndex = c.loop;
        land(Start);
        // Keeps the barrage away, since the body fires no aimed shots during it.
        body().eventTick = Start + 1000000;
        uint32_t longest = 0;
        // The interval is random. 200 draws must all stay under the bound, and the longest must
        // pass nine tenths of it, for example 2700 of 3000, so an interval that is too short is
        // noticed as well.
        for (int shot = 0; shot < 200; shot++) {
            uint32_t now = Start + 10 + shot;
            // Makes the shot due at once, as firing needs a clock later than the fire tick. The
            // frame scale of 0 below keeps everything in place.
            field.enemies[c.slot].nextFireTick = now - 1;
            if (c.slot == 0)
                updateSecondBossBody(0, body().object, 0.0f, now);
            else
                updateSecondBossPod(c.slot, field.enemies[c.slot].object, 0.0f, now);
            ASSERT_EQ(takeBullets(BulletPlain).size(), 1u);
            longest = std::max(longest, field.enemies[c.slot].nextFireTick - now);
        }
        EXPECT_LT(longest, c.below) << c.loop << " slot " << c.slot;
        EXPECT_GT(longest, c.below * 9 / 10) << c.loop << " slot " << c.slot;
    }
}

TEST_F(SecondBoss, DestroyingTheBodyEndsTheStageAndTakesTheGroupWithoutTheirPoints) {
    stage.score = 0;
    destroyEnemy(0, Start + 500);
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    // The points of the body alone; the emitters and pods blow up with it but add nothing.
    EXPECT_EQ(stage.score, 15000);
    for (int slot = 0; slot <= 6; slot++) EXPECT_EQ(field.enemies[slot].kind, KindExplosion) << slot;
    EXPECT_EQ(count("stage-clear 2"), 1);
}

}  // namespace
}  // namespace stage_test
