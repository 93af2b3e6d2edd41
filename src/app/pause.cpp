// Pause and the paused frame.
#include "app/pause.h"

#include "app/commands.h"
#include "app/internal/shell_state.h"
#include "app/pause_testing.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "shared/text.h"
#include "shared/view.h"
#include "sound/music.h"

namespace pelikor {

namespace {

constexpr plat::ColorRef OverlayColour = 0x0000FFFF;

// Kept in the shell's record, where the tests' reset finds it.
PausedPicture& picture = shell.pausedPicture;

// Leaves either a complete picture or an empty record: if the Dc or the bitmap can't be made, the
// other is freed too. A null picture.dc is the mark for "no picture" that the other functions
// test.
void keepPicture(plat::Dc* windowDC) {
    dropPausedPicture();
    picture.dc = plat::createCompatibleDc(windowDC);
    picture.bitmap = plat::createCompatibleBitmap(windowDC, view.viewWidth, view.viewHeight);
    if (!picture.dc || !picture.bitmap) {
        if (picture.bitmap) plat::deleteBitmap(picture.bitmap);
        if (picture.dc) plat::deleteDc(picture.dc);
        picture = {};
        return;
    }
    picture.previous = plat::selectBitmap(picture.dc, picture.bitmap);
    picture.width = view.viewWidth;
    picture.height = view.viewHeight;
    plat::bitBlt(picture.dc, 0, 0, view.viewWidth, view.viewHeight, windowDC, 0, 0, plat::RopSrcCopy);
}

}  // namespace

void dropPausedPicture() {
    if (!picture.dc) return;
    // The Dc's first bitmap goes back in before the deletes, because a bitmap should not be
    // deleted while a Dc still has it selected.
    plat::selectBitmap(picture.dc, picture.previous);
    plat::deleteBitmap(picture.bitmap);
    plat::deleteDc(picture.dc);
    picture = {};
}

void setPaused(bool paused) {
    // Setting the same state again does nothing, so the clock and the music get one hold and one
    // release per pause, even when the window loses focus while already paused.
    if (paused == shell.gamePaused) return;
    shell.gamePaused = paused;
    if (plat::traceEnabled()) plat::traceEvent("pause", paused ? "1" : "0");
    plat::holdClock(paused);
    pauseMusic(paused);
    plat::checkMenuItem(view.mainMenu, CommandPause, paused);
    if (!paused) dropPausedPicture();
}

void togglePause() { setPaused(!shell.gamePaused); }

void paintPausedFrame(plat::Dc* windowDC) {
    // A new size makes a new, black picture: the pause shows that.
    if (!picture.dc) {
        // The copy is taken at the first paused paint, before the text below is drawn, so the kept
        // picture has no overlay in it.
        keepPicture(windowDC);
    } else if (picture.width != view.viewWidth || picture.height != view.viewHeight) {
        dropPausedPicture();
        // Blackening comes before keepPicture, which copies whatever the window shows at that
        // moment.
        plat::patBlt(windowDC, 0, 0, view.viewWidth, view.viewHeight, plat::RopBlackness);
        keepPicture(windowDC);
    }
    if (picture.dc) plat::bitBlt(windowDC, 0, 0, view.viewWidth, view.viewHeight, picture.dc, 0, 0, plat::RopSrcCopy);
    drawAnchoredText(windowDC, view.viewWidth / 2, view.viewHeight / 2, "cc", "PAUSE", OverlayColour, NoColour,
                     "Times New Roman", view.viewHeight / 6);
}

}  // namespace pelikor
