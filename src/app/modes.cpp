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
    if (plat::traceEnabled()) plat::traceEvent("mode", screenModeName(screenMode));
}

}  // namespace

void paintFrame(plat::Dc* windowDC) {
    KvRealizePalette(windowDC);
    if (gamePaused) {
        paintPausedFrame(windowDC);
        return;
    }
    if (!modeTraced) {
        modeTraced = true;
        traceMode();
    }
    if (screenMode != lastPaintedMode) {
        modeEntered = 0;
        modeStartTick = plat::getTickCount();
        lastPaintedMode = screenMode;
        plat::invalidate(mainWindow, false);
        traceMode();
    }
    switch (screenMode) {
    case ModeLogo:
        if (PlayLogo(windowDC, backBufferDC, viewWidth, viewHeight) == 0) {
            startUp(windowDC);
            screenMode = ModeLogoFade;
            modeEntered = 0;
        }
        break;
    case ModeLogoFade:
        if (FadeLogo(windowDC, backBufferDC, viewWidth, viewHeight) == 0) {
            screenMode = ModeOpening;
            modeEntered = 0;
        }
        break;
    default:
        if (screenMode > ModeLogoFade && screenMode < int(std::size(modeFrames))) modeFrames[screenMode](windowDC);
        break;
    }
}

void onKeyDown(int virtualKey) {
    if (virtualKey != plat::KeyReturn || gamePaused) return;
    switch (screenMode) {
    case ModeOpening:
        screenMode = ModeTitle;
        modeEntered = 0;
        break;
    case ModeTitle:
        newGame();
        enterStageIntro();
        break;
    case ModeStageIntro:
        screenMode = ModePlaying;
        resetStage();
        resetFrameTiming();
        stageStartTick += plat::getTickCount() - modeStartTick;
        break;
    case ModeGameOver:
        screenMode = ModeHighScore;
        modeEntered = 0;
        break;
    case ModeHighScore: screenMode = ModeTitle; break;
    case ModeEnding: afterEnding(); break;
    default: break;
    }
}

int startUp(plat::Dc* windowDC) {
    KvSetRenderStyle(renderStyle);
    countTimelineLengths();
    fillSurface(0);
    for (Star& s : stars) {
        s.x = float(rand() % 2000);
        s.y = float(rand() % 2000 - 1000);
        s.z = float(rand() % 1120 - 560);
        s.w = 1.0f;
    }
    srand(0);
    for (int& r : fixedRandom) r = rand();
    if (waveMixEnabled && !openWaveMix()) waveMixEnabled = 0;
    if (!waveMixEnabled && !loadSoundResources()) soundEnabled = 0;
    if (renderStyle >= StyleWireframe && renderStyle <= StyleHalftone)
        plat::checkMenuItem(mainMenu, CommandWireframe + renderStyle - StyleWireframe, true);
    if (bgmEnabled) plat::checkMenuItem(mainMenu, CommandBgm, true);
    if (soundEnabled) plat::checkMenuItem(mainMenu, CommandSound, true);
    if (waveMixEnabled) plat::checkMenuItem(mainMenu, CommandWaveMix, true);
    if (pauseWhenInactive) plat::checkMenuItem(mainMenu, CommandPauseWhenInactive, true);
    checkLanguage();
    srand(plat::getTickCount() & 0xFFFF);
    loopIndex = 0;
    stageIndex = 0;
    titleLogoDC = plat::createCompatibleDc(windowDC);
    titleLogoBitmap = plat::loadBitmap("TITLE");
    if (titleLogoDC && titleLogoBitmap) titleLogoPreviousBitmap = plat::selectBitmap(titleLogoDC, titleLogoBitmap);
    if (backBufferDC) plat::setStretchBltMode(backBufferDC, plat::StretchWhiteOnBlack);
    newGame();
    return 1;
}

}  // namespace pelikor
