// The third stage's boss: the pose cycle and how it is walked, the
// tentacles hung from the core, the patrol, the laser stream with its fans,
// who fires in which form, and the fight won through the forms.
#include "game/third_boss.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "game/collisions.h"
#include "game/enemy_params.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Drives the boss through the core's own update, which also places the eight segments. A fight
// starts with bring, which spawns the boss still descending in phase 0; land then takes it to z 0
// and phase 1, where the patrol and the firing begin.
class ThirdBoss : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        bring();
    }
    void bring(uint32_t now = Start) {
        atBoss(2);
        spawnBoss(0.016f, now);
        ASSERT_EQ(stage.bossPhase, 1);
    }
    Enemy& core() { return field.enemies[0]; }
    // The pose follows now and the patrol follows frameScale, so a test can move one without the
    // other: step(0, now) poses the tentacles while the core keeps its x.
    void step(float frameScale, uint32_t now) { updateThirdBossCore(0, core().object, frameScale, now); }
    void land(uint32_t now) {
        // From 0.01 one step of 0.016 is enough to reach z 0. Landing also restarts the pose, with
        // poseIndex 1 and eventTick at now, so tests that want another row must set both after
        // this call.
        at(0).z = 0.01f;
        step(0.016f, now);
        ASSERT_EQ(core().phase, 1);
    }
    // Frees every enemy bullet; returns how many of this kind there were.
    int takeBullets(int kind) {
        int n = 0;
        for (EnemyBullet& b : field.enemyBullets) {
            if (!b.active) continue;
            n += b.kind == kind;
            // Bullets of the other kinds are freed too, so they do not pile up over the many steps
            // some tests take. A bullet and its Scene entry have separate flags, and both must be
            // cleared.
            b.active = 0;
            Scene[b.object].visible = 0;
        }
        return n;
    }
};

bool samePose(const ThirdBossPose& a, const ThirdBossPose& b) {
    if (a.ms != b.ms) return false;
    for (int i = 0; i < 9; i++)
        if (a.angle[i] != b.angle[i]) return false;
    return true;
}

TEST_F(ThirdBoss, TheCycleRepeatsTheWaveAndMirrorsTheRippleIn25170Ms) {
    int total = 0;
    for (const ThirdBossPose& p : thirdBossPoses) total += p.ms;
    EXPECT_EQ(total, 25170);
    // Rows 1 to 8 come again as 9 to 16 and as 17 to 24. The ripple is mirrored about row 46: row
    // 47 equals row 45, and so on out to 55 and 37. A change to one of these rows, its duration
    // included, has to be made in its copies too.
    for (int k = 1; k <= 8; k++) {
        EXPECT_TRUE(samePose(thirdBossPoses[8 + k], thirdBossPoses[k])) << k;
        EXPECT_TRUE(samePose(thirdBossPoses[16 + k], thirdBossPoses[k])) << k;
    }
    for (int k = 1; k <= 9; k++) EXPECT_TRUE(samePose(thirdBossPoses[46 + k], thirdBossPoses[46 - k])) << k;
}

TEST_F(ThirdBoss, OnTheLandingFrameTheTentaclesHangInTheirSpawnPlaces) {
    at(0).z = 0.5f;
    step(0.016f, Start + 7000);
    EXPECT_EQ(core().phase, 1);
    // The index names the row being moved toward, so 1 with no time elapsed is exactly the pose of
    // row 0.
    EXPECT_EQ(bosses.poseIndex, 1);
    EXPECT_EQ(core().eventTick, Start + 7000);
    EXPECT_EQ(ThirdBossCoreParams(core()).patrolDirection, -1);
    EXPECT_EQ(Scene[core().object].angleZ, 2048) << "row 0, the fraction 0";
    EXPECT_EQ(at(0).x, 1500) << "the patrol starts next frame";
    // Odd slots hang at y -150, even ones at 150. From the core at 1500 the joint is 50 on and the
    // first centre 80 beyond it, at 1370. Inner segments are 160 long, giving 1210 and 1050. The
    // end segment's joint is at 970 and its centre 133 further, at 837.
    struct Case {
        int slot;
        float x, y;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1370, -150}, {2, 1370, 150}, {3, 1210, -150}, {4, 1210, 150},
        {5, 1050, -150}, {6, 1050, 150}, {7, 837, -150},  {8, 837, 150},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(thirdBossBend(field.enemies[c.slot]), 0) << c.slot;
        EXPECT_NEAR(at(c.slot).x, c.x, 0.01) << c.slot;
        EXPECT_NEAR(at(c.slot).y, c.y, 0.01) << c.slot;
        EXPECT_EQ(at(c.slot).z, 0) << c.slot;
        EXPECT_EQ(Scene[field.enemies[c.slot].object].angleZ, 2048) << c.slot;
    }
}

