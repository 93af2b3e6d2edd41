// Screen modes: the paint dispatch, Enter and the one-time start-up work when
// the logo ends.
#include "app/modes.h"

#include <iterator>

#include "app/commands.h"
#include "app/internal/shell_state.h"
#include "app/main_window.h"
#include "app/pause.h"
#include "engine/parameters.h"
#include "engine/surface.h"
#include "game/stage_flow.h"
#include "game/stage_scripts.h"
#include "game/stage_state.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/title_logo.h"
#include "shared/frame_timing.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/text.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

using FrameFunction = void (*)(plat::Dc*);
// Indexed by ScreenMode; the logo modes are handled by paintFrame itself.
// clang-format off
const FrameFunction modeFrames[] = {
    nullptr, nullptr, runOpeningFrame, runTitleFrame, runStageIntroFrame, runStageFrame,
    runStageFrame, runStageFrame, runHighScoreFrame, runEndingFrame, runClearBonusFrame,
};
// clang-format on

void traceMode() {
    if (plat::traceEnabled()) plat::traceEvent("mode", screenModeName(screen.screenMode));
}

}  // namespace

// While the game is paused this returns before the mode check, so no mode function runs and a
// changed mode is taken up only after the pause ends.
void paintFrame(plat::Dc* windowDC) {
    KvRealizePalette(windowDC);
    if (shell.gamePaused) {
        paintPausedFrame(windowDC);
        return;
    }
    if (!shell.modeTraced) {
        shell.modeTraced = true;
        traceMode();
    }
    // A mode change needs only a new screenMode: the next unpaused frame notices it here, clears
    // modeEntered and stamps modeStartTick. That tick is the mode's first painted frame, not the
    // key press that chose it.
    if (screen.screenMode != screen.lastPaintedMode) {
        screen.modeEntered = 0;
        screen.modeStartTick = plat::getTickCount();
        screen.lastPaintedMode = screen.screenMode;
        plat::invalidate(view.mainWindow, false);
        traceMode();
    }
    switch (screen.screenMode) {
    case ModeLogo:
        // A result of 0 ends the logo. Moving to ModeLogoFade in the same step keeps startUp from
        // running again at the next frame.
        if (PlayLogo(windowDC, view.backBufferDC, view.viewWidth, view.viewHeight) == 0) {
            startUp(windowDC);
            screen.screenMode = ModeLogoFade;
            screen.modeEntered = 0;
        }
        break;
    case ModeLogoFade:
        if (FadeLogo(windowDC, view.backBufferDC, view.viewWidth, view.viewHeight) == 0) {
            screen.screenMode = ModeOpening;
            screen.modeEntered = 0;
        }
        break;
    default:
        // The lower bound keeps the null logo entries from being called, the upper one keeps the
        // index inside the table. A mode outside both paints nothing.
        if (screen.screenMode > ModeLogoFade && screen.screenMode < int(std::size(modeFrames)))
            modeFrames[screen.screenMode](windowDC);
        break;
    }
}

void onKeyDown(int virtualKey) {
    if (virtualKey != plat::KeyReturn || shell.gamePaused) return;
    switch (screen.screenMode) {
    case ModeOpening:
        screen.screenMode = ModeTitle;
        screen.modeEntered = 0;
        break;
    case ModeTitle:
        newGame();
        enterStageIntro();
        break;
    case ModeStageIntro:
        screen.screenMode = ModePlaying;
        resetStage();
        resetFrameTiming();
        // modeStartTick is still the intro's, as paintFrame has not yet seen ModePlaying. With the
        // intro first painted at tick 5000 and Enter at 7500, stageStartTick moves 2500 later.
        stage.stageStartTick += plat::getTickCount() - screen.modeStartTick;
        break;
    case ModeGameOver:
        screen.screenMode = ModeHighScore;
        screen.modeEntered = 0;
        break;
    case ModeHighScore: screen.screenMode = ModeTitle; break;
    case ModeEnding: afterEnding(); break;
    default: break;
    }
}

int startUp(plat::Dc* windowDC) {
    KvSetRenderStyle(options.renderStyle);
    countTimelineLengths();
    fillSurface(0);
    for (Star& s : tables.stars) {
        s.x = float(rand() % 2000);
        // A rand() of 1500 gives y = 500, and z = 380 - 560 = -180 on the next line.
        s.y = float(rand() % 2000 - 1000);
        s.z = float(rand() % 1120 - 560);
        s.w = 1.0f;
    }
    // The fixed seed gives fixedRandom the same values on every run, so the clock seed further
    // down has to come after this loop.
    srand(0);
    for (int& r : tables.fixedRandom) r = rand();
    // When the wave mixer fails to open, its option is cleared, which makes the next line load the
    // plain sound resources instead; if those fail too, sound goes off. Both lines come before the
    // menu ticks, so the ticks show what really opened.
    if (options.waveMixEnabled && !openWaveMix()) options.waveMixEnabled = 0;
    if (!options.waveMixEnabled && !loadSoundResources()) options.soundEnabled = 0;
    // The style commands are numbered in the order of the styles, so the distance from
    // StyleWireframe picks the item. A style outside the range ticks none.
    if (options.renderStyle >= StyleWireframe && options.renderStyle <= StyleHalftone)
        plat::checkMenuItem(view.mainMenu, CommandWireframe + options.renderStyle - StyleWireframe, true);
    if (options.bgmEnabled) plat::checkMenuItem(view.mainMenu, CommandBgm, true);
    if (options.soundEnabled) plat::checkMenuItem(view.mainMenu, CommandSound, true);
    if (options.waveMixEnabled) plat::checkMenuItem(view.mainMenu, CommandWaveMix, true);
    if (options.pauseWhenInactive) plat::checkMenuItem(view.mainMenu, CommandPauseWhenInactive, true);
    checkLanguage();
    srand(plat::getTickCount() & 0xFFFF);
    stage.loopIndex = 0;
    stage.stageIndex = 0;
    loadTitleLogo(windowDC);
    if (view.backBufferDC) plat::setStretchBltMode(view.backBufferDC, plat::StretchWhiteOnBlack);
    newGame();
    return 1;
}

}  // namespace pelikor
