// pelikor: the game on the desktop.
#include <cstdio>

#include "app/main_window.h"

int main() {
    int code = pelikor::WinMain();
    // The host has said why there is no window; the game never ran.
    if (!pelikor::mainWindow) {
        std::fprintf(stderr, "pelikor: the game could not start\n");
        return 1;
    }
    return code;
}