TEST_F(ThirdBoss, ABentSegmentTurnsItsChildren) {
    land(Start);
    // Slot 1 bent by a quarter turn: its child hangs off at right angles.
    core().eventTick = Start;
    bosses.poseIndex = 34;  // toward row 34 from row 33 (1024, -1024), fraction 0
    step(0, Start);
    // Angles count 4096 to a turn: 2048 is a straight tentacle along -x, and another 1024 turns it
    // a quarter further, to 3072.
    EXPECT_EQ(Scene[field.enemies[1].object].angleZ, 2048 + 1024);
    EXPECT_EQ(Scene[field.enemies[3].object].angleZ, 2048 + 1024) << "bends are relative to the parent";
    // Slot 1: joint (-50, -150) from the core, centre 80 along 3072 (-y).
    EXPECT_NEAR(at(1).x, at(0).x - 50, 0.01);
    EXPECT_NEAR(at(1).y, -150 - 80, 0.01);
    // The child carries on from the far end of its parent: one whole segment of 160, then 80 to
    // its own centre, gives -390. Slot 2 starts the other tentacle and bends the mirrored way, to
    // 230.
    EXPECT_NEAR(at(3).y, -150 - 160 - 80, 0.01);
    EXPECT_NEAR(at(2).y, 150 + 80, 0.01);
}

TEST_F(ThirdBoss, ALongFrameOvershootsAndTheAnimationCatchesUpARowAFrame) {
    land(Start);
    core().eventTick = Start;
    bosses.poseIndex = 1;
    // 600 ms into a 230 ms row: one row on, 370 ms into the next, unclamped.
    step(0, Start + 600);
    EXPECT_EQ(bosses.poseIndex, 2);
    EXPECT_EQ(core().eventTick, Start + 230);
    // The fraction is 370 / 230, about 1.61, and is not held to 1: slot 1 runs from 200 past its
    // target 141 to about 105, slot 3 from 0 past -141 to about -227. The next step takes row 2
    // off the clock as well, which leaves 140 ms in row 3, too little to move on.
    EXPECT_FLOAT_EQ(thirdBossBend(field.enemies[1]), 200 + (141 - 200) * 370.0f / 230);
    EXPECT_FLOAT_EQ(thirdBossBend(field.enemies[3]), 0 + (-141 - 0) * 370.0f / 230);
    step(0, Start + 600);
    EXPECT_EQ(bosses.poseIndex, 3);
    EXPECT_EQ(core().eventTick, Start + 460);
    step(0, Start + 600);
    EXPECT_EQ(bosses.poseIndex, 3) << "caught up";
}

TEST_F(ThirdBoss, TheCoreTurnsOnceAroundAndBack) {
    land(Start);
    struct Case {
        int row;
        uint32_t into;
        int angleZ;
    };
    // clang-format off
    const Case cases[] = {
        {56, 0, 2048},   {56, 500, 3072},  {57, 0, 4096},  {57, 1000, 6144},
        {58, 500, 5120}, {59, 0, 4096},    {59, 1000, 2048}, {60, 0, 2048},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Angles run past 4096 without being wrapped: from 2048 to 6144 over rows 56 and 57 is one
        // whole turn, and rows 58 and 59 undo it. Halfway through row 56 gives 3072. With wrapped
        // rows, 2048 and 6144 would be the same angle and the turn would be lost.
        bosses.poseIndex = c.row;
        core().eventTick = Start;
        step(0, Start + c.into);
        EXPECT_EQ(Scene[core().object].angleZ, c.angleZ) << c.row << " +" << c.into;
    }
}

