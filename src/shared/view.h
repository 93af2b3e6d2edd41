// The program's one window as the whole game sees it: its handles, its
// placement and the size of its picture, which is also the surface size.
#pragma once
#include "platform/window.h"

namespace pelikor {

extern plat::Window* mainWindow;
extern plat::Menu* mainMenu;
extern int appActive;
extern int windowLeft, windowTop;
// Before the window exists: its outer size from the settings file; after the
// first size message: the client size, which is also the surface size.
extern int viewWidth, viewHeight;
extern plat::Dc* backBufferDC;

// For a client size that keeps the shape (viewWidth x viewHeight): the
// engine started, a black surface of that size in backBufferDC, the focal
// length and the frame clock to match.
void remakeViewSurface();

}  // namespace pelikor
