// The shell: the 1.51 size rule, fitting the window to the screen, frame
// timing, the Enter key, the menu's mode filter and the ending's bonus.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/commands.h"
#include "app/internal/shell_state.h"
#include "app/main_window.h"
#include "app/main_window_testing.h"
#include "app/modes.h"
#include "app/pause.h"
#include "game/stage_flow.h"
#include "game/stage_state.h"
#include "platform/core/window_state.h"
#include "platform/draw.h"
#include "platform/draw_testing.h"
#include "platform/headless/headless.h"
#include "shared/frame_timing.h"
#include "shared/options.h"
#include "shared/settings.h"
#include "support/headless_window.h"
#include "support/reset.h"
#include "support/trace_capture.h"

using namespace pelikor;

namespace {

// The client size asked for, and whether the size rule should leave its height alone.
struct ClientCase {
    int width, height;
    bool accepted;
};

// The parameterized cases run under the suite name Clients/SizeRule, so the plain tests named
// SizeRule below do not clash with this fixture.
class SizeRule : public ::testing::TestWithParam<ClientCase> {};

// The headless host has no frame or caption and a 19-pixel menu bar, so the
// outer height is the client height plus 19.
TEST_P(SizeRule, AcceptsWithinOneHundredthOfTheRatio) {
    ClientCase c = GetParam();
    plat::Window* w = testing_support::openGameWindow(c.width, c.height + 19);
    plat::Size client = plat::getClientSize(w);
    EXPECT_EQ(client.cx, c.width);
    // The limit is on width / height, not on pixels: 640 / 422 = 1.517 is within 0.01 of 1.51,
    // while 640 / 421 = 1.520 and 640 / 427 = 1.499 are not. A refused height, 0 included, is
    // replaced by the one that fits the width.
    EXPECT_EQ(client.cy, c.accepted ? c.height : 423) << "640 / 1.51 = 423.84, truncated";
    // The view must take the size after the correction, or the game would draw for a client that
    // the window does not have.
    EXPECT_EQ(view.viewWidth, client.cx);
    EXPECT_EQ(view.viewHeight, client.cy);
    EXPECT_NE(view.backBufferDC, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clients, SizeRule,
                         ::testing::Values(ClientCase{640, 423, true}, ClientCase{640, 424, true},
                                           ClientCase{640, 422, true}, ClientCase{640, 421, false},
                                           ClientCase{640, 427, false}, ClientCase{640, 470, false},
                                           ClientCase{640, 0, false}),
                         [](const ::testing::TestParamInfo<ClientCase>& c) {
                             // Test names may hold letters, digits and underscores only, hence the
                             // x between the numbers.
                             return std::to_string(c.param.width) + "x" + std::to_string(c.param.height);
                         });

TEST(SizeRule, MinimizingChangesNothing) {
    testing_support::openGameWindow(640, 442);
    // A minimized window reports a size of 0. Taking that over would lose the picture's size, so
    // the message has to be passed over.
    onSize(plat::SizeMinimized, 0);
    EXPECT_EQ(view.viewWidth, 640);
    EXPECT_EQ(view.viewHeight, 423);
}

TEST(SizeRule, MaximizingCentresARatioKeepingWindow) {
    plat::Window* w = testing_support::openGameWindow(640, 442);
    // 749 is the screen's 768 less the menu bar. The handler is called directly, as if the system
    // had maximized the window to the full area.
    onSize(plat::SizeMaximized, plat::packSize(1024, 749));
    plat::Rect r = plat::getWindowRect(w);
    int height = int(1024 / 1.51) + 19;  // 678 + menu
    EXPECT_EQ(r.left, 0);
    // With a height of 697 this is 71 / 2, cut to 35.
    EXPECT_EQ(r.top, (768 - height) / 2);
    EXPECT_EQ(r.right - r.left, 1024);
    EXPECT_EQ(r.bottom - r.top, height);
}

// A manager that sizes maximized windows itself keeps the window maximized;
// the game's client stands centred in it, and the restored placement holds.
TEST(SizeRule, MaximizedByTheManagerKeepsTheRestoredPlacement) {
    plat::Window* w = testing_support::openGameWindow(640, 442);
    // Noted while the window is still in its normal state, for the comparison once it is
    // maximized.
    plat::Rect before = plat::getNormalRect(w);
    int height = int(1024 / 1.51) + 19;
    plat::headless::maximize(1024, 768);
    EXPECT_EQ(view.viewWidth, 1024);
    EXPECT_EQ(view.viewHeight, 678);
    plat::Rect r = plat::getWindowRect(w);
    EXPECT_EQ(r.top, (768 - height) / 2);
    EXPECT_EQ(r.bottom - r.top, height);
    // The area is what lies below the menu bar of the full screen; the result is where the picture
    // starts inside it.
    plat::Point at = plat::pictureOrigin(w, {1024, 768 - 19});
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, (749 - 678) / 2);

    // The manager telling the same area again changes nothing.
    plat::Dc* surface = view.backBufferDC;
    // A new back buffer would have another address, so the same pointer shows that the surface was
    // not built again.
    plat::headless::maximize(1024, 768);
    EXPECT_EQ(view.backBufferDC, surface);
    EXPECT_EQ(plat::getClientSize(w).cy, 678);

    plat::Rect normal = plat::getNormalRect(w);
    EXPECT_EQ(normal.right - normal.left, before.right - before.left);
    EXPECT_EQ(normal.bottom - normal.top, before.bottom - before.top);
    // Going back must shrink the picture to what the normal window holds: 442 less the menu bar is
    // 423.
    plat::headless::restore();
    EXPECT_EQ(view.viewWidth, 640);
    EXPECT_EQ(view.viewHeight, 423);
    EXPECT_EQ(plat::pictureOrigin(w, {640, 423}).y, 0);
}

// Maximized on any screen the picture is the largest of the ratio that fits
// the area below the menu bar, centred; the stored window is the restored one.
TEST(SizeRule, MaximizedPictureFitsEveryScreen) {
    // Screens on both sides of the ratio. At 1920 by 1080 the area is 1061 high and the height is
    // the limit, giving a width of about 1602; at 1280 by 1024 the width is the limit, giving a
    // height of about 847.
    const plat::Size screens[] = {{1920, 1080}, {1920, 1200}, {2560, 1080}, {3440, 1440}, {1024, 768}, {1280, 1024}};
    // Inside this loop the name screen means the size under test and hides the game's own screen
    // state.
    for (plat::Size screen : screens) {
        std::string shown = std::to_string(screen.cx) + "x" + std::to_string(screen.cy);
        plat::Window* w = testing_support::openGameWindow(640, 442, 1000000, screen);
        plat::Rect before = plat::getNormalRect(w);
        plat::headless::maximizeToScreen();
        plat::Size area{screen.cx, screen.cy - 19};
        EXPECT_LE(view.viewWidth, area.cx) << shown;
        EXPECT_LE(view.viewHeight, area.cy) << shown;
        // One side has to fill its area exactly; a picture with room left on both sides would
        // satisfy the two checks above and still be too small.
        EXPECT_TRUE(view.viewWidth == area.cx || view.viewHeight == area.cy) << shown << ": the largest that fits";
        EXPECT_NEAR(double(view.viewWidth) / view.viewHeight, 1.51, 0.01) << shown;
        // The surface the game draws on must have the view's size, without the bars around it.
        const plat::BitmapDesc* surface = plat::describeBitmap(plat::currentBitmap(view.backBufferDC));
        ASSERT_NE(surface, nullptr) << shown;
        EXPECT_EQ(surface->width, view.viewWidth) << shown;
        EXPECT_EQ(surface->height, view.viewHeight) << shown;
        const plat::BitmapDesc* picture = plat::describeBitmap(w->picture);
        EXPECT_EQ(picture->width, view.viewWidth) << shown << ": F12 writes the picture alone";
        EXPECT_EQ(picture->height, view.viewHeight) << shown;
        plat::Point at = plat::pictureOrigin(w, area);
        EXPECT_EQ(at.x, (area.cx - view.viewWidth) / 2) << shown;
        EXPECT_EQ(at.y, (area.cy - view.viewHeight) / 2) << shown;

        plat::Rect normal = plat::getNormalRect(w);
        EXPECT_EQ(normal.left, before.left) << shown;
        EXPECT_EQ(normal.top, before.top) << shown;
        EXPECT_EQ(normal.right, before.right) << shown;
        EXPECT_EQ(normal.bottom, before.bottom) << shown;
        ASSERT_EQ(writeSettings(), 1) << shown;
        // Zeroed between writing and reading, so the values checked next can only have come from
        // the stored settings. What comes back is the outer size of the restored window, menu bar
        // included, not the client size these fields held before.
        view.viewWidth = view.viewHeight = 0;
        readSettings();
        EXPECT_EQ(view.viewWidth, before.right - before.left) << shown << ": the restored window is stored";
        EXPECT_EQ(view.viewHeight, before.bottom - before.top) << shown;
    }
}

// Looks for both traces that a needless size message would leave: a new back buffer and another
// painted frame.
TEST(SizeRule, MovingToTheSizeItHasSendsNothing) {
    plat::Window* w = testing_support::openGameWindow(640, 442);
    plat::Dc* before = view.backBufferDC;
    int painted = plat::headless::framesPainted();
    plat::moveWindow(w, 0, 0, 640, 442);
    EXPECT_EQ(view.backBufferDC, before);
    EXPECT_EQ(plat::headless::framesPainted(), painted);
}

TEST(SizeRule, MinimumTrackingSizeIs320By240) {
    plat::Window* w = testing_support::openGameWindow(640, 442);
    // Starts as zeros, so both limits must have been filled in by the window procedure, which gets
    // the structure's address through lParam.
    plat::MinMaxInfo info{{0, 0}};
    WndProc(w, plat::MsgGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackSize.x, 320);
    EXPECT_EQ(info.minTrackSize.y, 240);
}

// The stored window as read from the settings, and what must be left of it. Here the view's width
// and height stand for the outer window.
struct FitCase {
    int left, top, width, height;
    int wantLeft, wantTop, wantWidth, wantHeight;
};

TEST(FitWindowToScreen, CutsToTheScreenAndBringsItBack) {
    // The default host has a screen of 1024 by 768, from which the numbers in the table follow. No
    // window is opened: the function works on the view's fields alone.
    plat::headless::configure({});
    // clang-format off
    const FitCase cases[] = {
        {192, 149, 640, 470, 192, 149, 640, 470},      // the centred default stays
        {-50, -20, 2000, 1500, 0, 0, 1024, 768},       // larger than the screen
        {900, 700, 640, 470, 384, 298, 640, 470},      // partly off the screen
        {10, 10, 0, 0, 10, 10, 320, 240},              // damaged: no size at all
        {10, 10, -400, -300, 10, 10, 320, 240},        // damaged: negative
        {0, 0, 100000, 100000, 0, 0, 1024, 768},       // damaged: huge
        {INT32_MAX, INT32_MAX, 640, 470, 384, 298, 640, 470},              // far off: no overflow
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 1024, 768},
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, 704, 528, 320, 240},
    };
    // clang-format on
    for (const FitCase& c : cases) {
        // All four fields are set each time because the call overwrites them. The size is settled
        // first and the place then follows from it: 640 by 470 at 900, 700 moves to 1024 - 640 =
        // 384 and 768 - 470 = 298. With the least size of 320 by 240 the furthest place is 704,
        // 528.
        view.windowLeft = c.left;
        view.windowTop = c.top;
        view.viewWidth = c.width;
        view.viewHeight = c.height;
        fitWindowToScreen();
        EXPECT_EQ(view.windowLeft, c.wantLeft) << c.left << "," << c.top << " " << c.width << "x" << c.height;
        EXPECT_EQ(view.windowTop, c.wantTop);
        EXPECT_EQ(view.viewWidth, c.wantWidth);
        EXPECT_EQ(view.viewHeight, c.wantHeight);
    }
}