TEST_F(ThirdBoss, ThePatrolTurnsAtEightHundredAndFifteenHundred) {
    land(Start);
    bosses.poseIndex = 0;
    struct Case {
        float x, direction, xAfter, directionAfter;
    };
    // A step of 0.1 moves the core by 10. From 805 it would reach 795, so it is held at 800 and
    // turned; from 1495 it would reach 1505 and is held at 1500. Between the ends the direction is
    // kept.
    const Case cases[] = {{805, -1, 800, 1}, {1495, 1, 1500, -1}, {1000, -1, 990, -1}, {1000, 1, 1010, 1}};
    for (const Case& c : cases) {
        at(0).x = c.x;
        ThirdBossCoreParams(core()).patrolDirection = c.direction;
        core().eventTick = Start;
        step(0.1f, Start + 10);
        EXPECT_FLOAT_EQ(at(0).x, c.xAfter) << c.x;
        EXPECT_EQ(ThirdBossCoreParams(core()).patrolDirection, c.directionAfter) << c.x;
    }
}

TEST_F(ThirdBoss, TheLaserStreamRunsOnlyTowardTheHoldPose) {
    land(Start);
    // Row 64 takes 460 ms and leads into the hold pose of 3000 ms. The loop begins before the
    // stream and ends 500 ms after it, so a laser on either side would be caught.
    bosses.poseIndex = 64;
    core().eventTick = Start;
    core().nextFireTick = 0;
    bosses.coreShotCount = 0;
    int lasers = 0;
    uint32_t first = 0, last = 0;
    for (uint32_t t = 1; t <= 460 + 3000 + 500; t++) {
        // Read before the step, since the step can move on to the next row: a laser belongs to the
        // row that was current when the call began.
        int pose = bosses.poseIndex;
        step(0.001f, Start + t);
        int l = takeBullets(BulletLaser);
        if (l == 0) continue;
        EXPECT_EQ(pose, ThirdBossHoldPose) << t;
        if (first == 0) first = t;
        last = t;
        lasers += l;
    }
    EXPECT_GT(first, 460u);
    EXPECT_LE(last - first, 3000u);
    EXPECT_EQ(bosses.coreShotCount, lasers);
    // A shot sets the next one 50 ms on, and that one goes on the first tick after, so they come
    // every 51 ms: 3000 / 51 is 58, give or take one at the ends.
    EXPECT_NEAR(lasers, 3000 / 51, 1);
}

TEST_F(ThirdBoss, EverySixthLaserBringsAFiveBulletFanFromTheMuzzle) {
    land(Start);
    bosses.poseIndex = ThirdBossHoldPose;
    core().eventTick = Start;
    struct Case {
        int countBefore;
        int plain;
    };
    // The fan comes when the count before the shot divides by six: 0, 6 and 600 bring five plain
    // bullets; 1, 5 and 601 bring none. The laser is fired in each case and adds one to the count,
    // while the fan adds nothing.
    const Case cases[] = {{0, 5}, {1, 0}, {5, 0}, {6, 5}, {600, 5}, {601, 0}};
    for (const Case& c : cases) {
        bosses.coreShotCount = c.countBefore;
        core().nextFireTick = 0;
        at(0).x = 1000;
        ThirdBossCoreParams(core()).patrolDirection = 0;
        step(0, Start + 1);
        int lasers = 0, plain = 0;
        for (EnemyBullet& b : field.enemyBullets) {
            if (!b.active) continue;
            if (b.kind == BulletLaser) {
                lasers++;
                EXPECT_EQ(Scene[b.object].position.x, 900);
            }
            plain += b.kind == BulletPlain;
        }
        takeBullets(BulletPlain);
        EXPECT_EQ(lasers, 1) << c.countBefore;
        EXPECT_EQ(plain, c.plain) << c.countBefore;
        EXPECT_EQ(bosses.coreShotCount, c.countBefore + 1);
        EXPECT_EQ(core().nextFireTick, Start + 51);
    }
}

