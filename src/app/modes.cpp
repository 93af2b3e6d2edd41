// Screen modes: the paint dispatch, Enter, the one-time start-up work when
// the logo ends, the stage intro's entry and the step after an ending.
#include "app/modes.h"

#include <iterator>

#include "app/commands.h"
#include "app/frame_timing.h"
#include "app/main_window.h"
#include "app/options.h"
#include "app/random.h"
#include "app/text.h"
#include "engine/parameters.h"
#include "engine/surface.h"
#include "game/stage_scripts.h"
#include "game/stage_state.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

ScreenMode screenMode = ModeLogo;
int modeEntered = 0;
uint32_t modeStartTick = 0;
ScreenMode lastPaintedMode = ModeLogo;
plat::Dc* titleLogoDC = nullptr;
plat::Bitmap* titleLogoBitmap = nullptr;
plat::Bitmap* titleLogoPreviousBitmap = nullptr;

namespace {

const char* const modeNames[] = {
    "ModeLogo", "ModeLogoFade", "ModeOpening", "ModeTitle", "ModeStageIntro", "ModePlaying",
    "ModeStageClear", "ModeGameOver", "ModeHighScore", "ModeEnding", "ModeClearBonus",
};

using FrameFunction = void (*)(plat::Dc*);
// Indexed by ScreenMode; the logo modes are handled by paintFrame itself.
const FrameFunction modeFrames[] = {
    nullptr, nullptr, runOpeningFrame, runTitleFrame, runStageIntroFrame, runStageFrame,
    runStageFrame, runStageFrame, runHighScoreFrame, runEndingFrame, runClearBonusFrame,
};

bool modeTraced = false;

void traceMode() {
    if (plat::traceEnabled()) plat::traceEvent("mode", screenModeName(screenMode));
}

}  // namespace

const char* screenModeName(int mode) {
    return mode >= 0 && mode < int(std::size(modeNames)) ? modeNames[mode] : "ModeUnknown";
}

void paintFrame(plat::Dc* windowDC) {
    KvRealizePalette(windowDC);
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
    if (virtualKey != plat::KeyReturn) return;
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
    case ModeHighScore:
        screenMode = ModeTitle;
        break;
    case ModeEnding:
        afterEnding();
        break;
    default:
        break;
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

void enterStageIntro() {
    // Continuing from the ending (stage 5) or from the clear bonus (loop 2)
    // would index past the stage tables: go on where the game would.
    if (stageIndex >= 5) {
        stageIndex = 0;
        loopIndex += 1;
    }
    if (loopIndex >= 2) {
        loopIndex = 1;
        stageIndex = 4;
    }
    if (bgmEnabled) loadTrack(TrackStage);
    screenMode = ModeStageIntro;
    stageStartTick = plat::getTickCount();
    modeStartTick = plat::getTickCount();
}

void afterEnding() {
    stageIndex = 0;
    loopIndex += 1;
    if (loopIndex == 2) {
        score += shipsLeft * 10000 + (bombCount[0] + bombCount[1] + bombCount[2]) * 3000;
        screenMode = ModeClearBonus;
        modeEntered = 0;
    } else {
        resetStage();
        enterStageIntro();
    }
}

}  // namespace pelikor
