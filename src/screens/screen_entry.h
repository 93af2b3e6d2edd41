// The first frame of a screen: the work every screen does once as it comes
// up, in the one order they all keep.
#pragma once
#include "platform/draw.h"

namespace pelikor {

// The screen has no track of its own to start (its music goes on, or it is
// already loaded and played by the screen itself).
constexpr int NoTrack = -1;

// Starts the track (music on: loaded, then played), fills the window black
// (unless blackOut is null), then marks the mode entered with the clock as
// it reads after that work, so the screen's time starts at zero.
void enterScreen(int track, plat::Dc* blackOut);

}  // namespace pelikor
