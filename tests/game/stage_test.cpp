// The stage as a whole: the resets, the frame, the status and gauges, the
// starfield and the two overlays that end a stage.
#include "engine/scene.h"
#include "game/stage_end.h"
#include "game/starfield.h"
#include "game/status.h"
#include "screens/frames.h"
#include "shared/text.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

using Stage = StageFixture;

TEST_F(Stage, EveryStageStartsWithABombOfEachKind) {
    struct Case {
        int before[3];
        int after[3];
    };
    // A stock of 0 is raised to 1 and the other counts are kept: 0, 3, 0 becomes 1, 3, 1, while 5,
    // 5, 5 comes through unchanged.
    const Case cases[] = {{{0, 3, 0}, {1, 3, 1}}, {{5, 5, 5}, {5, 5, 5}}, {{0, 0, 0}, {1, 1, 1}}};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; i++) stage.bombCount[i] = c.before[i];
        resetStage();
        for (int i = 0; i < 3; i++) EXPECT_EQ(stage.bombCount[i], c.after[i]) << i;
    }
}

TEST_F(Stage, AResetLeavesOnlyTheCameraAndTheShip) {
    place(0, KindTb, 1000, 0, 0, 10);
    fireBulletPattern(at(0), "Cihjgk");
    dropItem(500, 0, ItemBonus);
    field.playerShots[3] = {1, findFreeEntry()};
    // The shot is written straight into its slot, so its Scene entry has to be shown by hand. Left
    // hidden, it would pass the visibility check below even if the reset overlooked shots.
    Scene[field.playerShots[3].object].visible = 1;
    resetStage();
    for (int j = 0; j < SceneSize; j++) EXPECT_EQ(Scene[j].visible, j < 2 ? 1 : 0) << j;
    EXPECT_EQ(activeShots(), 0);
    EXPECT_EQ(activeBullets(), 0);
    EXPECT_EQ(field.enemies[0].active, 0);
    EXPECT_EQ(field.items[0].active, 0);
    EXPECT_EQ(Scene[0].position.x, -350);
    EXPECT_EQ(Scene[0].position.z, 700);
    EXPECT_EQ(Scene[0].angleY, -440);
    EXPECT_EQ(Scene[0].rotationOrder, 0);
    EXPECT_EQ(player.activeBomb, BombNone);
    EXPECT_EQ(player.shipAlive, 1);
}

TEST_F(Stage, ANewGameLeavesTheStageToItsCaller) {
    // Values unlike a new game's are set first, so that a field newGame skips shows up. The stage
    // index is the one that keeps its value, so a caller has to choose the stage itself.
    stage.stageIndex = 3;
    stage.score = 12345;
    stage.shipsLeft = 1;
    stage.timelineIndex = 90;
    newGame();
    EXPECT_EQ(stage.stageIndex, 3);
    EXPECT_EQ(stage.score, 0);
    EXPECT_EQ(stage.shipsLeft, 3);
    EXPECT_EQ(stage.timelineIndex, 0);
}

TEST_F(Stage, FramesKeepTheCameraAndClearToTheFlashThenToBlack) {
    plat::headless::keyDown('Z');
    plat::Dc* window = plat::getDc(view.mainWindow);
    runStageFrame(window);
    EXPECT_EQ(player.activeBomb, BombFlash);
    EXPECT_EQ(stage.backgroundColour, 0x02FFFFFFu);
    // Z is let go so the later frames do not see the bomb key held. The colour is checked after
    // the second of the two frames, so the test does not fix which of them drops the flash.
    plat::headless::keyUp('Z');
    plat::headless::advanceClock(900);
    runStageFrame(window);
    runStageFrame(window);
    EXPECT_EQ(stage.backgroundColour, 0u);
    EXPECT_EQ(Scene[0].position.x, -350);
    EXPECT_EQ(Scene[0].position.y, 0);
    EXPECT_EQ(Scene[0].position.z, 700);
    plat::releaseDc(view.mainWindow, window);
}

// The frame that replaces a lost ship starts the stage intro: a bomb or
// fire key held over the replacement spends nothing the player never saw.
TEST_F(Stage, TheFrameThatReplacesALostShipLaunchesNoBombAndFiresNoShot) {
    plat::Dc* window = plat::getDc(view.mainWindow);
    plat::headless::keyDown(plat::KeySpace);
    for (int key : {'Z', 'X', 'C'}) {
        resetStage();
        // The previous key's pass ended in ModeStageIntro, and each replacement has to start from
        // play again.
        screen.screenMode = ModePlaying;
        stage.shipsLeft = 3;
        player.shipAlive = 0;
        player.deathTick = plat::getTickCount() - 4000;
        plat::headless::keyDown(key);
        runStageFrame(window);
        plat::headless::keyUp(key);
        EXPECT_EQ(screen.screenMode, ModeStageIntro) << char(key);
        EXPECT_EQ(stage.shipsLeft, 2) << char(key);
        EXPECT_EQ(player.activeBomb, BombNone) << char(key);
        EXPECT_EQ(stage.bombCount[0] + stage.bombCount[1] + stage.bombCount[2], 3) << char(key);
        EXPECT_EQ(activeShots(), 0) << char(key);
    }
    // The stock alone could not prove this: a stage reset refills an empty stock to one and would
    // hide a bomb spent just before it. The trace covers all three keys at once.
    EXPECT_EQ(count(" bomb "), 0);
    plat::releaseDc(view.mainWindow, window);
}

