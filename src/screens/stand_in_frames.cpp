// Interim frames for the modes whose screens have not been built yet: each
// shows a colour of its own and keeps the mode's timing, so the mode machine
// runs end to end. Each screen's own file replaces its frame here.
#include "app/frame_timing.h"
#include "app/main_window.h"
#include "app/modes.h"
#include "app/text.h"
#include "app/options.h"
#include "game/stage_state.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

void showStandIn(plat::Dc* windowDC, plat::ColorRef colour) {
    if (!backBufferDC) return;
    fillSurface(colour);
    drawAnchoredText(backBufferDC, viewWidth / 2, viewHeight / 2, nullptr, screenModeName(screenMode),
                     plat::rgb(255, 255, 255), NoColour, "Times New Roman", viewHeight / 10);
    plat::bitBlt(windowDC, 0, 0, viewWidth, viewHeight, backBufferDC, 0, 0, plat::RopSrcCopy);
}

uint32_t elapsedInMode() { return plat::getTickCount() - modeStartTick; }

void enterOnce() {
    if (modeEntered == 0) {
        modeEntered = 1;
        modeStartTick = plat::getTickCount();
    }
}

}  // namespace

void runEndingFrame(plat::Dc* windowDC) {
    if (modeEntered == 0) {
        if (bgmEnabled) {
            loadTrack(TrackOpening);
            playTrack(TrackOpening);
        }
        enterOnce();
        playSound(CONG, 1);
    }
    showStandIn(windowDC, plat::rgb(0, 48, 96));
    if (elapsedInMode() > 30000) afterEnding();
}

}  // namespace pelikor
