// The title logo bitmap in a drawing context of its own, made once at
// start-up and drawn by the opening and the title screen.
#pragma once
#include "platform/draw.h"

namespace pelikor {

// The logo's handles, which the shell makes at start-up and frees with
// releaseTitleLogo.
struct TitleLogoState {
    plat::Dc* titleLogoDC = nullptr;
    plat::Bitmap* titleLogoBitmap = nullptr;
    // What titleLogoDC held before the logo, selected back before its release.
    plat::Bitmap* titleLogoPreviousBitmap = nullptr;
};
extern TitleLogoState titleLogo;

// The whole logo stretched to w x h at (x, y) of `dc` (SRCCOPY), on the
// background the first call of a size finds there. The stretch is made once
// into a kept copy of the destination's format and colours, and only copied
// after that, until the size, the colours, the format or the destination's
// stretch mode and text colours change. Nothing when there is no logo.
void drawTitleLogo(plat::Dc* dc, int x, int y, int w, int h);
// Whether drawTitleLogo(dc, x, y, w, h) would copy a kept stretch, and so
// write every pixel of its rectangle whatever lies there.
bool titleLogoIsKept(plat::Dc* dc, int w, int h);
// Frees the kept copy, which the next draw makes afresh.
void releaseTitleLogoCopy();
// The logo bitmap into a context compatible with the window's; either may be
// missing afterwards, and the screens then draw no logo.
void loadTitleLogo(plat::Dc* windowDC);
// Frees the kept copy and the logo's own handles, leaving no logo.
void releaseTitleLogo();

}  // namespace pelikor