TEST_F(ThirdBoss, SegmentsHoldFireInTheFirstFormAndWhileDescending) {
    struct Case {
        int phase;
        float form;
        int bullets;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 8}, {1, 2, 8}};
    for (const Case& c : cases) {
        bring();
        if (c.phase == 1) land(Start);
        // activeBullets counts every kind, so the pose is set to a row where the core's laser
        // stream is silent and just the segments' shots are left. The form is written straight
        // into the core's parameters while the segments keep their first kinds, so it is the form
        // that decides who fires.
        bosses.poseIndex = 0;
        core().eventTick = Start;
        ThirdBossCoreParams(core()).form = c.form;
        for (int k = 1; k <= 8; k++) field.enemies[k].nextFireTick = Start;
        step(0.016f, Start + 10);
        EXPECT_EQ(activeBullets(), c.bullets) << c.phase << " form " << c.form;
    }
}

TEST_F(ThirdBoss, EndSegmentsFireFarMoreOftenThanInnerOnes) {
    struct Case {
        int loop;
        int slot;
        uint32_t below;
    };
    // The delay to the next shot is drawn below a bound: 2500 for an end segment, halved to 1250
    // on loop 1, and 30000 for an inner one on either loop.
    const Case cases[] = {{0, 7, 2500}, {1, 8, 1250}, {0, 1, 30000}, {1, 6, 30000}};
    for (const Case& c : cases) {
        bring();
        stage.loopIndex = c.loop;
        land(Start);
        bosses.poseIndex = 0;
        ThirdBossCoreParams(core()).form = 1;
        uint32_t longest = 0;
        for (int shot = 0; shot < 200; shot++) {
            uint32_t now = Start + 10 + shot;
            core().eventTick = now;
            // The other segments are put a million ticks off, so the one bullet expected below
            // comes from the tested slot. Keeping eventTick at now holds the pose still over all
            // 200 shots.
            for (int k = 1; k <= 8; k++) field.enemies[k].nextFireTick = now + 1000000;
            field.enemies[c.slot].nextFireTick = now - 1;
            step(0, now);
            ASSERT_EQ(takeBullets(BulletPlain), 1);
            longest = std::max(longest, field.enemies[c.slot].nextFireTick - now);
        }
        EXPECT_LT(longest, c.below) << c.loop << " slot " << c.slot;
        // Catches a bound that is too low: of 200 even draws below 2500, at least one should pass
        // 2250. The fixture seeds the generator, so the draws are the same on each run.
        EXPECT_GT(longest, c.below * 9 / 10) << c.loop << " slot " << c.slot;
    }
}

TEST_F(ThirdBoss, TheTwentyFourthSegmentDestroysTheCoreAndClearsTheStage) {
    land(Start);
    stage.score = 0;
    const int coreModels[] = {ModelSk1a, ModelSk1b, ModelSk1c};
    for (int form = 0; form < 3; form++) {
        EXPECT_EQ(Scene[core().object].model, &models[coreModels[form]]) << form;
        for (int k = 1; k <= 8; k++) {
            EXPECT_EQ(screen.screenMode, ModePlaying) << form << " " << k;
            // The last of the 24 calls turns the core into an explosion. The update after it runs
            // at the same tick, so the explosion has not burnt out when its kind is checked.
            advanceSegmentForm(k, Start + 100);
            // The recoloured segments are still moved by the core.
            updateEnemies(0.016f, Start + 100);
        }
    }
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    EXPECT_EQ(stage.score, 25000);
    EXPECT_EQ(core().kind, KindExplosion);
    EXPECT_EQ(count("stage-clear 3"), 1);
}

TEST_F(ThirdBoss, RecolouredSegmentsFollowTheCore) {
    land(Start);
    for (int k = 1; k <= 8; k++) advanceSegmentForm(k, Start);
    ASSERT_EQ(core().kind, KindThirdBossCoreB);
    ASSERT_EQ(field.enemies[7].kind, KindThirdBossEndSegmentB);
    bosses.poseIndex = 1;  // at row 0, all straight
    core().eventTick = Start + 5;
    // The core is moved far from where it landed, so segments left behind would show. A straight
    // end segment lies 50 + 480 + 133 = 663 from the core; the check is relative because the
    // update's patrol moves the core as well.
    at(0).x = 1000;
    updateEnemies(0.016f, Start + 5);
    EXPECT_NEAR(at(7).x, at(0).x - 663, 0.5);
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

// A pose clock far from now (a long stall, or a tick ahead of now) runs the
// interpolation out of range: the angles then wrap in their 12 bits instead
// of overflowing.
TEST_F(ThirdBoss, APoseRunFarOutWrapsItsAngles) {
    land(Start + 7000);
    // Tick differences are unsigned: now minus eventTick is -100000, which wraps to 4294867296 ms
    // and sends the interpolation far beyond its row.
    core().eventTick = Start + 8000 + 100000;  // ahead of now: the elapsed time wraps
    step(0.016f, Start + 8000);
    for (int k = 1; k <= 8; k++) {
        const SceneObject& o = Scene[field.enemies[k].object];
        EXPECT_TRUE(std::isfinite(o.position.x) && std::isfinite(o.position.y)) << k;
    }
}

// The fight falls by forms: eight segments a form, three forms, by shots, by
// projectiles or by the flash bomb.

class ThirdBossForms : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        stage.stageIndex = 2;
        stage.timelineIndex = tables.timelineLength[2] + 1;
        spawnBoss(0.016f, Start);
        // Skips the descent by setting the phase by hand. No update has run, so the parts are
        // still at their spawn height, and tests that need a hit lower them first.
        field.enemies[0].phase = 1;
    }
};

