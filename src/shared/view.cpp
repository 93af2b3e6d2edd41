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
    view.backBufferDC = KvCreateSurface(view.mainWindow, view.viewWidth, view.viewHeight);
    plat::patBlt(view.backBufferDC, 0, 0, view.viewWidth, view.viewHeight, plat::RopBlackness);
    plat::invalidate(view.mainWindow, false);
    KvSetFocalLength(float(view.viewWidth / 2));
    resetFrameTiming();
}

}  // namespace pelikor
