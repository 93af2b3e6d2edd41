// The maker logo: the polygon animation from the resource "aniTESSLOGO",
// then a colour reveal of the bitmap "bmpTESSLOGO" through bands, then its
// fade. One step per painted frame; no clock.
#pragma once
#include "platform/draw.h"

namespace pelikor {

// Finds and loads both resources. 1 on success; 0 when either is missing
// or unusable, and then the logo sequence is skipped.
int LoadLogo();
// 1 while the animation and the reveal go on, 0 after the reveal's last
// frame (at once when nothing is loaded).
int PlayLogo(plat::Dc* windowDC, plat::Dc* backDC, int width, int height);
// 1 while the fade goes on, 0 after its last frame, the logo released.
int FadeLogo(plat::Dc* windowDC, plat::Dc* backDC, int width, int height);

constexpr int LogoBitmapWidth = 640;
constexpr int LogoBitmapHeight = 110;
constexpr int LogoRevealFrames = 26;
constexpr int LogoFadeFrames = 16;

}  // namespace pelikor
