// The third stage's boss falls by forms: eight segments a form, three forms,
// by shots, by projectiles or by the flash bomb.
#include "game/collisions.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

class ThirdBossForms : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stageIndex = 2;
        timelineIndex = timelineLength[2] + 1;
        spawnBoss(0.016f, Start);
        enemies[0].phase = 1;
    }
};

TEST_F(ThirdBossForms, TheTwentyFourthSegmentDestroysTheCore) {
    for (int form = 0; form < 3; form++) {
        EXPECT_EQ(enemies[0].kind, KindSk1a + 3 * form);
        EXPECT_EQ(enemies[0].param[1], float(form));
        for (int slot = 1; slot <= 8; slot++) {
            EXPECT_EQ(screen.screenMode, ModePlaying) << form << " " << slot;
            advanceSegmentForm(slot, Start);
            // A segment already moved on is not counted twice while its
            // form lasts.
            if (slot < 8) advanceSegmentForm(slot, Start);
        }
    }
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    EXPECT_EQ(score, 25000) << "the core's points only";
    EXPECT_EQ(count(" stage-clear 3\n"), 1);
}

TEST_F(ThirdBossForms, ShotsStepASegmentOnlyOnItsSecondHit) {
    int j = findFreeEntry();
    playerShots[0] = {1, j};
    Vec3 p = at(1);
    KvSetObject(&Scene[j], 1, 1, p.x - 40, p.y, p.z, 0, 0, 0, &models[ModelShot]);
    // The segments fly at z 700: out of the shot's reach until lowered.
    at(1).z = 0;
    updateShots(0.016f, Start);
    EXPECT_EQ(enemies[1].kind, KindSk2a);
    EXPECT_EQ(enemies[1].hitPoints, 1);
    playerShots[0] = {1, j};
    Scene[j].visible = 1;
    Scene[j].position = {p.x - 40, p.y, 0};
    updateShots(0.016f, Start);
    EXPECT_EQ(enemies[1].kind, KindSk2b);
    EXPECT_EQ(enemies[1].hitPoints, 2);
    EXPECT_EQ(enemies[0].param[2], 7.0f);
    EXPECT_EQ(count(" sound EDAMAGE"), 0) << "no sound for these hits";
}

TEST_F(ThirdBossForms, TheFlashBombCompletesAFormAndLeavesHitPointsAlone) {
    enemies[0].hitPoints = 32000;
    for (int form = 0; form < 3; form++) {
        bombCount[0] = 1;
        activeBomb = BombNone;
        plat::headless::keyDown('Z');
        launchBomb(0.016f, Start);
        plat::headless::keyUp('Z');
        if (form < 2) {
            EXPECT_EQ(enemies[0].kind, KindSk1b + 3 * form);
            for (int slot = 1; slot <= 8; slot++) EXPECT_EQ((enemies[slot].kind - KindSk1a) / 3, form + 1) << slot;
        }
    }
    EXPECT_EQ(screen.screenMode, ModeStageClear);
}

// After the core goes up its slot is an explosion whose param[1] is a spin
// rate, not a form: a flash bomb in the clear's three seconds must leave the
// explosions alone, whatever that rate happens to be.
TEST_F(ThirdBossForms, AFlashBombAfterTheClearLeavesTheExplosionsAlone) {
    const struct Case {
        const char* name;
        float spin;  // < 0: as drawn
    } cases[] = {{"as drawn", -1}, {"the last form's number", 2}, {"the explosions' own form", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int form = 0; form < 3; form++) finishThirdBossForm(Start);
        ASSERT_EQ(screen.screenMode, ModeStageClear);
        ASSERT_EQ(bossPhase, 1);
        const int scored = score;
        if (c.spin >= 0) enemies[0].param[1] = c.spin;
        bombCount[0] = 1;
        activeBomb = BombNone;
        plat::headless::keyDown('Z');
        launchBomb(0.016f, Start + 100);
        plat::headless::keyUp('Z');
        EXPECT_EQ(bombCount[0], 0) << "the bomb is still spent";
        for (int slot = 0; slot <= 8; slot++) {
            EXPECT_EQ(enemies[slot].kind, KindExplosion) << slot;
            EXPECT_EQ(Scene[enemies[slot].object].model, &models[ModelExplode1]) << slot;
        }
        EXPECT_EQ(score, scored);
        EXPECT_EQ(count(" stage-clear 3\n"), 1);
        // The explosions burn out and free their slots.
        updateEnemies(0.016f, Start + 500);
        updateEnemies(0.016f, Start + 1000);
        for (int slot = 0; slot <= 8; slot++) EXPECT_EQ(enemies[slot].active, 0) << slot;
    }
}

TEST_F(ThirdBossForms, AProjectilePassesTheCoreAndStepsTheSegmentItMeets) {
    // The core, then segment 7, lowered onto the field in the bomb's path.
    at(0).z = 0;
    at(0).x = 600;
    at(7).z = 0;
    at(7).y = 0;
    ship() = {at(7).x - 400, 0, 0};
    plat::headless::keyDown('X');
    launchBomb(0.016f, Start);
    plat::headless::keyUp('X');
    for (int i = 0; i < 40 && activeBomb == BombPower; i++) updateBomb(0.016f, Start);
    EXPECT_EQ(enemies[0].kind, KindSk1a) << "the core is not stepped";
    EXPECT_EQ(enemies[0].param[2], 7.0f);
    EXPECT_EQ(enemies[7].kind, KindSk3b);
    EXPECT_EQ(activeBomb, BombNone) << "spent on the segment";
}

TEST_F(ThirdBossForms, TheFlashBombIsSpentWithoutEffectWhileTheBossEnters) {
    enemies[0].phase = 0;
    plat::headless::keyDown('Z');
    launchBomb(0.016f, Start);
    EXPECT_EQ(bombCount[0], 0);
    EXPECT_EQ(enemies[0].kind, KindSk1a);
    EXPECT_EQ(enemies[1].kind, KindSk2a);
    EXPECT_EQ(enemies[1].hitPoints, 2);
}

}  // namespace
}  // namespace stage_test