TEST(FrameTiming, AveragesTheLastEightFramesInSeconds) {
    plat::headless::configure({});
    plat::headless::setClock(5000);
    // After the clock is set, so the first frame is measured from 5000.
    resetFrameTiming();
    for (int i = 0; i < 8; ++i) {
        plat::headless::advanceClock(20);
        averageFrameTime();
    }
    // Nine frames of 20 ms now, one more than the average holds, so the oldest has been dropped.
    plat::headless::advanceClock(20);
    EXPECT_DOUBLE_EQ(averageFrameTime(), 0.02);
    plat::headless::advanceClock(100);
    // Seven frames of 20 ms and one of 100 make 240 ms, and an eighth of that is 30. Compared with
    // a tolerance because these fractions are not exact in binary.
    EXPECT_NEAR(averageFrameTime(), 0.03, 1e-12);
}

TEST(FrameTiming, OneFrameCountsAtMostHalfASecond) {
    plat::headless::configure({});
    resetFrameTiming();
    plat::headless::advanceClock(2000);
    // The 2000 ms count as 500. Without the limit one long stall would move everything in the game
    // by two seconds' worth at once.
    EXPECT_DOUBLE_EQ(averageFrameTime(), 0.5);
}

TEST(FrameTiming, AfterAResetOnlyTheTimeSinceItCounts) {
    plat::headless::configure({});
    resetFrameTiming();
    // Fills the average with slow frames. If the reset left them in, the result would be near (7 *
    // 300 + 17) / 8 = 265 ms instead of 17.
    for (int i = 0; i < 8; ++i) {
        plat::headless::advanceClock(300);
        averageFrameTime();
    }
    resetFrameTiming();
    plat::headless::advanceClock(17);
    EXPECT_DOUBLE_EQ(averageFrameTime(), 0.017);
}

