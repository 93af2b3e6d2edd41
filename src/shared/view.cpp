// The window's handles and size, set by the shell as the window changes,
// and the surface made to the size.
#include "shared/view.h"

#include "engine/parameters.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "shared/frame_timing.h"

namespace pelikor {

ViewState view;

void remakeViewSurface() {
    KvInit(1);
    backBufferDC = KvCreateSurface(mainWindow, viewWidth, viewHeight);
    plat::patBlt(backBufferDC, 0, 0, viewWidth, viewHeight, plat::RopBlackness);
    plat::invalidate(mainWindow, false);
    KvSetFocalLength(float(viewWidth / 2));
    resetFrameTiming();
}

}  // namespace pelikor
