// The first-frame work shared by the screens.
#include "screens/screen_entry.h"

#include "app/main_window.h"
#include "app/modes.h"
#include "app/options.h"
#include "platform/window.h"
#include "sound/music.h"

namespace pelikor {

// Brings a screen up once: runStageIntroFrame and runTitleFrame call it while modeEntered is 0,
// and the 1 it leaves prevents a repeat. With music off, only the track is skipped.
void enterScreen(int track, plat::Dc* blackOut) {
    if (track != NoTrack && bgmEnabled) {
        loadTrack(MusicTrack(track));
        playTrack(MusicTrack(track));
    }
    if (blackOut) plat::patBlt(blackOut, 0, 0, viewWidth, viewHeight, plat::RopBlackness);
    modeEntered = 1;
    modeStartTick = plat::getTickCount();
}

}  // namespace pelikor
