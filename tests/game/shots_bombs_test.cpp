// Shots and bombs: the fire cadence, hits and their sounds, panels flipped
// by shots, the projectiles' power and the flash colours.
#include "engine/scene.h"
#include "game/bombs.h"
#include "game/shots.h"
#include "shared/controls.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

using Shots = StageFixture;

// The gap must be more than 100 ms: 100 after the first shot is too soon, 101 fires, and the one
// after that comes at 202, again 101 later.
TEST_F(Shots, OneShotAFrameAndOnlyMoreThanAHundredMillisecondsApart) {
    plat::headless::keyDown(plat::KeySpace);
    struct Step {
        uint32_t tick;
        int shots;
    };
    // lastShotTick starts at 0; the clock reads Start in every frame.
    const Step steps[] = {{Start, 1},       {Start + 50, 1},  {Start + 100, 1},
                          {Start + 101, 2}, {Start + 150, 2}, {Start + 202, 3}};
    for (const Step& s : steps) {
        // The clock is set to the same tick that is passed in, so both agree on the time of the
        // shot.
        plat::headless::setClock(s.tick);
        fireShot(0.016f, s.tick);
        // A second call on the same tick must add nothing, even with the key still held.
        fireShot(0.016f, s.tick);
        EXPECT_EQ(activeShots(), s.shots) << s.tick - Start;
    }
}

// Fire is an action: a key bound to it fires, the key it replaced does not.
TEST_F(Shots, AReboundFireKeyFires) {
    // Replaces only the binding in slot 0, which was Shift; the pad's button belongs to another
    // binding of the same action and stays.
    ASSERT_TRUE(bindKey(ActionFire, 0, 'F').bound);
    plat::headless::keyDown(plat::KeyShift);
    plat::headless::setClock(Start);
    fireShot(0.016f, Start);
    EXPECT_EQ(activeShots(), 0) << "Shift is no longer fire";
    plat::headless::keyDown('F');
    fireShot(0.016f, Start);
    EXPECT_EQ(activeShots(), 1);
    // Both keys go up before the pad is tried, so the second shot can only come from the pad. The
    // clock then moves on 200 ms to clear the gap between shots.
    plat::headless::keyUp('F');
    plat::headless::keyUp(plat::KeyShift);
    plat::headless::keyDown(plat::padKey(plat::PadA));
    plat::headless::setClock(Start + 200);
    fireShot(0.016f, Start + 200);
    EXPECT_EQ(activeShots(), 2) << "the pad's A still fires";
}

TEST_F(Shots, TenInFlightStopFiringAndKeepTheLastShotTick) {
    plat::headless::keyDown(plat::KeyShift);
    // Shots 200 ms apart are never held back by the gap, and without updateShots() none of them
    // leaves the field, so all ten stay in flight.
    for (int i = 0; i < 10; i++) {
        uint32_t t = Start + 200 * uint32_t(i);
        plat::headless::setClock(t);
        fireShot(0.016f, t);
    }
    ASSERT_EQ(activeShots(), 10);
    uint32_t last = player.lastShotTick;
    plat::headless::setClock(Start + 5000);
    fireShot(0.016f, Start + 5000);
    EXPECT_EQ(activeShots(), 10);
    // A refused shot must not count as fired, or holding the key with a full table would keep
    // pushing the next shot back.
    EXPECT_EQ(player.lastShotTick, last);
}

TEST_F(Shots, AHitTakesOneHitPointAndSoundsOnlyWhenTheEnemySurvives) {
    struct Case {
        int hitPoints;
        int left;
        bool destroyed;
        int damageSounds;
    };
    const Case cases[] = {{1, 0, true, 0}, {2, 1, false, 1}};
    for (const Case& c : cases) {
        resetStage();
        // The trace is not cleared between cases, so the sounds are counted as a difference.
        int before = count(" sound EDAMAGE");
        place(0, KindFil, 600, 0, 0, c.hitPoints);
        plat::headless::keyDown(plat::KeySpace);
        fireShot(0.016f, Start + 1000);
        plat::headless::keyUp(plat::KeySpace);
        // Runs until the shot is used up by its hit; the limit of 30 frames ends the loop if it
        // never lands.
        for (int i = 0; i < 30 && activeShots(); i++) updateShots(0.016f, Start + 1000);
        EXPECT_EQ(field.enemies[0].kind == KindExplosion, c.destroyed) << c.hitPoints;
        // Once destroyed, the row belongs to the explosion, so its hit points are not compared.
        if (!c.destroyed) {
            EXPECT_EQ(field.enemies[0].hitPoints, c.left);
        }
        EXPECT_EQ(count(" sound EDAMAGE") - before, c.damageSounds) << c.hitPoints;
    }
    // The total after both cases: 100 for the enemy destroyed, nothing for the hit that was
    // survived.
    EXPECT_EQ(stage.score, 100);
}

