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
    pelikor::mainWindow = plat::createWindow("Pelikor", "Pelikor", 0, 0, outerWidth, outerHeight);
    pelikor::mainMenu = pelikor::loadCommandMenu();
    plat::setMenu(pelikor::mainWindow, pelikor::mainMenu);
    plat::showWindow(pelikor::mainWindow);
    return pelikor::mainWindow;
}

}  // namespace testing_support
