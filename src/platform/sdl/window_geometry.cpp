// Where the window stands now, asked of the display server where SDL's own
// record can be stale.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// On X11, asking for a place makes SDL wait for the window to move and keep
// the first place it sees: under a manager that is still building the frame
// that can be a passing one, a pixel or so off, and SDL hears of no move
// after it. The server knows where the window is.
bool x11Geometry(SDL_Window* window, SDL_Rect& out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    ::Display* display = info.info.x11.display;
    ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    ::Window child;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(display, xwindow, attributes.root, 0, 0, &x, &y, &child)) return false;
    out = {x, y, attributes.width, attributes.height};
    return true;
}
#else
bool x11Geometry(SDL_Window*, SDL_Rect&) { return false; }
#endif

}  // namespace

SDL_Rect sdlWindowGeometry(SDL_Window* window) {
    SDL_Rect r{0, 0, 0, 0};
    if (x11Geometry(window, r)) return r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    return r;
}

}  // namespace plat
