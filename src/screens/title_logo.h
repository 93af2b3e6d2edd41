// The title logo bitmap in a drawing context of its own, made once at
// start-up and drawn by the opening and the title screen.
#pragma once
#include "platform/draw.h"

namespace pelikor {

extern plat::Dc* titleLogoDC;
extern plat::Bitmap* titleLogoBitmap;
extern plat::Bitmap* titleLogoPreviousBitmap;

// The whole logo stretched to w x h at (x, y) of `dc` (SRCCOPY), on the
// background the first call of a size finds there. The stretch is made once
// into a kept copy of the destination's format and colours, and only copied
// after that, until the size, the colours, the format or the destination's
// stretch mode and text colours change. Nothing when there is no logo.
void drawTitleLogo(plat::Dc* dc, int x, int y, int w, int h);
// Whether drawTitleLogo(dc, x, y, w, h) would copy a kept stretch, and so
// write every pixel of its rectangle whatever lies there.
bool titleLogoIsKept(plat::Dc* dc, int w, int h);
// Frees the kept copy; the shell calls it with the logo's own release.
void releaseTitleLogoCopy();

}  // namespace pelikor
