// The maker logo: the polygon animation from the resource "aniTESSLOGO",
// then a colour reveal of the bitmap "bmpTESSLOGO" through bands, then its
// fade. One step per painted frame; no clock.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/draw.h"

namespace pelikor {

enum LogoPhase { LogoAnimation = 0, LogoReveal = 1 };

struct LogoState {
    int loaded;             // 1 from a LoadLogo that found both parts to the release
    const uint8_t* stream;  // the logo stream, header included
    size_t streamSize;
    size_t offset;  // read offset, 20 just after the header
    int phase;
    int frame;  // frame counter of the reveal and the fade
    plat::Dc* logoDC;
    plat::Bitmap* logoBitmap;
    plat::Bitmap* logoPrevious;
    plat::Dc* maskDC;
    plat::Bitmap* maskBitmap;
    plat::Bitmap* maskPrevious;
};
extern LogoState logo;

// Finds and loads both resources. 1 on success; 0 when either is missing
// or unusable, and then the logo sequence is skipped.
int LoadLogo();
// The same with the parts given: the stream bytes (kept, not copied) and
// a bitmap the logo takes over (deleted on failure and at the release).
int loadLogoParts(const uint8_t* stream, size_t size, plat::Bitmap* bitmap);

// 1 while the animation and the reveal go on, 0 after the reveal's last
// frame (at once when nothing is loaded).
int PlayLogo(plat::Dc* windowDC, plat::Dc* backDC, int width, int height);
// 1 while the fade goes on, 0 after its last frame, the logo released.
int FadeLogo(plat::Dc* windowDC, plat::Dc* backDC, int width, int height);
// Frees whatever the logo holds.
void releaseLogo();

constexpr int LogoBitmapWidth = 640;
constexpr int LogoBitmapHeight = 110;
constexpr int LogoRevealFrames = 26;
constexpr int LogoFadeFrames = 16;

}  // namespace pelikor
