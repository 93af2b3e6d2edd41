// Our dialogs, message boxes and the help window are dialogs to the window
// manager: the dialog type, no minimize or maximize function, kept above
// the game's window they belong to, and modal when they hold it. SDL2 has
// no flag for it; on X11 the properties are set before the window is first
// shown. (Openbox draws its minimize button on every dialog whatever the
// hints say; minimizing there takes the game's window along and brings both
// back together.)
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool x11Of(SDL_Window* window, ::Display*& display, ::Window& xwindow) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// The Motif hints every manager reads: move and close (and resize, for the
// help window), a title, a border.
struct MotifHints {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
};
constexpr unsigned long MotifFunctions = 1, MotifDecorations = 2;
constexpr unsigned long FunctionResize = 2, FunctionMove = 4, FunctionClose = 32;
constexpr unsigned long DecorationBorder = 2, DecorationTitle = 8, DecorationMenu = 16;
#endif

}  // namespace

void sdlMakeDialogWindow(SDL_Window* window, SDL_Window* owner, DialogKind kind) {
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (!x11Of(window, display, xwindow)) return;
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
    bool resizable = kind == DialogBeside;
    MotifHints hints{MotifFunctions | MotifDecorations, FunctionMove | FunctionClose | (resizable ? FunctionResize : 0),
                     DecorationBorder | DecorationTitle | DecorationMenu, 0, 0};
    Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
    if (kind == DialogModal) {
        // Read by the manager as the state it maps the window in.
        Atom state = XInternAtom(display, "_NET_WM_STATE", False);
        Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
        XChangeProperty(display, xwindow, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&modal),
                        1);
    }
    ::Display* ownerDisplay = nullptr;
    ::Window ownerWindow = 0;
    if (x11Of(owner, ownerDisplay, ownerWindow) && ownerDisplay == display)
        XSetTransientForHint(display, xwindow, ownerWindow);
    XFlush(display);
#else
    (void)window;
    (void)owner;
    (void)kind;
#endif
}

}  // namespace plat
