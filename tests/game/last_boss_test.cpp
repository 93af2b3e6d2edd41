// The last stage's boss: the group's flight in, the eye and the beam, which
// laser ports fire, the arms' swing and fall, the escorts, the end.
#include "game/last_boss.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "game/collisions.h"
#include "game/enemy_params.h"
#include "game/items.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Slot 0 is the core, 1 and 2 the inner arm segments, 3 and 4 the outer ones beyond them, 5 and 6
// the escorts. Slot 0 times the beam with nextFireTick and the lasers with eventTick; slot 1 keeps
// the landing tick in eventTick and the seeker ring's timer in nextFireTick.
class LastBoss : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        atBoss(4);
        // Start lies in a laser window ((now / 2000) % 4 == 0).
        ASSERT_EQ((Start / 2000) % 4, 0u);
    }
    SceneObject& entry(int slot) { return Scene[field.enemies[slot].object]; }
    void clearBullets() {
        for (EnemyBullet& b : field.enemyBullets) {
            // The scene entry is hidden along with the bullet, so no picture stays behind for a
            // freed slot.
            if (b.active) Scene[b.object].visible = 0;
            b.active = 0;
        }
    }
    const ModelColor& eye() { return models[ModelCa1].materials[LastBossEyeMaterial].color; }
    // Spawned and flown in with 20 ms frames; returns the landing tick.
    uint32_t flyIn() {
        spawnBoss(0.02f, Start);
        uint32_t now = Start;
        while (field.enemies[0].phase == 0 && now < Start + 20000) {
            now += 20;
            updateEnemies(0.02f, now);
        }
        return now;
    }
    // The group landed at `landed`, every timer of the core far off.
    void fighting(uint32_t landed) {
        // The group is spawned as in a game, then phase and position are overwritten to skip the
        // ten seconds of flight.
        spawnBoss(0.0f, landed);
        field.enemies[0].phase = 1;
        entry(0).position = Vec3{1500, 0, 0};
        field.enemies[0].nextFireTick = landed + 100000;
        field.enemies[0].eventTick = landed + 100000;
        // The swing of the arms is measured from this tick, so it is the landing itself and not a
        // time far off.
        field.enemies[1].eventTick = landed;
        field.enemies[1].nextFireTick = landed + 100000;
        field.enemies[3].nextFireTick = landed + 100000;
        field.enemies[4].nextFireTick = landed + 100000;
        // In phase 1 the escorts are on the way to their corners and hold their fire.
        for (int slot : {5, 6}) field.enemies[slot].phase = 1;
    }
};

TEST_F(LastBoss, TheGroupTurnsAboutOnTheWayInAndNothingFiresUntilItLands) {
    spawnBoss(0.02f, Start);
    EXPECT_EQ(entry(0).angleZ, 2048);
    uint32_t now = Start;
    // Below any heading, so the first frame passes the comparison whatever it turns to.
    int lastHeading = -1;
    bool escortStartedLow = false;
    while (field.enemies[0].phase == 0 && now < Start + 20000) {
        now += 20;
        updateEnemies(0.02f, now);
        // The landing frame has its own checks after the loop; lastHeading stays at the last value
        // seen in flight.
        if (field.enemies[0].phase != 0) break;
        EXPECT_EQ(activeBullets(), 0) << now - Start;
        EXPECT_GE(entry(0).angleZ, lastHeading);
        lastHeading = entry(0).angleZ;
        // Only the first frame of the flight is asked, before the turn has carried slot 5 across
        // to the other side.
        if (now == Start + 20) escortStartedLow = entry(5).position.y < entry(0).position.y;
        EXPECT_EQ(eye().red, 0);
        // Folded along the heading; the escorts turn with it.
        EXPECT_EQ(entry(1).angleZ, entry(0).angleZ);
        EXPECT_EQ(entry(3).angleZ, entry(1).angleZ);
        EXPECT_EQ(entry(5).angleZ, entry(0).angleZ);
    }
    EXPECT_GE(now - Start, 9980u);
    EXPECT_LE(now - Start, 10040u);
    // The turn is still short of 2048, half a turn, on the last frame in flight; the landing sets
    // it exactly.
    EXPECT_LT(lastHeading, 2048);
    EXPECT_EQ(entry(0).angleZ, 2048);
    EXPECT_EQ(entry(0).position.x, 1500);
    EXPECT_EQ(entry(0).position.z, 0);
    EXPECT_TRUE(escortStartedLow) << "slot 5 starts on the -y side of the core";
    EXPECT_GT(entry(5).position.y, 0) << "and lands on the +y side, its station's";
    EXPECT_LT(entry(6).position.y, 0);
    // The landing starts the clocks.
    EXPECT_EQ(field.enemies[1].eventTick, now);
    // The beam waits ten seconds, while the lasers and the seeker ring are due at once and so
    // start on the next frame. Slot 4's first shot is a random delay below 3000 away.
    EXPECT_EQ(field.enemies[0].nextFireTick, now + 10000);
    EXPECT_EQ(field.enemies[0].eventTick, now);
    EXPECT_EQ(field.enemies[1].nextFireTick, now);
    EXPECT_GE(field.enemies[4].nextFireTick, now);
    EXPECT_LT(field.enemies[4].nextFireTick, now + 3000);
}

