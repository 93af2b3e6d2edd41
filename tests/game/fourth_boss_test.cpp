// The fourth stage's boss: the flight in, the corners of its patrol, when it
// fires, and the glow of its magenta.
#include "game/fourth_boss.h"

#include <vector>

#include "engine/scene.h"
#include "game/collisions.h"
#include "game/enemy_params.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// The boss sits in slot 0. Its phase is 0 on the flight in and 1 to 4 on the legs of the patrol;
// nextFireTick times the aimed shot and eventTick the ring of seekers.
class FourthBoss : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Stages count from 0, so 3 is the fourth.
        atBoss(3);
    }
    // Looked up through slot 0 at each call, so it still finds the boss after a reset has placed
    // it anew.
    SceneObject& boss() { return Scene[field.enemies[0].object]; }
    // The boss on patrol at a place, both timers far off.
    void patrolAt(int phase, float x, float y) {
        place(0, KindFourthBoss, x, y, 0, 180);
        // Set after place(), which fills the slot; a phase above 0 skips the flight in.
        field.enemies[0].phase = phase;
        field.enemies[0].nextFireTick = Start + 100000;
        field.enemies[0].eventTick = Start + 100000;
    }
};

TEST_F(FourthBoss, FliesInFromTheCameraToTheFarEndInTenSeconds) {
    spawnBoss(0.02f, Start);
    ASSERT_EQ(field.enemies[0].kind, KindFourthBoss);
    EXPECT_FLOAT_EQ(FlightStart(field.enemies[0]).x, -350);
    EXPECT_FLOAT_EQ(FlightStart(field.enemies[0]).z, 700);
    uint32_t now = Start;
    while (field.enemies[0].phase == 0 && now < Start + 20000) {
        // Tick and frame time advance together, 20 ms and 0.02 s, so the flight lasts equally long
        // by either clock.
        now += 20;
        updateEnemies(0.02f, now);
        // The phase is asked again because the update may just have landed the boss; the rule
        // covers only frames that end in flight.
        if (field.enemies[0].phase == 0) {
            EXPECT_EQ(activeBullets(), 0) << "no fire while flying in";
        }
    }
    EXPECT_GE(now - Start, 9980u);
    EXPECT_LE(now - Start, 10040u);
    // Exact comparisons: the landing puts the boss on the point itself, not within a step of it.
    EXPECT_EQ(boss().position.x, 1500);
    EXPECT_EQ(boss().position.y, 0);
    EXPECT_EQ(boss().position.z, 0);
}