TEST_F(Shots, AShotThatDestroysAnEnemyFlipsAPanelInTheSameFrame) {
    place(0, KindFil, 300, 0, 0, 1);
    dropItem(300, 0, ItemFlash);
    // Looked up after the enemy and the panel have their Scene entries and filled right below, so
    // the three do not share one.
    int shotEntry = findFreeEntry();
    field.playerShots[0] = {1, shotEntry};
    KvSetObject(&Scene[shotEntry], 1, 1, 250, 0, 0, 0, 0, 0, &models[ModelShot]);
    // One update must do both: the shot that ends on the enemy is still tested against the panels
    // in that frame.
    updateShots(0.016f, Start);
    EXPECT_EQ(field.enemies[0].kind, KindExplosion);
    EXPECT_EQ(field.items[0].flipState, 1);
    EXPECT_EQ(count(" sound HITITEM"), 1);
}

TEST_F(Shots, PanelsFlipByKindAndTheOneUpCannotBeShot) {
    struct Case {
        int kind;
        int flipState;
        int score;
    };
    // Each kind reacts differently: the flash panel flips without points, the bonus panel flips
    // for 500, and the one-up lets the shot do nothing.
    const Case cases[] = {{ItemFlash, 1, 0}, {ItemBonus, 1, 500}, {ItemOneUp, 0, 0}};
    for (const Case& c : cases) {
        resetStage();
        // Points would otherwise add up over the cases.
        stage.score = 0;
        dropItem(100, 0, c.kind);
        int j = findFreeEntry();
        field.playerShots[0] = {1, j};
        KvSetObject(&Scene[j], 1, 1, 0, 0, 0, 0, 0, 0, &models[ModelShot]);
        updateShots(0.016f, Start);
        EXPECT_EQ(field.items[0].flipState, c.flipState) << c.kind;
        EXPECT_EQ(stage.score, c.score) << c.kind;
    }
}

using Bombs = StageFixture;

TEST_F(Bombs, PowerBombSpendsItsPowerAcrossEnemiesInOneFrame) {
    // Three enemies side by side in the projectile's first stretch.
    place(0, KindTb, 100, 0, 0, 10);
    place(1, KindQb, 100, 50, 0, 20);
    place(2, KindQb, 100, -50, 0, 25);
    plat::headless::keyDown('X');
    launchBomb(0.016f, Start);
    plat::headless::keyUp('X');
    ASSERT_EQ(player.activeBomb, BombPower);
    EXPECT_EQ(stage.bombCount[1], 0);
    // A single update reaches all three, in row order. The projectile's power of 40 pays for 10,
    // then 20, and the last 10 go into the third enemy, leaving it 25 - 10 = 15.
    updateBomb(0.1f, Start + 16);
    EXPECT_EQ(field.enemies[0].kind, KindExplosion);
    EXPECT_EQ(field.enemies[1].kind, KindExplosion);
    EXPECT_EQ(field.enemies[2].kind, KindQb);
    EXPECT_EQ(field.enemies[2].hitPoints, 15) << "40 - 10 - 20 leaves 10 of power";
    // With no power left the bomb is over at once, and its projectile is hidden in the same
    // update.
    EXPECT_EQ(player.activeBomb, BombNone);
    EXPECT_EQ(Scene[field.bombProjectiles[0].object].visible, 0);
}

// The keys are tested in a fixed order and the first one held settles the choice. With Z down and
// no flash bombs left, nothing is launched and the stock of X is not touched; once Z is up, X
// works.
TEST_F(Bombs, TheFirstHeldKeyDecidesEvenWithAnEmptyStock) {
    stage.bombCount[0] = 0;
    plat::headless::keyDown('Z');
    plat::headless::keyDown('X');
    launchBomb(0.016f, Start);
    EXPECT_EQ(player.activeBomb, BombNone);
    EXPECT_EQ(stage.bombCount[1], 1);
    plat::headless::keyUp('Z');
    launchBomb(0.016f, Start);
    EXPECT_EQ(player.activeBomb, BombPower);
    EXPECT_EQ(count(" bomb 1\n"), 1);
}

TEST_F(Bombs, FlashClearsBulletsAndTakesTwoHitPointsFromEveryEnemy) {
    place(0, KindTb, 800, 0, 0, 10);
    place(1, KindFil, 900, 300, 0, 1);
    place(2, KindExplosion, 900, -300, 0, 1);
    fireBulletPattern(at(0), "Cihjgk");
    // Makes sure there are bullets to clear, so the 0 after the launch means something.
    ASSERT_EQ(activeBullets(), 5);
    plat::headless::keyDown(plat::keyNumpad(0));
    launchBomb(0.016f, Start);
    // The bullets and hit points go on the launch itself, without an update of the bomb.
    EXPECT_EQ(activeBullets(), 0);
    EXPECT_EQ(field.enemies[0].hitPoints, 8);
    EXPECT_EQ(field.enemies[1].kind, KindExplosion);
    EXPECT_EQ(field.enemies[2].hitPoints, 1) << "an explosion is out of reach";
    // Only the enemy with one hit point was destroyed; the one left with 8 gives no points.
    EXPECT_EQ(stage.score, 100);
}