TEST_F(ThirdBossForms, TheTwentyFourthSegmentDestroysTheCore) {
    for (int form = 0; form < 3; form++) {
        // Each form has a block of three kinds, for the core, the inner and the end segments, so
        // adding 3 gives the same part in the next form.
        EXPECT_EQ(field.enemies[0].kind, KindThirdBossCoreA + 3 * form);
        EXPECT_EQ(ThirdBossCoreParams(field.enemies[0]).form, float(form));
        for (int slot = 1; slot <= 8; slot++) {
            EXPECT_EQ(screen.screenMode, ModePlaying) << form << " " << slot;
            // Slot 8 gets no repeat call, because its first one completes the form and a second
            // would already count toward the next.
            advanceSegmentForm(slot, Start);
            // A segment already moved on is not counted twice while its
            // form lasts.
            if (slot < 8) advanceSegmentForm(slot, Start);
        }
    }
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    EXPECT_EQ(stage.score, 25000) << "the core's points only";
    EXPECT_EQ(count(" stage-clear 3\n"), 1);
}

TEST_F(ThirdBossForms, ShotsStepASegmentOnlyOnItsSecondHit) {
    int j = findFreeEntry();
    field.playerShots[0] = {1, j};
    Vec3 p = at(1);
    KvSetObject(&Scene[j], 1, 1, p.x - 40, p.y, p.z, 0, 0, 0, &models[ModelShot]);
    // The segments fly at z 700: out of the shot's reach until lowered.
    at(1).z = 0;
    updateShots(0.016f, Start);
    EXPECT_EQ(field.enemies[1].kind, KindThirdBossInnerSegmentA);
    EXPECT_EQ(field.enemies[1].hitPoints, 1);
    // The first hit used up the shot, so it is armed and shown again. The second hit takes the
    // segment to its next kind, with 2 hit points once more, and lowers the core's count from 8 to
    // 7.
    field.playerShots[0] = {1, j};
    Scene[j].visible = 1;
    Scene[j].position = {p.x - 40, p.y, 0};
    updateShots(0.016f, Start);
    EXPECT_EQ(field.enemies[1].kind, KindThirdBossInnerSegmentB);
    EXPECT_EQ(field.enemies[1].hitPoints, 2);
    EXPECT_EQ(ThirdBossCoreParams(field.enemies[0]).segmentsLeft, 7.0f);
    EXPECT_EQ(count(" sound EDAMAGE"), 0) << "no sound for these hits";
}

TEST_F(ThirdBossForms, TheFlashBombCompletesAFormAndLeavesHitPointsAlone) {
    field.enemies[0].hitPoints = 32000;
    for (int form = 0; form < 3; form++) {
        // The previous launch spent the bomb and left it active, so both are put back before the
        // next one.
        stage.bombCount[0] = 1;
        player.activeBomb = BombNone;
        plat::headless::keyDown('Z');
        launchBomb(0.016f, Start);
        plat::headless::keyUp('Z');
        // After the third form the slots hold explosions, whose kind says nothing about a form.
        // Until then, dividing the distance from the first core kind by 3 drops the part and
        // leaves the form: 4 or 5 gives 1.
        if (form < 2) {
            EXPECT_EQ(field.enemies[0].kind, KindThirdBossCoreB + 3 * form);
            for (int slot = 1; slot <= 8; slot++)
                EXPECT_EQ((field.enemies[slot].kind - KindThirdBossCoreA) / 3, form + 1) << slot;
        }
    }
    EXPECT_EQ(screen.screenMode, ModeStageClear);
}

