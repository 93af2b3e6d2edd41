// Pause: the game's clock stands still, so nothing of the game moves or
// times out, the music waits, and the last picture stays with "PAUSE" over
// it. The game goes on from where it was when the pause ends.
#pragma once
#include "platform/draw.h"

namespace pelikor {

void setPaused(bool paused);
void togglePause();
// A paused frame: the picture as the pause found it, with the overlay.
void paintPausedFrame(plat::Dc* windowDC);

}  // namespace pelikor
