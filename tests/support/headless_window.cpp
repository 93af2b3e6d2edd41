/*
 * Starts the headless host with the wanted clock and screen, then opens a window driven by the
 * game's own window procedure. The window and menu handles go into pelikor::view, where the
 * handlers under test look them up. The menu is attached before the window is shown.
 */
#include "support/headless_window.h"

#include "app/commands.h"
#include "app/main_window.h"

namespace testing_support {

plat::Window* openGameWindow(int outerWidth, int outerHeight, uint32_t startTick, plat::Size screen) {
    plat::headless::Config config;
    config.startTick = startTick;
    config.screenWidth = screen.cx;
    config.screenHeight = screen.cy;
    plat::headless::configure(config);
    plat::registerClass({"Pelikor", pelikor::WndProc, "PelikorIcon"});
    pelikor::view.mainWindow = plat::createWindow("Pelikor", "Pelikor", 0, 0, outerWidth, outerHeight);
    pelikor::view.mainMenu = pelikor::loadCommandMenu();
    plat::setMenu(pelikor::view.mainWindow, pelikor::view.mainMenu);
    plat::showWindow(pelikor::view.mainWindow);
    return pelikor::view.mainWindow;
}

}  // namespace testing_support