TEST(FrameTiming, TheClockMayWrap) {
    plat::headless::configure({});
    // 16 ticks before the 32-bit clock runs over. After 0x20 more it reads 0x10, and the unsigned
    // difference is still 0x20, or 32 ms.
    plat::headless::setClock(0xFFFFFFF0u);
    resetFrameTiming();
    plat::headless::advanceClock(0x20);
    EXPECT_DOUBLE_EQ(averageFrameTime(), 0.032);
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::resetEveryLayer();
        testing_support::openGameWindow(640, 442);
    }
    void TearDown() override { testing_support::resetEveryLayer(); }
};

// Equal modes mean that Enter is ignored there.
struct EnterCase {
    ScreenMode from, to;
};

TEST_F(Shell, EnterMovesOnlyWhereTheTableSays) {
    // clang-format off
    const EnterCase cases[] = {
        {ModeLogo, ModeLogo},           {ModeLogoFade, ModeLogoFade},     {ModeOpening, ModeTitle},
        {ModeTitle, ModeStageIntro},    {ModeStageIntro, ModePlaying},    {ModePlaying, ModePlaying},
        {ModeStageClear, ModeStageClear}, {ModeGameOver, ModeHighScore}, {ModeHighScore, ModeTitle},
        {ModeEnding, ModeStageIntro},   {ModeClearBonus, ModeClearBonus},
    };
    // clang-format on
    for (const EnterCase& c : cases) {
        // The mode and both counters are set for each case, because Enter on the ending raises the
        // loop and Enter on the title starts a game.
        screen.screenMode = c.from;
        stage.stageIndex = 0;
        stage.loopIndex = 0;
        onKeyDown(plat::KeyReturn);
        EXPECT_EQ(screen.screenMode, c.to) << screenModeName(c.from);
        // Back to the first mode, so that Space is tried in the same place as Enter was.
        screen.screenMode = c.from;
        onKeyDown(plat::KeySpace);
        EXPECT_EQ(screen.screenMode, c.from) << "only Enter moves";
    }
}

