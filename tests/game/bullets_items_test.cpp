// Enemy bullet patterns, their flight and hits on the ship, and item panels.
#include "engine/scene.h"
#include "game/bullets.h"
#include "game/collisions.h"
#include "game/items.h"

#include <cmath>

#include "stage_fixture.h"

namespace stage_test {
namespace {

using Bullets = StageFixture;

float speedOf(const EnemyBullet& b) { return std::sqrt(b.vx * b.vx + b.vy * b.vy); }

TEST_F(Bullets, AFullTableCutsThePatternShortInLetterOrder) {
    Vec3 from{1500, 0, 0};
    for (int i = 0; i < 20; i++) fireBulletPattern(from, "L");
    ASSERT_EQ(activeBullets(), 20);
    // The pattern asks for 16 bullets but only 10 of the 30 slots are left, so its first ten
    // letters are served in the order written.
    fireBulletPattern(from, "Cimaekocgjlnpbdfh");
    EXPECT_EQ(activeBullets(), 30);
    const char letters[] = "imaekocgjl";
    for (int i = 0; i < 10; i++) {
        // Letters count directions in steps of 256, sixteen to a full turn: 'i' is 8 * 256 = 2048,
        // half a turn, so that bullet flies toward minus x.
        int a = (letters[i] - 'a') * 256;
        EXPECT_FLOAT_EQ(field.enemyBullets[20 + i].vx, 400 * cosOf(a)) << letters[i];
        EXPECT_FLOAT_EQ(field.enemyBullets[20 + i].vy, 400 * sinOf(a)) << letters[i];
    }
}

// Later play-throughs raise plain bullets from 400 to 600 but leave seekers at 500. The letters
// after L and H add no bullets.
TEST_F(Bullets, SpeedsByKindAndPlayThrough) {
    struct Case {
        const char* pattern;
        int loop;
        int bullets;
        int kind;
        float speed;
    };
    // clang-format off
    const Case cases[] = {
        {"N", 0, 1, BulletPlain, 400},  {"N", 1, 1, BulletPlain, 600},   {"Chj", 0, 2, BulletPlain, 400},
        {"Chj", 2, 2, BulletPlain, 600}, {"Sigk", 0, 3, BulletSeeker, 500}, {"Sigk", 1, 3, BulletSeeker, 500},
        {"Lxyz", 0, 1, BulletLaser, 2000}, {"Hab", 1, 1, BulletBeam, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        stage.loopIndex = c.loop;
        fireBulletPattern(Vec3{1500, 200, 300}, c.pattern);
        EXPECT_EQ(activeBullets(), c.bullets) << c.pattern;
        for (int i = 0; i < c.bullets; i++) {
            EXPECT_EQ(field.enemyBullets[i].kind, c.kind) << c.pattern;
            EXPECT_NEAR(speedOf(field.enemyBullets[i]), c.speed, 0.01) << c.pattern;
            float z = Scene[field.enemyBullets[i].object].position.z;
            // A beam keeps the height it was fired from; the other kinds are brought to z = 0.
            EXPECT_EQ(z, c.kind == BulletBeam ? 300 : 0) << c.pattern;
        }
    }
    stage.loopIndex = 0;
}

TEST_F(Bullets, AnAimedShotFromTheShipsOwnPlaceTakesARandomDirection) {
    ship() = {300, 100, 0};
    fireBulletPattern(ship(), "N");
    ASSERT_EQ(activeBullets(), 1);
    // The offset to the ship is zero here, and scaling it to unit length would divide 0 by 0 and
    // give NaN.
    EXPECT_FALSE(std::isnan(field.enemyBullets[0].vx));
    EXPECT_NEAR(speedOf(field.enemyBullets[0]), 400, 0.01);
}

TEST_F(Bullets, TheShipsBoxIsOpenAtItsEdges) {
    struct Case {
        float dx, dy;
        bool hit;
    };
    // Offsets of the bullet from the ship. Hits lie strictly between -100 and 10 in x and between
    // -35 and 35 in y.
    const Case cases[] = {{10, 0, false},         {-100, 0, false}, {9.9f, 34.9f, true},
                          {-99.9f, -34.9f, true}, {0, 35, false},   {0, 35.5f, false}};
    for (const Case& c : cases) {
        resetStage();
        ship() = {300, 0, 0};
        fireBulletPattern(Vec3{300 + c.dx, c.dy, 0}, "L");
        // Stopped, because a laser at 2000 would travel 32 units in this step and miss the edge
        // being tested.
        field.enemyBullets[0].vx = 0;
        updateEnemyBullets(0.016f, Start);
        EXPECT_EQ(player.shipAlive == 0, c.hit) << c.dx << " " << c.dy;
    }
}

TEST_F(Bullets, APlainBulletDestroysTheShipOnceAndFliesOn) {
    fireBulletPattern(Vec3{300, 0, 0}, "Ci");
    for (int i = 0; i < 60; i++) updateEnemyBullets(0.016f, Start + 16 * uint32_t(i));
    EXPECT_EQ(count(" ship-hit"), 1);
    EXPECT_EQ(field.enemyBullets[0].active, 1);
    // 60 steps of 0.016 s at 400 cover 384 units, from 300 to -84, so the bullet kept its course
    // after the hit.
    EXPECT_LT(Scene[field.enemyBullets[0].object].position.x, -50);
}

TEST_F(Bullets, SeekersNeverPassFiveHundred) {
    ship() = {0, -400, 0};
    fireBulletPattern(Vec3{1500, 400, 0}, "Sacegikmo");
    float fastest = 0;
    for (int i = 0; i < 600; i++) {
        updateEnemyBullets(0.02f, Start);
        for (const EnemyBullet& b : field.enemyBullets)
            if (b.active && b.kind == BulletSeeker) fastest = std::fmax(fastest, speedOf(b));
        // Revived after each step, since a hit would leave the ship dead for the rest of the run.
        player.shipAlive = 1;
    }
    EXPECT_LE(fastest, 500.01f);
    // Guards against an empty check: with no live seeker, fastest would stay 0 and still pass the
    // upper limit.
    EXPECT_GT(fastest, 499.0f);
}

TEST_F(Bullets, ABeamSegmentLivesTwoFramesAndBurnsTheMiddleOfTheField) {
    struct Case {
        float shipY;
        bool hit;
    };
    // The shot starts at y = 500, yet the ship's own distance from y = 0 decides: 99.5 burns, 100
    // does not.
    for (Case c : {Case{99, true}, Case{-99.5f, true}, Case{100, false}}) {
        resetStage();
        ship() = {0, c.shipY, 0};
        fireBulletPattern(Vec3{1500, 500, 700}, "H");
        updateEnemyBullets(0.016f, Start);
        EXPECT_EQ(field.enemyBullets[0].active, 1);
        EXPECT_EQ(player.shipAlive == 0, c.hit) << c.shipY;
        player.shipAlive = 1;
        updateEnemyBullets(0.016f, Start);
        EXPECT_EQ(field.enemyBullets[0].active, 0);
        EXPECT_EQ(player.shipAlive == 0, c.hit) << "the second frame too, " << c.shipY;
    }
}

using Items = StageFixture;

TEST_F(Items, PickupsByKind) {
    struct Case {
        int kind;
        int stock;
        int stockAfter;
        int scoreAfter;
        int shipsAfter;
    };
    // clang-format off
    const Case cases[] = {
        {ItemFlash, 5, 5, 4000, 3}, {ItemFlash, 2, 3, 0, 3}, {ItemPower, 5, 5, 4000, 3},
        {ItemSide, 4, 5, 0, 3},     {ItemBonus, 1, 1, 2000, 3}, {ItemOneUp, 1, 1, 0, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        stage.score = 0;
        stage.shipsLeft = 3;
        // Kinds 1 to 3 have a stock each, at kind - 1. It holds at most 5, and a panel picked up
        // at 5 pays 4000 points instead. The other kinds watch slot 0, which must stay unchanged.
        int stockIndex = c.kind <= 3 ? c.kind - 1 : 0;
        stage.bombCount[stockIndex] = c.stock;
        dropItem(150, -150, c.kind);
        pickUpItems(Start);
        EXPECT_EQ(field.items[0].active, 0) << c.kind;
        EXPECT_EQ(stage.bombCount[stockIndex], c.stockAfter) << c.kind;
        EXPECT_EQ(stage.score, c.scoreAfter) << c.kind;
        EXPECT_EQ(stage.shipsLeft, c.shipsAfter) << c.kind;
    }
    // One sound for each of the six cases, so resetStage must not clear the log being counted.
    EXPECT_EQ(count(" sound GETITEM flush=0"), 6);
}

TEST_F(Items, OutOfReachPanelsStay) {
    dropItem(200, 0, ItemBonus);
    dropItem(0, -200, ItemBonus);
    pickUpItems(Start);
    EXPECT_EQ(field.items[0].active, 1);
    EXPECT_EQ(field.items[1].active, 1);
}

TEST_F(Items, AFlipChangesTheKindAtTheHalfTurnAndEndsFlat) {
    struct Case {
        int kind;
        int afterOne;
        int afterTwo;
    };
    const Case cases[] = {
        {ItemFlash, ItemPower, ItemSide}, {ItemSide, ItemFlash, ItemPower}, {ItemBonus, ItemBonus, ItemBonus}};
    for (const Case& c : cases) {
        resetStage();
        dropItem(1500, 0, c.kind);
        for (int expected : {c.afterOne, c.afterTwo}) {
            // Starts a flip by hand; the limit of 200 frames keeps a flip that does not end from
            // hanging the test.
            field.items[0].flipState = 1;
            int frames = 0;
            while (field.items[0].flipState != 0 && frames < 200) {
                updateItems(0.01f, Start);
                frames++;
            }
            EXPECT_EQ(field.items[0].kind, expected) << c.kind;
            // Kinds start at 1, hence the -1: kind 1 uses ModelFlashBomPanel itself.
            EXPECT_EQ(Scene[field.items[0].object].model, &models[ModelFlashBomPanel - 1 + expected]);
            EXPECT_EQ(Scene[field.items[0].object].angleY, 0);
            EXPECT_NEAR(frames, 100, 5) << "about one turn a second";
        }
    }
}

TEST_F(Items, PanelsDriftAndLeaveBehindTheShip) {
    dropItem(-160, 900, ItemFlash);
    updateItems(0.1f, Start);
    // The drift is 250 units a second, so -160 becomes -185 after 0.1 s. The next step would reach
    // -210, too far behind the ship, and the panel is removed.
    EXPECT_FLOAT_EQ(Scene[field.items[0].object].position.x, -185);
    updateItems(0.1f, Start);
    EXPECT_EQ(field.items[0].active, 0);
    EXPECT_EQ(Scene[field.items[0].object].visible, 0);
}

}  // namespace
}  // namespace stage_test