// After the core goes up its slot is an explosion whose spin about y is kept
// where the form was: a flash bomb in the clear's three seconds must leave the
// explosions alone, whatever that rate happens to be.
TEST_F(ThirdBossForms, AFlashBombAfterTheClearLeavesTheExplosionsAlone) {
    const struct Case {
        const char* name;
        float spin;  // < 0: as drawn
    } cases[] = {{"as drawn", -1}, {"the last form's number", 2}, {"the explosions' own form", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each case tears down first; the last
        // case's teardown is left to the framework.
        TearDown();
        SetUp();
        for (int form = 0; form < 3; form++) finishThirdBossForm(Start);
        ASSERT_EQ(screen.screenMode, ModeStageClear);
        // The phase is still 1 during the clear, so it cannot be what keeps the flash from
        // treating these slots as a living boss.
        ASSERT_EQ(stage.bossPhase, 1);
        const int scored = stage.score;
        if (c.spin >= 0) explosionSpin(field.enemies[0]).aboutY = c.spin;
        stage.bombCount[0] = 1;
        player.activeBomb = BombNone;
        plat::headless::keyDown('Z');
        launchBomb(0.016f, Start + 100);
        plat::headless::keyUp('Z');
        EXPECT_EQ(stage.bombCount[0], 0) << "the bomb is still spent";
        for (int slot = 0; slot <= 8; slot++) {
            EXPECT_EQ(field.enemies[slot].kind, KindExplosion) << slot;
            EXPECT_EQ(Scene[field.enemies[slot].object].model, &models[ModelExplode1]) << slot;
        }
        EXPECT_EQ(stage.score, scored);
        EXPECT_EQ(count(" stage-clear 3\n"), 1);
        // The explosions burn out and free their slots.
        updateEnemies(0.016f, Start + 500);
        updateEnemies(0.016f, Start + 1000);
        for (int slot = 0; slot <= 8; slot++) EXPECT_EQ(field.enemies[slot].active, 0) << slot;
    }
}

TEST_F(ThirdBossForms, AProjectilePassesTheCoreAndStepsTheSegmentItMeets) {
    // The core, then segment 7, lowered onto the field in the bomb's path.
    at(0).z = 0;
    at(0).x = 600;
    at(7).z = 0;
    at(7).y = 0;
    // The ship stands 400 before the segment, and the core at 600 lies between them, so the
    // projectile has to go through the core first.
    ship() = {at(7).x - 400, 0, 0};
    plat::headless::keyDown('X');
    launchBomb(0.016f, Start);
    plat::headless::keyUp('X');
    // The cap of 40 steps ends the loop even if the projectile hits nothing; the checks below then
    // fail instead of the test hanging.
    for (int i = 0; i < 40 && player.activeBomb == BombPower; i++) updateBomb(0.016f, Start);
    EXPECT_EQ(field.enemies[0].kind, KindThirdBossCoreA) << "the core is not stepped";
    EXPECT_EQ(ThirdBossCoreParams(field.enemies[0]).segmentsLeft, 7.0f);
    EXPECT_EQ(field.enemies[7].kind, KindThirdBossEndSegmentB);
    EXPECT_EQ(player.activeBomb, BombNone) << "spent on the segment";
}

TEST_F(ThirdBossForms, TheFlashBombIsSpentWithoutEffectWhileTheBossEnters) {
    // Puts back the entering phase that SetUp skipped. The flash then leaves the stock but steps
    // no segment and takes no hit points.
    field.enemies[0].phase = 0;
    plat::headless::keyDown('Z');
    launchBomb(0.016f, Start);
    EXPECT_EQ(stage.bombCount[0], 0);
    EXPECT_EQ(field.enemies[0].kind, KindThirdBossCoreA);
    EXPECT_EQ(field.enemies[1].kind, KindThirdBossInnerSegmentA);
    EXPECT_EQ(field.enemies[1].hitPoints, 2);
}

}  // namespace
}  // namespace stage_test
