// The invulnerable ship: each contact with what would destroy it is traced
// once as a hit, and the ship and everything else fly on.
#include "game/invulnerable.h"

#include "engine/scene.h"
#include "game/collisions.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

// The flag is set once here and has to last through the resetStage() that the contact test calls
// before each case.
class Invulnerable : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        player.shipInvulnerable = true;
    }
};

// The frame function is a plain pointer, so its lambdas capture nothing and go by the frame number
// alone. hits counts contacts, not frames in contact.
struct Contact {
    const char* name;
    void (*frame)(int i, uint32_t now);  // frame i of 60 at 16 ms
    const char* line;
    int hits;
};

// Enemies move before their bullets, and both see the same tick and frame time.
void step(uint32_t now) {
    updateEnemies(0.016f, now);
    updateEnemyBullets(0.016f, now);
}

// clang-format off
const Contact contacts[] = {
    {"a plain bullet through the ship", [](int i, uint32_t now) {
        if (i == 0) fireBulletPattern(Vec3{300, 0, 0}, "Ci");
        step(now);
    }, " hit bullet\n", 1},
    {"a laser bolt", [](int i, uint32_t now) {
        if (i == 0) fireBulletPattern(Vec3{900, 10, 0}, "L");
        step(now);
    }, " hit bullet\n", 1},
    {"two bullets, one after the other", [](int i, uint32_t now) {
        // The second bullet comes 30 frames, or 480 ms, after the first, so it makes a contact of
        // its own.
        if (i == 0 || i == 30) fireBulletPattern(Vec3{150, 0, 0}, "Ci");
        step(now);
    }, " hit bullet\n", 2},
    {"an enemy sitting on the ship", [](int i, uint32_t now) {
        if (i == 0) {
            int j = findFreeEntry();
            field.enemies[0] = Enemy{1, j, KindTb, now, now + 100000, 10, 0, {}, 300, 0, 0};
            KvSetObject(&Scene[j], 1, 1, 50, 0, 0, 2048, 0, 0, &models[enemyModel(KindTb)]);
        }
        // Put back on each frame so that the enemy cannot fly off: sixty frames of overlap are one
        // contact and one hit.
        Scene[field.enemies[0].object].position = Vec3{50, 0, 0};
        step(now);
    }, " hit ram\n", 1},
    {"a beam fired every frame", [](int, uint32_t now) {
        fireBulletPattern(Vec3{1500, 0, 140}, "H");
        step(now);
    }, " hit beam\n", 1},
    {"a beam that stops and comes again", [](int i, uint32_t now) {
        // Frames 20 to 24 have no beam. That gap ends the first contact, so the beam from frame 25
        // on counts as a second hit.
        if (i < 20 || i >= 25) fireBulletPattern(Vec3{1500, 0, 140}, "H");
        step(now);
    }, " hit beam\n", 2},
};
// clang-format on

TEST_F(Invulnerable, EachContactIsOneHitAndTheShipFliesOn) {
    for (const Contact& c : contacts) {
        resetStage();
        ship() = {0, 0, 0};
        // The trace is cut at its present length, so only what this contact adds is searched.
        std::string before = traced();
        for (int i = 0; i < 60; i++) c.frame(i, Start + 16 * uint32_t(i));
        std::string during = traced().substr(before.size());
        int hits = 0;
        for (size_t at = during.find(" hit "); at != std::string::npos; at = during.find(" hit ", at + 1)) hits++;
        int these = 0;
        for (size_t at = during.find(c.line); at != std::string::npos; at = during.find(c.line, at + 1)) these++;
        EXPECT_EQ(these, c.hits) << c.name << "\n" << during;
        // Both counts must equal the expected number: the line asked for appears that often, and
        // no hit of another kind is traced beside it.
        EXPECT_EQ(hits, c.hits) << c.name << "\n" << during;
        EXPECT_EQ(player.shipAlive, 1) << c.name;
        EXPECT_EQ(during.find("ship-hit"), std::string::npos) << c.name;
        EXPECT_EQ(during.find("PEXPLODE"), std::string::npos) << c.name;
    }
}

// Two contacts fall on one tick, and each is traced. The enemy keeps its 10 hit points, the bullet
// its slot, and no ship is taken.
TEST_F(Invulnerable, WhatHitTheShipGoesOnAsAfterADestroyedShip) {
    place(0, KindTb, 50, 0, 0, 10);
    field.enemies[0].nextFireTick = Start + 100000;
    fireBulletPattern(Vec3{0, 0, 0}, "Ci");
    step(Start);
    EXPECT_EQ(count(" hit ram\n"), 1);
    EXPECT_EQ(count(" hit bullet\n"), 1);
    EXPECT_EQ(field.enemies[0].active, 1);
    EXPECT_EQ(field.enemies[0].hitPoints, 10);
    EXPECT_EQ(field.enemyBullets[0].active, 1) << "a bullet is not used up by a hit";
    EXPECT_EQ(stage.shipsLeft, 3);
}

TEST_F(Invulnerable, OffTheShipIsDestroyedAsEver) {
    player.shipInvulnerable = false;
    fireBulletPattern(Vec3{1500, 0, 140}, "H");
    step(Start);
    EXPECT_EQ(player.shipAlive, 0);
    EXPECT_EQ(count(" ship-hit\n"), 1);
    // The loss is traced as " ship-hit", which the search for " hit " does not match, as a hyphen
    // stands before the word.
    EXPECT_EQ(count(" hit "), 0);
}

}  // namespace
}  // namespace stage_test