TEST_F(Shell, EnterOnTheIntroMovesTheStageClockPastIt) {
    screen.screenMode = ModeTitle;
    onKeyDown(plat::KeyReturn);
    // Set when the title gave way to the intro. The second Enter must move it on by the time spent
    // on the intro, or the stage would begin 1234 ms into its own schedule.
    uint32_t entered = stage.stageStartTick;
    plat::headless::advanceClock(1234);
    onKeyDown(plat::KeyReturn);
    EXPECT_EQ(screen.screenMode, ModePlaying);
    EXPECT_EQ(stage.stageStartTick, entered + 1234);
}

TEST_F(Shell, TheSecondEndingAddsTheClearBonus) {
    // The state at the end of the second play-through: the loop counts from 0, and the stage index
    // already stands one past the last stage.
    screen.screenMode = ModeEnding;
    stage.loopIndex = 1;
    stage.stageIndex = 5;
    stage.score = 500;
    stage.shipsLeft = 2;
    stage.bombCount[0] = 1;
    stage.bombCount[1] = 2;
    stage.bombCount[2] = 3;
    testing_support::TraceCapture trace;
    // Started at the present tick, so the line written by the bonus has the time 0.
    testing_support::startTraceCapture(trace, plat::getTickCount());
    afterEnding();
    std::string traced = testing_support::capturedTrace(trace);
    testing_support::stopTraceCapture(trace);
    EXPECT_EQ(stage.score, 500 + 38000);
    EXPECT_EQ(screen.screenMode, ModeClearBonus);
    // One past the two play-throughs. A later Continue has to bring this back into range.
    EXPECT_EQ(stage.loopIndex, 2);
    EXPECT_EQ(traced, "0 bonus 38000 38500\n") << "the amount, then the score with it";
}