TEST_F(Bombs, FlashColoursFadeAndTheNextFrameIsBlackAgain) {
    struct Case {
        BombKind bomb;
        // Milliseconds since the launch. For the flash and power bombs one colour byte runs out in
        // each 100 ms: the power bomb loses the highest first, so it is at half, 7F, at 50 ms,
        // while the flash bomb starts from the lowest. At 300 ms the background is black.
        uint32_t t;
        plat::ColorRef colour;
    };
    // clang-format off
    const Case cases[] = {
        {BombFlash, 0, 0x02FFFFFF},   {BombFlash, 150, 0x02FF7F00}, {BombFlash, 250, 0x027F0000},
        {BombFlash, 300, 0},          {BombSide, 0, 0x02FFFFFF},    {BombSide, 150, 0x0200FF00},
        {BombSide, 299, 0x02000100},  {BombPower, 0, 0x02FFFFFF},   {BombPower, 50, 0x027FFFFF},
        {BombPower, 150, 0x02007FFF}, {BombPower, 250, 0x0200007F}, {BombPower, 300, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        // Black to begin with, so a colour from the case before cannot pass for this one's.
        stage.backgroundColour = 0;
        // The bomb kind is used as an index, so the enum's values must follow the order of the
        // three keys.
        const char key = "ZXC"[c.bomb];  // the flash, power and side keys
        plat::headless::keyDown(key);
        launchBomb(0.016f, Start);
        plat::headless::keyUp(key);
        // A frame scale of 0 keeps projectiles where they are, so only the elapsed time decides
        // the colour.
        updateBomb(0.0f, Start + c.t);
        EXPECT_EQ(stage.backgroundColour, c.colour) << c.bomb << " " << c.t;
    }
    // A flash bomb lasts 800 ms, then frames are black.
    resetStage();
    plat::headless::keyDown('Z');
    launchBomb(0.016f, Start);
    plat::headless::keyUp('Z');
    updateBomb(0.016f, Start + 801);
    EXPECT_EQ(player.activeBomb, BombNone);
    // Cleared by hand, to show that a later update with no bomb active adds no colour of its own.
    stage.backgroundColour = 0;
    updateBomb(0.016f, Start + 820);
    EXPECT_EQ(stage.backgroundColour, 0u);
}

// A side projectile spent on an enemy of exactly its power tests the rest
// of the field from its own place, not from the panel that enemy dropped.
TEST_F(Bombs, ASpentSideProjectileTestsOnFromItsOwnPlace) {
    // After 0.1 s the projectile is at about (0, 201). Both enemies are within reach from there,
    // 150 and 100 away in x, but the panel appears at the first enemy's place, 250 away from the
    // second.
    place(0, KindFil, 150, 150, 0, 30);
    field.enemies[0].itemKind = ItemBonus;
    place(1, KindFil, -100, 150, 0, 1);
    plat::headless::keyDown('C');
    launchBomb(0.016f, Start);
    plat::headless::keyUp('C');
    // Kept before the update, because the row is given up once the projectile is spent.
    int projectile = field.bombProjectiles[0].object;
    updateBomb(0.1f, Start + 100);
    EXPECT_EQ(field.bombProjectiles[0].active, 0) << "spent on the first";
    EXPECT_EQ(Scene[projectile].visible, 0);
    EXPECT_EQ(field.enemies[0].kind, KindExplosion);
    EXPECT_EQ(field.enemies[1].kind, KindExplosion) << "within reach of the projectile, not of the panel";
    ASSERT_EQ(field.items[0].active, 1);
    // If the panel took over the projectile's Scene entry, hiding the projectile would hide the
    // panel and its position would stand in for the projectile's.
    EXPECT_NE(field.items[0].object, projectile);
    EXPECT_EQ(Scene[field.items[0].object].visible, 1);
    EXPECT_EQ(Scene[field.items[0].object].position.x, 150);
}

TEST_F(Bombs, SideProjectilesGoOutToTheEdgesThenForward) {
    plat::headless::keyDown('C');
    launchBomb(0.016f, Start);
    plat::headless::keyUp('C');
    ASSERT_EQ(player.activeBomb, BombSide);
    // References into the Scene table, so they show the new positions after each update.
    Vec3& left = Scene[field.bombProjectiles[0].object].position;
    Vec3& right = Scene[field.bombProjectiles[1].object].position;
    EXPECT_EQ(left.y, 1);
    EXPECT_EQ(right.y, -1);
    // The projectiles move 2000 units a second: 0.2 s takes the left one from 1 to 401. The next
    // step would reach 801 and is stopped at the edge, 560, and only the update after that moves
    // it forward, by 400 in x.
    updateBomb(0.2f, Start + 200);
    EXPECT_FLOAT_EQ(left.y, 401);
    updateBomb(0.2f, Start + 400);
    EXPECT_EQ(left.y, 560);
    EXPECT_EQ(right.y, -560);
    updateBomb(0.2f, Start + 600);
    EXPECT_FLOAT_EQ(left.x, 400);
    EXPECT_EQ(Scene[field.bombProjectiles[0].object].angleZ, 0);
    // These calls share one tick, so the projectiles move on by the frame scale alone.
    for (int i = 0; i < 10; i++) updateBomb(0.2f, Start + 800);
    EXPECT_EQ(player.activeBomb, BombNone);
}

}  // namespace
}  // namespace stage_test