TEST_F(LastBoss, TheFirstSeekerRingComesOnTheFrameAfterTheLanding) {
    uint32_t landed = flyIn();
    EXPECT_EQ(countKind(BulletSeeker), 0);
    updateEnemies(0.02f, landed + 20);
    EXPECT_EQ(countKind(BulletSeeker), 3);
    // The next ring is counted from the frame that fired, landed + 20, not from the time the ring
    // was due.
    EXPECT_EQ(field.enemies[1].nextFireTick, landed + 20 + 12000);
}

// The greys fit 255 less the whole part of 255 * left / 3000, with left the ticks until the beam:
// 1500 left takes off 127 and gives 128, 12 left takes off 1, and 11 left takes off nothing.
TEST_F(LastBoss, TheEyeBrightensOverThreeSecondsAndHoldsThroughTheBeam) {
    struct Case {
        int fromBeam;
        int grey;
    };
    // Frames in order; the eye keeps the last value it was given.
    // clang-format off
    const Case cases[] = {
        {-3001, 0}, {-3000, 0}, {-2999, 1}, {-1500, 128}, {-12, 254}, {-11, 255},
        {-1, 255}, {0, 255}, {3999, 255},
    };
    // clang-format on
    fighting(Start);
    const uint32_t beamAt = Start + 20000;
    field.enemies[0].nextFireTick = beamAt;
    for (const Case& c : cases) {
        // The beam is fired anew on each frame, so the old one is cleared and a count of 1 belongs
        // to this tick.
        clearBullets();
        // A negative offset wraps when made unsigned, and the sum wraps back: -3001 gives beamAt -
        // 3001.
        updateEnemies(0.0f, beamAt + uint32_t(c.fromBeam));
        EXPECT_EQ(eye().red, c.grey) << c.fromBeam;
        EXPECT_EQ(eye().green, c.grey) << c.fromBeam;
        EXPECT_EQ(eye().blue, c.grey) << c.fromBeam;
        // The beam starts on its tick, unlike the aimed shots, which wait for the tick after.
        EXPECT_EQ(countKind(BulletBeam), c.fromBeam >= 0 ? 1 : 0) << c.fromBeam;
    }
    // The beam comes from above the core's front, at its height.
    for (const EnemyBullet& b : field.enemyBullets) {
        if (!b.active || b.kind != BulletBeam) continue;
        EXPECT_EQ(Scene[b.object].position.x, 1460);
        EXPECT_EQ(Scene[b.object].position.z, 140);
    }
    // After four seconds the next cycle is set; the eye goes black a frame later.
    clearBullets();
    updateEnemies(0.0f, beamAt + 4000);
    EXPECT_EQ(countKind(BulletBeam), 0);
    // The ten-second pause runs from the end of the beam, so beams start 14 seconds apart.
    EXPECT_EQ(field.enemies[0].nextFireTick, beamAt + 4000 + 10000);
    EXPECT_EQ(eye().red, 255);
    updateEnemies(0.0f, beamAt + 4001);
    EXPECT_EQ(eye().red, 0);
}