// Unlike the second ending, this one leaves the score as it is and goes straight to the first
// stage of the next loop.
TEST_F(Shell, TheFirstEndingStartsTheSecondPlayThrough) {
    screen.screenMode = ModeEnding;
    stage.loopIndex = 0;
    stage.stageIndex = 5;
    stage.score = 777;
    afterEnding();
    EXPECT_EQ(screen.screenMode, ModeStageIntro);
    EXPECT_EQ(stage.stageIndex, 0);
    EXPECT_EQ(stage.loopIndex, 1);
    EXPECT_EQ(stage.score, 777);
}

// Continue from the ending or after the clear bonus must not index past the
// five stages or the two play-throughs.
TEST_F(Shell, ContinuingPastTheLastStageStaysInTheTables) {
    struct Case {
        int stage, loop, wantStage, wantLoop;
    };
    // Past the fifth stage in the first loop, Continue goes on to the start of the second. Past
    // the end of the second loop, in either form, it stays at the last stage, 4 and 1. The last
    // two cases are in range and must not change.
    const Case cases[] = {{5, 0, 0, 1}, {5, 1, 4, 1}, {0, 2, 4, 1}, {3, 1, 3, 1}, {2, 0, 2, 0}};
    for (const Case& c : cases) {
        // Set again for each case, since Continue moves on to the intro and is ignored there.
        screen.screenMode = ModeTitle;
        stage.stageIndex = c.stage;
        stage.loopIndex = c.loop;
        onCommand(CommandContinue);
        EXPECT_EQ(screen.screenMode, ModeStageIntro);
        EXPECT_EQ(stage.stageIndex, c.wantStage) << c.stage << "/" << c.loop;
        EXPECT_EQ(stage.loopIndex, c.wantLoop) << c.stage << "/" << c.loop;
    }
}

TEST_F(Shell, TheLogoIgnoresAllButExitHelpAndAbout) {
    for (ScreenMode m : {ModeLogo, ModeLogoFade}) {
        // Three commands that would change the mode and one that would change the render style;
        // none may move the logo on.
        for (int id : {CommandStart, CommandContinue, CommandHighScore, CommandSolidPaint}) {
            screen.screenMode = m;
            onCommand(uintptr_t(id));
            EXPECT_EQ(screen.screenMode, m) << id;
        }
    }
}

TEST_F(Shell, StartAndContinueAreIgnoredOnTheIntro) {
    screen.screenMode = ModeStageIntro;
    stage.stageIndex = 2;
    stage.score = 1200;
    // Either command would leave a mark if it were taken: Start puts the stage back to 0, and both
    // clear the score. The two are sent in a row because the first must not have changed the mode.
    onCommand(CommandStart);
    onCommand(CommandContinue);
    EXPECT_EQ(stage.stageIndex, 2);
    EXPECT_EQ(stage.score, 1200);
}

TEST_F(Shell, ContinueKeepsTheStageStartBeginsAgain) {
    screen.screenMode = ModeGameOver;
    stage.stageIndex = 2;
    stage.score = 4000;
    onCommand(CommandContinue);
    EXPECT_EQ(stage.stageIndex, 2);
    EXPECT_EQ(stage.score, 0);
    EXPECT_EQ(stage.shipsLeft, 3);
    // Continue has moved on to the intro, where Start would be ignored, so the mode is put back
    // first.
    screen.screenMode = ModeGameOver;
    onCommand(CommandStart);
    EXPECT_EQ(stage.stageIndex, 0);
}

TEST_F(Shell, HighScoreCommandShowsTheTableWithoutAScore) {
    screen.screenMode = ModePlaying;
    stage.score = 12345;
    onCommand(CommandHighScore);
    EXPECT_EQ(screen.screenMode, ModeHighScore);
    EXPECT_EQ(screen.modeEntered, 0);
    // The score of the game broken off is dropped as well. With 0 the high-score screen enters
    // nothing and waits for Enter, so looking at the table cannot record a score.
    EXPECT_EQ(stage.score, 0);
}

TEST_F(Shell, RenderStyleCommandsKeepOneCheckMark) {
    screen.screenMode = ModeTitle;
    // One style is picked twice in a row: choosing the style already checked must leave it checked
    // and not switch it off.
    for (int pick : {CommandWireframe, CommandHalftonePaint, CommandHalftonePaint, CommandSolidPaint}) {
        onCommand(uintptr_t(pick));
        // Walks the ids from the wireframe command to the halftone one, so the style commands must
        // keep neighbouring numbers.
        for (int id = CommandWireframe; id <= CommandHalftonePaint; ++id)
            EXPECT_EQ(plat::isMenuItemChecked(view.mainMenu, id), id == pick) << pick << " " << id;
    }
}

