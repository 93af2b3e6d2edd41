// The title logo bitmap in a drawing context of its own, made once at
// start-up and drawn by the opening and the title screen.
#pragma once
#include "platform/draw.h"

namespace pelikor {

extern plat::Dc* titleLogoDC;
extern plat::Bitmap* titleLogoBitmap;
extern plat::Bitmap* titleLogoPreviousBitmap;

}  // namespace pelikor