// The ports are taken in a fixed order, two that need no segment and then one for each of slots 1
// to 4, and the volley stops at the first one gone. Without slot 1 only 2 lasers come, though
// slots 2 to 4 are still there.
TEST_F(LastBoss, LaserPortsFallSilentFromTheFirstMissingSegment) {
    struct Case {
        int gone;
        int lasers;
    };
    const Case cases[] = {{-1, 6}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    for (const Case& c : cases) {
        resetStage();
        fighting(Start - 5000);
        // One tick in the past, because a volley needs a tick later than its timer.
        field.enemies[0].eventTick = Start - 1;
        if (c.gone >= 0) {
            field.enemies[c.gone].active = 0;
            entry(c.gone).visible = 0;
        }
        updateEnemies(0.0f, Start);
        EXPECT_EQ(countKind(BulletLaser), c.lasers) << "slot " << c.gone << " gone";
        // The next volley is set half a second on, however many ports were silent.
        EXPECT_EQ(field.enemies[0].eventTick, Start + 500);
    }
}

// The volley at Start sets the timer to Start + 500, so 500 itself is too early and 501 fires. By
// 2600 the timer has passed again but the window is shut; it opens at 8000, when (now / 2000) % 4
// is back at 0.
TEST_F(LastBoss, LasersComeTwoSecondsInEightEveryHalfSecond) {
    struct Case {
        uint32_t now;
        int lasers;
    };
    // Each case follows the last; the volley timer carries over.
    // clang-format off
    const Case cases[] = {
        {Start, 6}, {Start + 500, 0}, {Start + 501, 6}, {Start + 1999, 6},
        {Start + 2600, 0}, {Start + 7999, 0}, {Start + 8000, 6},
    };
    // clang-format on
    fighting(Start - 5000);
    field.enemies[0].eventTick = Start - 1;
    for (const Case& c : cases) {
        clearBullets();
        updateEnemies(0.0f, c.now);
        EXPECT_EQ(countKind(BulletLaser), c.lasers) << c.now - Start;
    }
}

TEST_F(LastBoss, TheArmsSwingInOppositeSensesUpToAHundredEitherSide) {
    fighting(Start);
    int minRoll = 0, maxRoll = 0;
    // One swing takes 4096 ticks. Steps of 8 land exactly on the quarter points 1024 and 3072,
    // where the limits of 100 and -100 are reached.
    for (uint32_t t = 0; t < 4096; t += 8) {
        updateEnemies(0.0f, Start + t);
        EXPECT_EQ(entry(1).angleX, -entry(2).angleX) << t;
        minRoll = std::min(minRoll, entry(1).angleX);
        maxRoll = std::max(maxRoll, entry(1).angleX);
        // The inner segments hang at their joints off the core.
        EXPECT_EQ(entry(1).position.x, 1500);
    }
    EXPECT_EQ(maxRoll, 100);
    EXPECT_EQ(minRoll, -100);
    // At the start of the fight everything hangs level.
    updateEnemies(0.0f, Start);
    EXPECT_EQ(entry(1).angleX, 0);
    EXPECT_FLOAT_EQ(entry(1).position.y, 260);
    EXPECT_FLOAT_EQ(entry(3).position.y, 260 + 220);
    EXPECT_FLOAT_EQ(entry(4).position.y, -480);
    EXPECT_NEAR(entry(3).position.z, 0, 1e-3);
    // A quarter turn of the swing in: the inner segment is at its top.
    updateEnemies(0.0f, Start + 1024);
    EXPECT_EQ(entry(1).angleX, 100);
    // Angles count 4096 to a turn, so 100 is about 8.8 degrees, and 160 * sin of that puts the
    // segment some 24 units off level.
    EXPECT_NEAR(entry(1).position.z, -160 * std::sin(100 * 2 * M_PI / 4096), 1e-2);
}

// The explosion starts at Start + 10 and lasts 900 ticks, so slot 1 is freed at Start + 910. Slot
// 3 hangs on until then and is falling by the next frame.
TEST_F(LastBoss, AnOuterSegmentFallsOnlyOnceItsInnerSegmentsExplosionIsOver) {
    fighting(Start);
    updateEnemies(0.0f, Start);
    destroyEnemy(1, Start + 10);
    ASSERT_EQ(field.enemies[1].kind, KindExplosion);
    // Exploding, the inner segment is still active: the outer one hangs on.
    const float hangingY = entry(3).position.y;
    updateEnemies(0.1f, Start + 500);
    EXPECT_EQ(field.enemies[3].phase, 0);
    EXPECT_EQ(entry(3).position.x, 1500);
    EXPECT_NE(entry(3).position.y, hangingY - 1000);
    updateEnemies(0.1f, Start + 910);  // the explosion ends: slot 1 is freed
    ASSERT_EQ(field.enemies[1].active, 0);
    updateEnemies(0.1f, Start + 920);
    EXPECT_EQ(field.enemies[3].phase, 1);
    SpinRates rates = fallingArmSpin(field.enemies[3]);
    for (float rate : {rates.aboutZ, rates.aboutY, rates.aboutX}) {
        EXPECT_GE(rate, 1);
        EXPECT_LE(rate, 500);
    }
    // The fall runs at 200 units a second towards -x: 1500 - 200 * 0.1 = 1480 after its first
    // frame.
    EXPECT_FLOAT_EQ(entry(3).position.x, 1480);
    EXPECT_EQ(entry(3).position.z, 0);
    // Copied before the next update, so that rates drawn again would show up as a different turn.
    const float spin = rates.aboutZ;
    const int heading = entry(3).angleZ;
    updateEnemies(0.1f, Start + 930);
    EXPECT_EQ(entry(3).angleZ, heading + int(spin * 0.1f)) << "rates drawn once";
    int frames = 0;
    while (field.enemies[3].active && frames < 200) {
        updateEnemies(0.1f, Start + 1000);
        frames++;
    }
    // From 1460, 83 frames reach -200 exactly, which is still on the field; the 84th goes past it
    // and frees the slot.
    EXPECT_EQ(frames, 84) << "20 a frame from 1460 to below -200";
    EXPECT_EQ(entry(3).visible, 0);
    // The other side never falls: its parent, the core, is always there.
    EXPECT_EQ(field.enemies[2].phase, 0);
    EXPECT_EQ(field.enemies[4].phase, 0);
    EXPECT_EQ(entry(4).position.x, 1500);
}

TEST_F(LastBoss, OuterSegmentsAndEscortsAimOnTheirOwnTimers) {
    fighting(Start);
    field.enemies[3].nextFireTick = Start + 50;
    field.enemies[4].nextFireTick = Start + 100;
    for (int slot : {5, 6}) {
        // Phase 2 means an escort has reached its corner, and from there it may fire.
        field.enemies[slot].phase = 2;
        field.enemies[slot].nextFireTick = Start + 50;
    }
    updateEnemies(0.0f, Start + 50);
    EXPECT_EQ(countKind(BulletPlain), 0) << "not after: equal";
    pelikor::srand(5);
    int draws[3];
    // The same seed is run ahead three times to learn the draws, then set again for the game to
    // use.
    for (int& d : draws) d = pelikor::rand();
    pelikor::srand(5);
    updateEnemies(0.0f, Start + 51);
    EXPECT_EQ(countKind(BulletPlain), 3);
    // Slot 3 first, then the escorts in slot order, each with its own draw.
    EXPECT_EQ(field.enemies[3].nextFireTick, Start + 51 + uint32_t(draws[0] % 3000));
    EXPECT_EQ(field.enemies[5].nextFireTick, Start + 51 + uint32_t(draws[1] % 3000));
    EXPECT_EQ(field.enemies[6].nextFireTick, Start + 51 + uint32_t(draws[2] % 3000));
    // Slot 4 is not due yet; its unchanged timer shows that it took no draw out of the sequence.
    EXPECT_EQ(field.enemies[4].nextFireTick, Start + 100);
}

TEST_F(LastBoss, EscortsFlyToTheNearCornersAndTurnFaceDown) {
    uint32_t now = flyIn();
    ASSERT_EQ(field.enemies[5].phase, 1);
    FlightStart start(field.enemies[5]);
    // Copied out as plain numbers, as start is only a view into the enemy.
    const Vec3 from = Vec3{start.x, start.y, start.z};
    EXPECT_EQ(from.y, entry(5).position.y);
    const uint32_t quiet = field.enemies[5].nextFireTick;
    uint32_t took = 0;
    for (uint32_t t = 20; t < 6000 && field.enemies[5].phase == 1; t += 20) {
        updateEnemies(0.02f, now + t);
        took = t;
        // This is also checked on the frame of arrival, so reaching the corner does not reset the
        // timer.
        EXPECT_EQ(field.enemies[5].nextFireTick, quiet) << "no shots on the way, " << t;
    }
    EXPECT_GE(took, 3300u);
    EXPECT_LE(took, 3360u);
    struct Case {
        int slot;
        Vec3 station;
    };
    for (const Case& c : {Case{5, {20, 560, 80}}, Case{6, {20, -560, 80}}}) {
        EXPECT_EQ(field.enemies[c.slot].phase, 2) << c.slot;
        EXPECT_EQ(entry(c.slot).position.x, c.station.x) << c.slot;
        EXPECT_EQ(entry(c.slot).position.y, c.station.y) << c.slot;
        EXPECT_EQ(entry(c.slot).position.z, c.station.z) << c.slot;
        // A quarter of the 4096 units to a turn, which tips the escort face down.
        EXPECT_EQ(entry(c.slot).angleY, 1024) << c.slot;
    }
}

// Destroying slot 0 takes the other six with it, but the total stays at the core's 50000: the arms
// and escorts add nothing to it. The arms still drop their panels.
TEST_F(LastBoss, DestroyingTheCoreBlowsUpTheGroupForTheCoresScoreOnly) {
    fighting(Start);
    stage.score = 0;
    destroyEnemy(0, Start + 5);
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    EXPECT_EQ(stage.score, 50000);
    for (int slot = 0; slot < 7; slot++) EXPECT_EQ(field.enemies[slot].kind, KindExplosion) << slot;
    int bonus = 0;
    for (const Item& i : field.items) bonus += i.active && i.kind == ItemBonus;
    EXPECT_EQ(bonus, 4) << "each arm segment drops its bonus panel";
}

}  // namespace
}  // namespace stage_test