TEST(StageState, EveryStageStartsWithABombOfEachKind) {
    stage.bombCount[0] = 0;
    stage.bombCount[1] = 3;
    stage.bombCount[2] = 0;
    // Raises an empty kind to 1 and adds nothing to one that has bombs: 0, 3, 0 become 1, 3, 1.
    resetStage();
    EXPECT_EQ(stage.bombCount[0], 1);
    EXPECT_EQ(stage.bombCount[1], 3);
    EXPECT_EQ(stage.bombCount[2], 1);
    stage.bombCount[0] = stage.bombCount[1] = stage.bombCount[2] = 5;
    resetStage();
    EXPECT_EQ(stage.bombCount[0], 5);
}

TEST(StageState, NewGameKeepsTheStage) {
    stage.stageIndex = 3;
    stage.loopIndex = 1;
    stage.score = 999;
    // Only the score, the ships and the player's state begin afresh. Code that wants the first
    // stage has to set the stage and the loop itself.
    newGame();
    EXPECT_EQ(stage.stageIndex, 3);
    EXPECT_EQ(stage.loopIndex, 1);
    EXPECT_EQ(stage.score, 0);
    EXPECT_EQ(stage.shipsLeft, 3);
    EXPECT_EQ(player.shipAlive, 1);
    EXPECT_EQ(player.activeBomb, BombNone);
}

}  // namespace

namespace {

// Losing the focus pauses only with the player's choice, and never during
// the logo; the pause then waits for the player.
TEST(PauseWhenInactive, PausesOnlyWhenChosen) {
    // The choice off and on during play, then on for the title and for the logo, where it must
    // have no effect.
    const struct {
        int chosen;
        ScreenMode mode;
        bool paused;
    } cases[] = {{0, ModePlaying, false}, {1, ModePlaying, true}, {1, ModeTitle, true}, {1, ModeLogo, false}};
    for (const auto& c : cases) {
        // Everything is built anew for each case, so a pause from one cannot pass for the result
        // of the next.
        testing_support::resetEveryLayer();
        plat::Window* w = testing_support::openGameWindow(640, 442);
        options.pauseWhenInactive = c.chosen;
        screen.screenMode = c.mode;
        // A wParam of 0 tells that the program has lost the focus; the 1 below tells that it has
        // it back.
        WndProc(w, plat::MsgActivateApp, 0, 0);
        EXPECT_EQ(shell.gamePaused, c.paused) << c.chosen << " " << screenModeName(c.mode);
        WndProc(w, plat::MsgActivateApp, 1, 0);
        EXPECT_EQ(shell.gamePaused, c.paused) << "the focus back does not end it";
        // Ends the pause before the next case takes the window down.
        setPaused(false);
    }
    testing_support::resetEveryLayer();
}

// The pause keeps a copy of the window's picture; a case that ends paused
// must not hand it, or its bitmap, to the next.
TEST(PauseWhenInactive, ACaseEndingPausedLeavesNoPictureBehind) {
    testing_support::resetEveryLayer();
    plat::Window* w = testing_support::openGameWindow(640, 442);
    // Counted with the window already open, so its own bitmaps are part of the number and only
    // what the pause adds makes a difference.
    const int bitmapsBeforePause = plat::liveBitmapCount();
    plat::Dc* windowDC = plat::getDc(w);
    setPaused(true);
    // The pause is painted once so that the copy really exists; the ASSERT below keeps the test
    // from passing without one.
    paintPausedFrame(windowDC);
    plat::releaseDc(w, windowDC);
    ASSERT_NE(shell.pausedPicture.dc, nullptr);
    // Just this one reset, because dropping the picture is the job checked here; the full reset at
    // the end might hide that it was left undone.
    testing_support::resetApp();
    EXPECT_EQ(shell.pausedPicture.dc, nullptr);
    // A null pointer alone would also be seen if the copy were merely forgotten; the count shows
    // that its bitmap was freed.
    EXPECT_EQ(plat::liveBitmapCount(), bitmapsBeforePause) << "the picture's bitmap let go";
    testing_support::resetEveryLayer();
}

}  // namespace