TEST_F(Stage, GaugesShowTheStocksInTheirColours) {
    stage.bombCount[0] = 0;
    stage.bombCount[1] = 5;
    stage.bombCount[2] = 2;
    fillSurface(0);
    drawStatus(0.016f, Start);
    plat::Size text = drawAnchoredText(view.backBufferDC, 0, 0, nullptr, "HI", NoColour, NoColour, nullptr, 0);
    int w = view.viewWidth;
    // The gauges start 2 pixels under the text, and half a box's side leads to their middle. At
    // width 640 the second gauge's third box has its left at int(43.2 + 200 + 64) = 307 and its
    // centre at 307 + 12 = 319.
    int middle = text.cy + 2 + int(w * 0.04) / 2;
    const plat::ColorRef colours[3] = {0xFF0000, 0x0000FF, 0x00FF00};
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 5; j++) {
            int left = int(w * 0.0675 + i * 0.3125 * w + j * 0.05 * w);
            int centre = left + int(w * 0.02);
            bool full = j < stage.bombCount[i];
            EXPECT_EQ(plat::getPixel(view.backBufferDC, centre, middle), full ? colours[i] : 0u) << i << " " << j;
            // Empty boxes are outlined in the row's colour; full ones have a
            // white highlight down their left edge.
            EXPECT_EQ(plat::getPixel(view.backBufferDC, left, middle), full ? 0xFFFFFFu : colours[i]) << i << " " << j;
        }
    }
}

TEST_F(Stage, StarsWrapTwoThousandOnAtAFreshPlace) {
    for (Star& s : tables.stars) s = {500, 0, 0, 1};
    // A step of 0.1 moves these stars by 60, as star 1 shows going from 500 to 440. Star 0 reaches
    // -210 and comes back 2000 further on, at 1790, so its overshoot is kept while y and z are
    // drawn afresh.
    tables.stars[0] = {-150, 10, 20, 1};
    drawStarfield(0.1f, Start);
    EXPECT_FLOAT_EQ(tables.stars[0].x, 1790);
    EXPECT_GE(tables.stars[0].y, -1000);
    EXPECT_LT(tables.stars[0].y, 1000);
    EXPECT_GE(tables.stars[0].z, -560);
    EXPECT_LT(tables.stars[0].z, 560);
    EXPECT_FLOAT_EQ(tables.stars[1].x, 440);
}

TEST_F(Stage, TheClearTextStaysThroughItsThreeSecondsThenTheNextStage) {
    struct Case {
        int stage;
        ScreenMode next;
        int stageAfter;
    };
    // Index 4 is the last stage: its clear leads to the ending, yet the index still moves on to 5.
    // The switch needs more than 3000 ms, so the text is still up at exactly 3000.
    const Case cases[] = {{0, ModeStageIntro, 1}, {3, ModeStageIntro, 4}, {4, ModeEnding, 5}};
    for (const Case& c : cases) {
        stage.stageIndex = c.stage;
        stage.timelineIndex = 90;
        screen.screenMode = ModeStageClear;
        screen.modeStartTick = Start;
        drawStageOverlay(view.backBufferDC, Start + 3000);
        EXPECT_EQ(screen.screenMode, ModeStageClear);
        drawStageOverlay(view.backBufferDC, Start + 3001);
        EXPECT_EQ(screen.screenMode, c.next) << c.stage;
        EXPECT_EQ(stage.stageIndex, c.stageAfter);
        EXPECT_EQ(stage.timelineIndex, 0);
    }
}

TEST_F(Stage, GameOverLeadsToTheHighScoresAfterSevenSeconds) {
    screen.screenMode = ModeGameOver;
    screen.modeStartTick = Start;
    screen.modeEntered = 1;
    drawStageOverlay(view.backBufferDC, Start + 7000);
    EXPECT_EQ(screen.screenMode, ModeGameOver);
    drawStageOverlay(view.backBufferDC, Start + 7001);
    EXPECT_EQ(screen.screenMode, ModeHighScore);
    EXPECT_EQ(screen.modeEntered, 0);
}

TEST_F(Stage, DestroyingTheCoreClearsTheStageAndTakesTheGroupAlong) {
    stage.stageIndex = 1;
    stage.timelineIndex = tables.timelineLength[1] + 1;
    spawnBoss(0.016f, Start);
    field.enemies[3].active = 0;  // one pod already gone
    Scene[field.enemies[3].object].visible = 0;
    stage.score = 0;
    // Slot 3 is inactive, so the chain from the core has to pass it by and leave its pod kind. The
    // tick given here becomes the mode's start, from which the clear's three seconds are counted.
    destroyEnemy(0, Start + 500);
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    EXPECT_EQ(screen.modeStartTick, Start + 500);
    EXPECT_EQ(stage.score, 15000) << "only the body's points";
    for (int i = 0; i < 7; i++) EXPECT_EQ(field.enemies[i].kind, i == 3 ? KindSecondBossPod : KindExplosion) << i;
    EXPECT_EQ(count(" stage-clear 2\n"), 1);
}

// An arm already exploding when its core goes up keeps its explosion and
// has dropped its item once.
TEST_F(Stage, APartAlreadyExplodingDropsItsItemOnceWhenTheCoreGoesUp) {
    stage.stageIndex = 4;
    stage.bossPhase = 1;
    place(0, KindLastBossCore, 900, 0);
    place(1, KindLastBossLeftInnerArm, 900, 260);
    field.enemies[1].itemKind = ItemBonus;
    // The arm goes first and drops its bonus. When the core takes its group along 100 ms later,
    // handling the arm again would drop a second item and move its eventTick to Start + 100.
    destroyEnemy(1, Start);
    ASSERT_EQ(field.enemies[1].kind, KindExplosion);
    destroyEnemy(0, Start + 100);
    EXPECT_EQ(screen.screenMode, ModeStageClear);
    int panels = 0;
    for (const Item& i : field.items) panels += i.active;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(field.enemies[1].eventTick, Start) << "its explosion goes on";
}

}  // namespace
}  // namespace stage_test
