// The program's one window as the whole game sees it: its handles, its
// placement and the size of its picture, which is also the surface size.
#pragma once
#include "platform/window.h"

namespace pelikor {

struct ViewState {
    plat::Window* mainWindow = nullptr;
    plat::Menu* mainMenu = nullptr;
    int appActive = 1;
    int windowLeft = 0, windowTop = 0;
    // Before the window exists: its outer size from the settings file; after
    // the first size message: the client size, which is also the surface size.
    int viewWidth = 0, viewHeight = 0;
    plat::Dc* backBufferDC = nullptr;
};
extern ViewState view;

// For a client size that keeps the shape (viewWidth x viewHeight): the
// engine started, a black surface of that size in backBufferDC, the focal
// length and the frame clock to match.
void remakeViewSurface();

}  // namespace pelikor
