// The stage intro: on a black window the stage's name grows from grey to
// white for three seconds while two announcements name the stage, then play
// begins. It draws straight into the window, and only when the name's size
// changes; in between the window keeps what was drawn.
#include "screens/stage_intro.h"

#include <cstdint>

#include "game/stage_state.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/screen_entry.h"
#include "shared/frame_timing.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

const char* const stageNames[10] = {
    "STAGE 1",   "STAGE 2",   "STAGE 3",   "STAGE 4",   "LAST STAGE",
    "STAGE 2-1", "STAGE 2-2", "STAGE 2-3", "STAGE 2-4", "LAST STAGE",
};

StageIntroState stageIntro;

void runStageIntroFrame(plat::Dc* windowDC) {
    const int w = view.viewWidth, h = view.viewHeight;
    if (screen.modeEntered == 0) {
        enterScreen(NoTrack, windowDC);
        // enterStageIntro has loaded the track.
        if (options.bgmEnabled) playTrack(TrackStage);
    }
    // Read after the entry, so the intro's time never runs below its start.
    uint32_t now = plat::getTickCount();
    // The announcement's phase lives in modeEntered: 1 nothing yet, 2 STAGE
    // played, 3 done.
    if (options.soundEnabled) {
        if (now - screen.modeStartTick > 1200 && screen.modeEntered == 1) {
            if (stage.stageIndex == 4) {
                playSound(LASTSTG, 1);
                screen.modeEntered = 3;
            } else {
                playSound(STAGE, 1);
                screen.modeEntered = 2;
            }
        }
        if (now - screen.modeStartTick > 1700 && screen.modeEntered == 2) {
            playSound(SoundId(ONE + stage.stageIndex), 0);
            screen.modeEntered = 3;
        }
    }

    uint32_t e = now - screen.modeStartTick;
    int grey = int(double(e) * 255 / 3000);
    if (grey > 255) grey = 255;
    plat::ColorRef colour = plat::ColorRef(grey) * 0x010101;
    // A hundredth of the width larger every second.
    int size = int(w / 8 + double(e) * w / 100000);
    int previous = stageIntro.lastIntroTextHeight;
    stageIntro.lastIntroTextHeight = size;
    // Each larger name's black box covers the one before it. Without a
    // surface for this window size the window's picture is not that size
    // either: a name sized for it is not drawn.
    if (size != previous && view.backBufferDC)
        drawAnchoredText(windowDC, w / 2, h / 2, nullptr, stageNames[stage.loopIndex * 5 + stage.stageIndex], colour, 0,
                         "Times New Roman", size);

    if (e > 3000) {
        screen.screenMode = ModePlaying;
        resetStage();
        resetFrameTiming();
        stage.stageStartTick += now - screen.modeStartTick;
    }
}

}  // namespace pelikor