// Case 1 steps from y = -545 to -575, is set back to -560 and goes on to phase 2. Both timers are
// due on that frame, yet a corner frame only moves the boss.
TEST_F(FourthBoss, ALegEndSnapsOneCoordinateAndNeitherFiresNorTurns) {
    struct Case {
        int phase;
        float x, y;
        float endX, endY;
        int next;
    };
    // 300 units a second at 0.1 s a frame: 30 a step, across the edge.
    // clang-format off
    const Case cases[] = {
        {1, 1500, -545, 1500, -560, 2},
        {2, 15, -560, 0, -560, 3},
        {3, 0, 545, 0, 560, 4},
        {4, 1485, 560, 1500, 560, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        patrolAt(c.phase, c.x, c.y);
        field.enemies[0].nextFireTick = Start;
        field.enemies[0].eventTick = Start;
        // An arbitrary heading that shows whether the frame turned the boss.
        boss().angleZ = 123;
        ship() = Vec3{0, 300, 0};
        updateEnemies(0.1f, Start + 1);
        EXPECT_EQ(field.enemies[0].phase, c.next) << c.phase;
        EXPECT_EQ(boss().position.x, c.endX) << c.phase;
        EXPECT_EQ(boss().position.y, c.endY) << c.phase;
        EXPECT_EQ(activeBullets(), 0) << c.phase;
        EXPECT_EQ(boss().angleZ, 123) << "no turn on the corner, phase " << c.phase;
        // The next frame is an ordinary one: it fires both and turns.
        updateEnemies(0.0f, Start + 2);
        EXPECT_EQ(countKind(BulletPlain), 1) << c.phase;
        EXPECT_EQ(countKind(BulletSeeker), 8) << c.phase;
        EXPECT_NE(boss().angleZ, 123) << c.phase;
    }
}

// The two timers work independently, and the ring has 8 seekers in loop 0 and 16 in loop 1. After
// a ring the next is set 7000 past the current tick: Start + 1 + 7000 = Start + 7001.
TEST_F(FourthBoss, FiresOnlyAfterItsTicksWithTheRingOfItsLoop) {
    struct Case {
        int loop;
        uint32_t fire, event, now;
        int plain, seekers;
        uint32_t nextEvent;
    };
    // clang-format off
    const Case cases[] = {
        {0, Start, Start + 50000, Start, 0, 0, Start + 50000},      // not after: equal
        {0, Start, Start + 50000, Start + 1, 1, 0, Start + 50000},
        {0, Start + 50000, Start, Start + 1, 0, 8, Start + 7001},
        {1, Start + 50000, Start, Start + 1, 0, 16, Start + 7001},
        {1, Start, Start, Start + 1, 1, 16, Start + 7001},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        stage.loopIndex = c.loop;
        patrolAt(1, 1500, 0);
        field.enemies[0].nextFireTick = c.fire;
        field.enemies[0].eventTick = c.event;
        updateEnemies(0.0f, c.now);
        EXPECT_EQ(countKind(BulletPlain), c.plain) << c.loop << " " << c.now - Start;
        EXPECT_EQ(countKind(BulletSeeker), c.seekers) << c.loop << " " << c.now - Start;
        // Checked in all the cases, so a ring that was not due must also leave its timer alone.
        EXPECT_EQ(field.enemies[0].eventTick, c.nextEvent);
        if (c.plain) {
            // The new delay is random from 0 up to, but not including, 2000 in loop 0 and 1000 in
            // loop 1; a delay of 0 is allowed, hence c.now - 1.
            EXPECT_GT(field.enemies[0].nextFireTick, c.now - 1);
            EXPECT_LT(field.enemies[0].nextFireTick, c.now + uint32_t(c.loop == 0 ? 2000 : 1000));
        }
    }
}

// Both the delay and the direction come from one random sequence, so swapping them would change
// every later draw of a game.
TEST_F(FourthBoss, TheAimedShotsDelayIsDrawnBeforeTheShot) {
    // The shot from the ship's own place draws a direction; the delay comes first.
    patrolAt(1, 1500, 0);
    // With the ship on the boss there is no direction to aim in, which forces the second draw.
    ship() = Vec3{1500, 0, 0};
    field.enemies[0].nextFireTick = Start;
    pelikor::srand(77);
    int delay = pelikor::rand() % 2000;
    // The expected delay is the first draw after the seed, so the sequence is started again before
    // the game draws from it.
    pelikor::srand(77);
    updateEnemies(0.0f, Start + 1);
    EXPECT_EQ(field.enemies[0].nextFireTick, Start + 1 + uint32_t(delay));
}

// The ring is already due at the landing, but the landing frame itself must not fire; the boss
// does so one 20 ms frame later.
TEST_F(FourthBoss, TheFirstRingComesOnTheFirstPatrolFrameAfterTheLanding) {
    spawnBoss(0.02f, Start);
    uint32_t now = Start, landed = 0, firstRing = 0;
    while (now < Start + 12000 && !firstRing) {
        now += 20;
        updateEnemies(0.02f, now);
        if (!landed && field.enemies[0].phase == 1) landed = now;
        if (countKind(BulletSeeker) > 0) firstRing = now;
    }
    ASSERT_NE(landed, 0u);
    EXPECT_EQ(firstRing, landed + 20);
    EXPECT_EQ(countKind(BulletSeeker), 8);
}

TEST_F(FourthBoss, PatrolsTheRectangleNearestTheCameraAlongXZero) {
    patrolAt(1, 1500, 0);
    std::vector<int> phases{1};
    float minX = 1500, maxX = 1500, minY = 0, maxY = 0;
    bool phase3OnZero = true;
    // The rectangle is 2 * (1500 + 1120) = 5240 units round, about 350 frames at 15 units each, so
    // 2000 frames are ample. Six entries mean a full lap and one more corner.
    for (int frame = 0; frame < 2000 && phases.size() < 6; frame++) {
        updateEnemies(0.05f, Start);
        const Vec3& p = boss().position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        // Any drift off x = 0 during the leg is remembered, even if a later frame puts it right.
        if (field.enemies[0].phase == 3 && p.x != 0) phase3OnZero = false;
        if (field.enemies[0].phase != phases.back()) phases.push_back(field.enemies[0].phase);
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    // The limits are compared exactly because the corners put the overshoot back before the
    // position is seen here.
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 1500);
    EXPECT_EQ(minY, -560);
    EXPECT_EQ(maxY, 560);
    EXPECT_TRUE(phase3OnZero);
}

// The level is 255 * t / 2000 rounded down, with t the time from the nearer dark end: 1000 gives
// 127 and 1999 gives 254. The cycle repeats after 4000 ticks, and Start lies at the beginning of
// one.
TEST_F(FourthBoss, TheGlowRisesForTwoSecondsAndFallsForTwo) {
    struct Case {
        uint32_t now;
        int level;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0}, {1000, 127}, {1999, 254}, {2000, 255}, {2001, 254}, {3000, 127},
        {3999, 0}, {4000, 0}, {6000, 255}, {Start, 0}, {Start + 2000, 255},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(fourthBossGlow(c.now), c.level) << c.now;
    // Written into PJ1's second material every frame, even while flying in.
    spawnBoss(0.0f, Start);
    // Tick 3999 of the cycle writes 0 first, so the 255 below cannot be left over from before.
    updateEnemies(0.0f, Start + 2000 + 1999);
    // A reference into the model table, so the checks after the second update read the newly
    // written colour.
    const ModelColor& m = models[ModelPj1].materials[1].color;
    EXPECT_EQ(m.red, 0);
    updateEnemies(0.0f, Start + 2000);
    EXPECT_EQ(m.red, 255);
    EXPECT_EQ(m.green, 0);
    EXPECT_EQ(m.blue, 255);
}

TEST_F(FourthBoss, DestroyingItClearsTheStageForItsScore) {
    spawnBoss(0.0f, Start);
    // Cleared so that the total below is the boss's score alone.
    stage.score = 0;
    destroyEnemy(0, Start + 5);
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    EXPECT_EQ(stage.score, 30000);
    EXPECT_EQ(field.enemies[0].kind, KindExplosion);
}

}  // namespace
}  // namespace stage_test
