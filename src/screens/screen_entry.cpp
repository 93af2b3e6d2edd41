// The first-frame work shared by the screens.
#include "screens/screen_entry.h"

#include "platform/window.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/view.h"
#include "sound/music.h"

namespace pelikor {

// Does a screen's one-time start: callers enter while screen.modeEntered is 0, and setting it to 1
// keeps later frames from repeating this and gives the stage intro its first phase.
void enterScreen(int track, plat::Dc* blackOut) {
    if (track != NoTrack && options.bgmEnabled) {
        loadTrack(MusicTrack(track));
        playTrack(MusicTrack(track));
    }
    if (blackOut) plat::patBlt(blackOut, 0, 0, view.viewWidth, view.viewHeight, plat::RopBlackness);
    screen.modeEntered = 1;
    screen.modeStartTick = plat::getTickCount();
}

}  // namespace pelikor
