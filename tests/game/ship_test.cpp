// The ship: steering limits, the bank, the death sequence and what follows.
#include "game/ship.h"
#include "engine/scene.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

using Ship = StageFixture;

// One key held for one frame. The step is 500 * frameScale, so 0.05 moves 25 and 0.5 moves 250,
// and the result is held within 0 to 1000 in x and -560 to 560 in y. From y -400, a step right
// would reach -650 and stops at -560.
struct MoveCase {
    int key;
    Vec3 from;
    float frameScale;
    Vec3 to;
};

TEST_F(Ship, MovesAtFiveHundredAndStopsAtTheLimits) {
    // clang-format off
    const MoveCase cases[] = {
        {plat::KeyLeft, {500, 0, 0}, 0.05f, {500, 25, 0}},
        {plat::KeyLeft, {500, 560, 0}, 0.05f, {500, 560, 0}},
        {plat::KeyRight, {500, -400, 0}, 0.5f, {500, -560, 0}},
        {plat::KeyUp, {900, 0, 0}, 0.5f, {1000, 0, 0}},
        {plat::KeyDown, {100, 0, 0}, 0.5f, {0, 0, 0}},
        {plat::keyNumpad(8), {0, 0, 0}, 0.05f, {25, 0, 0}},
        {plat::keyNumpad(4), {0, 0, 0}, 0.5f, {0, 250, 0}},
    };
    // clang-format on
    for (const MoveCase& c : cases) {
        resetStage();
        ship() = c.from;
        plat::headless::keyDown(c.key);
        updateShip(c.frameScale, Start);
        // Released before the next case, which would otherwise run with two keys held.
        plat::headless::keyUp(c.key);
        EXPECT_FLOAT_EQ(ship().x, c.to.x) << c.key;
        EXPECT_FLOAT_EQ(ship().y, c.to.y) << c.key;
        EXPECT_EQ(ship().z, 0);
    }
}

TEST_F(Ship, BankBuildsAtTheLimitAndHoldsAtTwoFiftySix) {
    // Already at the limit, so the key cannot move the ship and only the bank changes.
    ship().y = 560;
    plat::headless::keyDown(plat::KeyLeft);
    int frames = 0;
    // The frame limit ends the loop if the bank never gets there. At a net 10 a frame, 25 frames
    // give 250 and the 26th gives 260.
    while (Scene[1].angleX < 256 && frames < 100) {
        updateShip(1.0f / 30, Start);
        frames++;
    }
    // Net 300 a second: 23 up and 13 back each frame at 30 frames a second.
    EXPECT_EQ(frames, 26) << "about 0.85 s";
    EXPECT_EQ(ship().y, 560);
    // The bank may overshoot 256 by part of a step, so the value reached is kept and compared, not
    // 256 itself.
    int bank = Scene[1].angleX;
    for (int i = 0; i < 30; i++) updateShip(1.0f / 30, Start);
    EXPECT_EQ(Scene[1].angleX, bank) << "held at its bank while the key is down";
    plat::headless::keyUp(plat::KeyLeft);
    // With the key up only the recentring is left: 13 a frame for 30 frames is 390, more than the
    // 260 built up, so the bank must stop at 0 without swinging over.
    for (int i = 0; i < 30; i++) updateShip(1.0f / 30, Start);
    EXPECT_EQ(Scene[1].angleX, 0);
}

TEST_F(Ship, BothSideKeysCancelOut) {
    plat::headless::keyDown(plat::KeyLeft);
    plat::headless::keyDown(plat::KeyRight);
    // Each key moves the ship 50 units in 0.1 s, in opposite directions.
    updateShip(0.1f, Start);
    EXPECT_EQ(ship().y, 0);
    EXPECT_EQ(Scene[1].angleX, 0) << "70 up, 70 down, nothing left to recentre";
}

TEST_F(Ship, ExplosionStepsThroughNineFramesThenHides) {
    struct Case {
        uint32_t t;
        // -1 means the model is not checked, because the ship is hidden by then.
        int model;
        int visible;
    };
    const Case cases[] = {{0, ModelExplode1, 1},
                          {99, ModelExplode1, 1},
                          {100, ModelExplode2, 1},
                          {800, ModelExplode9, 1},
                          {899, ModelExplode9, 1},
                          {900, -1, 0},
                          {3999, -1, 0}};
    // The death is set up by hand. From here the update goes by the time since deathTick: each
    // model lasts 100 ms, so 99 still shows the first, 100 the second and 899 the ninth, and at
    // 900 the ship is hidden.
    player.shipAlive = 0;
    player.deathTick = Start;
    for (const Case& c : cases) {
        updateShip(0.016f, Start + c.t);
        EXPECT_EQ(Scene[1].visible, c.visible) << c.t;
        if (c.model >= 0) {
            EXPECT_EQ(Scene[1].model, &models[c.model]) << c.t;
        }
    }
    EXPECT_EQ(ship().x, 0);
    EXPECT_EQ(stage.shipsLeft, 3) << "nothing counted before the fourth second";
}

TEST_F(Ship, FourSecondsAfterTheHitTheGameGoesOnOrEnds) {
    struct Case {
        int ships;
        ScreenMode mode;
        int shipsAfter;
        ScreenMode modeAfter;
    };
    // clang-format off
    const Case cases[] = {
        {1, ModePlaying, 0, ModeGameOver},
        {2, ModePlaying, 1, ModeStageIntro},
        {2, ModeStageClear, 2, ModeStageClear},
        {2, ModeGameOver, 2, ModeGameOver},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        stage.shipsLeft = c.ships;
        screen.screenMode = c.mode;
        // A start 20 s back can be told apart from the current tick, so a restarted stage clock
        // would show.
        stage.stageStartTick = Start - 20000;
        player.shipAlive = 0;
        player.deathTick = Start;
        // The last millisecond of the wait must change nothing; the next call, one millisecond
        // later, takes the step.
        updateShip(0.016f, Start + 3999);
        EXPECT_EQ(stage.shipsLeft, c.ships);
        updateShip(0.016f, Start + 4000);
        // A ship is taken off only while the stage is being played. After a stage clear or a game
        // over, the same four seconds leave the count and the mode alone.
        EXPECT_EQ(stage.shipsLeft, c.shipsAfter) << c.ships << " " << c.mode;
        EXPECT_EQ(screen.screenMode, c.modeAfter) << c.ships << " " << c.mode;
        if (c.modeAfter == ModeStageIntro) {
            EXPECT_EQ(stage.stageStartTick, Start - 20000) << "the script carries on from where it was";
            EXPECT_EQ(player.shipAlive, 1);
        }
        // Only a change of mode sets the start tick, so the case that was already in game over is
        // left out.
        if (c.modeAfter == ModeGameOver && c.mode == ModePlaying) {
            EXPECT_EQ(screen.modeStartTick, Start + 4000);
        }
    }
    // Counted over all four cases together, since the trace runs on through the resets.
    EXPECT_EQ(count(" ship-lost 0\n"), 1);
    EXPECT_EQ(count(" game-over 0\n"), 1);
}

}  // namespace
}  // namespace stage_test
