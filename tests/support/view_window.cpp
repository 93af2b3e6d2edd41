/*
 * Opens a window on a fresh headless host, with a small procedure of its own in place of the
 * game's. Size messages store the new width and height in pelikor::view and then remake the view
 * surface from them; every message also goes on to the default procedure.
 */
#include "support/view_window.h"

#include "shared/view.h"

namespace testing_support {

namespace {

const plat::MenuItem noItems[] = {{nullptr, 0}};
const plat::MenuPopup barOnly[] = {{"&Game", noItems, 1}};

intptr_t viewWindowProc(plat::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Minimising keeps the last size and surface.
    if (message == plat::MsgSize && wParam != plat::SizeMinimized) {
        // The width is the low word and the height the high word: 0x01E00280 is 640 by 480.
        pelikor::view.viewWidth = plat::lowWord(uintptr_t(lParam));
        pelikor::view.viewHeight = plat::highWord(uintptr_t(lParam));
        pelikor::remakeViewSurface();
    }
    return plat::defWindowProc(window, message, wParam, lParam);
}

}  // namespace

plat::Window* openViewWindow(int outerWidth, int outerHeight, uint32_t startTick) {
    plat::headless::Config config;
    config.startTick = startTick;
    plat::headless::configure(config);
    plat::registerClass({"PelikorView", viewWindowProc, "PelikorIcon"});
    pelikor::view.mainWindow = plat::createWindow("PelikorView", "Pelikor", 0, 0, outerWidth, outerHeight);
    pelikor::view.mainMenu = plat::createMenu(barOnly, 1);
    plat::setMenu(pelikor::view.mainWindow, pelikor::view.mainMenu);
    plat::showWindow(pelikor::view.mainWindow);
    return pelikor::view.mainWindow;
}

}  // namespace testing_support
