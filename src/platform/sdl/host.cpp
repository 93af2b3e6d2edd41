// The desktop host on SDL2: one window whose top line is an ImGui menu bar
// and whose client area below it shows the game's picture. Frames are paced
// to at most 60 a second.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/dialog_state.h"
#include "platform/core/input_watch.h"
#include "platform/core/menu_state.h"
#include "platform/core/trace_sink.h"
#include "platform/core/window_state.h"
#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/session_record.h"
#include "platform/start.h"

namespace plat {

namespace {

struct Borders {
    int top, left, bottom, right;
};

struct NativeWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    PictureTexture picture;
    ImGuiContext* imgui = nullptr;
    int menuHeight = 0;
    int requestedWidth = -1, requestedHeight = -1;
    Borders frame{};           // the frame around the restored window
    Borders maximizedFrame{};  // the frame last seen while maximized
    bool maximizedOnce = false;
    Borders fullscreenFrame{};  // the (lack of a) frame last seen in fullscreen
    bool fullscreenOnce = false;
    uint64_t fullscreenDue = 0;  // ticks by which --fullscreen is entered; 0 once done
    Point minimumOuter{0, 0};
    uint64_t lastPaintCounter = 0;
    uint64_t nextFrameCounter = 0;  // when the next frame is due
    double framePeriod = 1.0 / 60.0;
    // ImGui frames still to run for the key press last handed to the menu.
    int menuKeyFrames = 0;
};

// Every clock read within a frame gives that frame's tick, as on the
// headless host, so a recorded session replays at the ticks it ran at. The
// first frame keeps the tick of the first read; the trace counts from it.
uint32_t frameTick = 0;
uint32_t frameStartTick = 0;  // the frame's own tick, before any dialog
bool clockStarted = false;

void latchClock() {
    frameTick = frameStartTick = uint32_t(SDL_GetTicks64());
    if (!clockStarted) {
        clockStarted = true;
        setTraceBase(frameTick);
    }
}

NativeWindow* native(Window* w) { return w ? static_cast<NativeWindow*>(w->native) : nullptr; }

// The game counts in the display's pixels, SDL places windows in its own
// units; the record keeps the scale for the placement stored in window units.
double scaleOf(Window* w, NativeWindow* n) {
    // Kept from the last measure while the window has no size to give one.
    if (double scale = sdlMeasuredScale(n->window); scale > 0) w->pixelsPerUnit = scale;
    return w->pixelsPerUnit;
}
Rect rectToUnits(double scale, const Rect& r) {
    return {sdlToUnits(scale, r.left), sdlToUnits(scale, r.top), sdlToUnits(scale, r.right),
            sdlToUnits(scale, r.bottom)};
}

Borders bordersOf(NativeWindow* n) {
    Borders b{0, 0, 0, 0};
    if (n && n->window) SDL_GetWindowBordersSize(n->window, &b.top, &b.left, &b.bottom, &b.right);
    return b;
}

bool sameBorders(const Borders& a, const Borders& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The frame that turns the inside into the outer rectangle: none in
// fullscreen, the one the manager draws now when maximized, else the
// restored window's.
Borders frameOf(Window* w, NativeWindow* n) {
    if (sdlFullscreen(n->window)) return {0, 0, 0, 0};
    return w->maximized ? bordersOf(n) : n->frame;
}

// SDL's window is the area inside the frame: our menu bar and client.
Rect outerFromSdl(Window* w, NativeWindow* n, const Borders& b) {
    SDL_Rect g = sdlWindowGeometry(n->window);
    int x = g.x, y = g.y, width = g.w, height = g.h;
    double scale = scaleOf(w, n);
    return {sdlToPixels(scale, x - b.left), sdlToPixels(scale, y - b.top), sdlToPixels(scale, x + width + b.right),
            sdlToPixels(scale, y + height + b.bottom)};
}

void applyOuter(Window* w, NativeWindow* n, const Rect& pixels) {
    const Borders& b = n->frame;
    Rect outer = rectToUnits(scaleOf(w, n), pixels);
    int width = outer.right - outer.left - b.left - b.right, height = outer.bottom - outer.top - b.top - b.bottom;
    // SDL places the frame by the borders it knows, stale ones included.
    Borders known = bordersOf(n);
    SDL_SetWindowPosition(n->window, outer.left + known.left, outer.top + known.top);
    SDL_SetWindowSize(n->window, width > 1 ? width : 1, height > 1 ? height : 1);
}

void applyMinimumSize(Window* w, NativeWindow* n) {
    const Borders& b = n->frame;
    double scale = scaleOf(w, n);
    int width = sdlToUnits(scale, n->minimumOuter.x) - b.left - b.right;
    int height = sdlToUnits(scale, n->minimumOuter.y) - b.top - b.bottom;
    if (n->minimumOuter.x > 0 && n->minimumOuter.y > 0)
        SDL_SetWindowMinimumSize(n->window, width > 1 ? width : 1, height > 1 ? height : 1);
}

bool isMaximized(NativeWindow* n) { return (SDL_GetWindowFlags(n->window) & SDL_WINDOW_MAXIMIZED) != 0; }

// Managers tell the frame's size late, some only after the window is shown:
// the outer rectangle stays where the game put it and the inside shrinks to
// fit the frame, as a frame known from the start would have given. True
// when the window was sized again.
bool followFrame(Window* w) {
    NativeWindow* n = native(w);
    if (!n || !n->window || (SDL_GetWindowFlags(n->window) & SDL_WINDOW_MINIMIZED)) return false;
    Borders b = bordersOf(n);
    if (sdlFullscreen(n->window)) {  // no frame to follow
        n->fullscreenFrame = b;
        n->fullscreenOnce = true;
        return false;
    }
    if (isMaximized(n)) {
        n->maximizedFrame = b;
        n->maximizedOnce = true;
        return false;
    }
    // Just after a restore the manager may still report the maximized frame,
    // and just after fullscreen none: taken for the window's own, it would
    // put the window back a frame's width off.
    if (sameBorders(b, n->frame) || (n->maximizedOnce && sameBorders(b, n->maximizedFrame)) ||
        (n->fullscreenOnce && sameBorders(b, n->fullscreenFrame)))
        return false;
    n->frame = b;
    applyMinimumSize(w, n);
    if (w->maximized) return false;  // the restore brings the manager's own size
    applyOuter(w, n, w->outer);
    return true;
}

// No frame by then: a manager that draws none, or no manager.
constexpr uint64_t FullscreenFrameWaitMs = 2000;

// The manager gives back on leaving fullscreen the placement it had before:
// entered before the frame is there, that is the unframed window's.
void enterFullscreenOnceFramed(NativeWindow* n) {
    if (n->fullscreenDue == 0) return;
    if (sameBorders(bordersOf(n), Borders{0, 0, 0, 0}) && SDL_GetTicks64() < n->fullscreenDue) return;
    n->fullscreenDue = 0;
    sdlFullscreenAtStart(n->window);
}

// Tells the window where the host has it now.
void placeFromSdl(Window* w) {
    NativeWindow* n = native(w);
    Uint32 flags = SDL_GetWindowFlags(n->window);
    // Fullscreen is a maximized window without a frame: the game's picture
    // stands centred in it and the restored placement is kept.
    bool fullscreen = sdlFullscreen(n->window);
    bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0 || fullscreen;
    bool minimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
    w->fullscreen = fullscreen;
    if (w->maximized && !maximized && !minimized) {
        // Managers may tell of the restore before the window has its old size
        // again, and SDL still holds the maximized one: give the window back
        // the placement it had.
        applyOuter(w, n, w->normal);
        windowPlaced(w, w->normal, false, false);
        return;
    }
    windowPlaced(w, outerFromSdl(w, n, frameOf(w, n)), maximized, minimized);
}

int virtualKeyOf(const SDL_Keysym& k) { return sdlVirtualKey(k); }

bool isMouseEvent(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEWHEEL;
}

void setIcon(Window* w, NativeWindow* n) {
    const Resource* icon = findResource(w->iconName.c_str(), ResourceIcon);
    if (!icon) return;
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon->data, int(icon->size)), 1);
    if (!s) return;
    SDL_SetWindowIcon(n->window, s);
    SDL_FreeSurface(s);
}

bool menuOpen(Window* w);

void drawMenuBar(Window* w) {
    NativeWindow* n = native(w);
    if (w->menu && sdlMenuBarShown(n->window, n->menuHeight, menuOpen(w))) sdlDrawMenuBar(w);
}

// The picture's place in the display's pixels, which are the game's.
SDL_Rect pictureDestination(Window* w, NativeWindow* n) {
    // In fullscreen the menu bar lies over the picture when it is shown.
    int top = w->menu && !sdlFullscreen(n->window) ? sdlToPixels(scaleOf(w, n), n->menuHeight) : 0, width, height;
    sdlDrawableSize(n->window, width, height);
    Point at = pictureOrigin(w, {width, height - top});
    return {at.x, top + at.y, n->picture.width, n->picture.height};
}

// Shows the window's picture below the menu bar, with the menu over it.
void render(Window* w) {
    NativeWindow* n = native(w);
    if (!n || !n->renderer) return;
    ImGui::SetCurrentContext(n->imgui);
    bool shown = sdlUploadPicture(n->picture, w->picture);
    SDL_SetRenderDrawColor(n->renderer, 0, 0, 0, 255);
    SDL_RenderClear(n->renderer);
    if (shown) {
        SDL_Rect dst = pictureDestination(w, n);
        SDL_RenderCopy(n->renderer, n->picture.texture, nullptr, &dst);
    }
    sdlImGuiNewFrame(n->window);
    if (n->menuKeyFrames > 0) n->menuKeyFrames -= 1;
    drawMenuBar(w);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(n->renderer);
    sdlDrawHelp();
}

bool menuOpen(Window* w) {
    NativeWindow* n = native(w);
    if (!n || !n->imgui) return false;
    ImGui::SetCurrentContext(n->imgui);
    return sdlMenuOpen();
}

void onWindowEvent(Window* w, const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A granted request may be made again later.
        if (native(w) && e.data1 == native(w)->requestedWidth && e.data2 == native(w)->requestedHeight)
            native(w)->requestedWidth = native(w)->requestedHeight = -1;
        [[fallthrough]];
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_MINIMIZED:
        followFrame(w);
        placeFromSdl(w);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        postMessage(w, MsgActivateApp, 1, 0);
        postMessage(w, MsgQueryNewPalette, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        clearKeys();
        postMessage(w, MsgActivateApp, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED: w->invalid = true; break;
    case SDL_WINDOWEVENT_CLOSE: postMessage(w, MsgClose, 0, 0); break;
    default: break;
    }
}

}  // namespace

void sdlRepaintWindow(Window* w) {
    if (!native(w)) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    render(w);
    ImGui::SetCurrentContext(previous);
}

SDL_Rect sdlPictureDestination(Window* w) {
    NativeWindow* n = native(w);
    return n ? pictureDestination(w, n) : SDL_Rect{0, 0, 0, 0};
}

SDL_Window* sdlWindowOf(Window* w) {
    NativeWindow* n = native(w);
    return n ? n->window : nullptr;
}

bool sdlVideoReady() {
    static int state = -1;
    if (state < 0) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        state = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 ? 1 : 0;
        if (!state) {
            std::fprintf(stderr, "pelikor: no display: %s\n", SDL_GetError());
        } else if (!std::getenv("SDL_VIDEODRIVER")) {
            // SDL falls back to drivers that show nothing; a player would
            // only see a program that never appears.
            const char* driver = SDL_GetCurrentVideoDriver();
            if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
                std::fprintf(stderr, "pelikor: no display (set DISPLAY or WAYLAND_DISPLAY)\n");
                SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
                state = 0;
            }
        }
        SDL_Rect screen;
        if (state && SDL_GetDisplayBounds(0, &screen) == 0) setDisplayResolution(screen.w, screen.h);
    }
    return state == 1;
}

namespace backend {

Metrics metrics() {
    Metrics m{640, 480, 0, 0, 0, 0};
    if (!sdlVideoReady()) return m;
    SDL_Rect usable;
    if (SDL_GetDisplayBounds(0, &usable) == 0) {
        m.screenWidth = usable.w;
        m.screenHeight = usable.h;
    }
    Window* w = theWindow();
    NativeWindow* n = native(w);
    if (n) {
        Borders b = frameOf(w, n);
        m.frameWidth = b.left;
        m.frameHeight = b.bottom;
        m.captionHeight = b.top > b.bottom ? b.top - b.bottom : 0;
        m.menuHeight = sdlFullscreen(n->window) ? 0 : n->menuHeight;
        // The game measures in the display's pixels.
        double scale = scaleOf(w, n);
        for (int* v : {&m.screenWidth, &m.screenHeight, &m.frameWidth, &m.frameHeight, &m.captionHeight, &m.menuHeight})
            *v = sdlToPixels(scale, *v);
    } else {
        m.menuHeight = sdlMenuHeight();
    }
    return m;
}

uint32_t ticks() {
    if (!clockStarted) latchClock();
    return frameTick;
}

bool createNativeWindow(Window* w) {
    if (!sdlVideoReady()) return false;
    sessionRecordBegin();
    NativeWindow* n = new NativeWindow;
    int width = w->outer.right - w->outer.left, height = w->outer.bottom - w->outer.top;
    // A second game at once opens a step aside of the first, still on the screen.
    if (int slot = sdlClaimInstanceSlot(); slot > 0) {
        SDL_Rect screen;
        int step = 32 * slot;
        int limitX = 1 << 30, limitY = 1 << 30;
        if (SDL_GetDisplayBounds(0, &screen) == 0) {
            limitX = screen.x + screen.w - width;
            limitY = screen.y + screen.h - height;
        }
        w->outer.left = std::min(w->outer.left + step, std::max(limitX, 0));
        w->outer.top = std::min(w->outer.top + step, std::max(limitY, 0));
        w->outer.right = w->outer.left + width;
        w->outer.bottom = w->outer.top + height;
    }
    n->window =
        SDL_CreateWindow(w->title.c_str(), w->outer.left, w->outer.top, width > 0 ? width : 1, height > 0 ? height : 1,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!n->window) {
        std::fprintf(stderr, "pelikor: cannot create the window: %s\n", SDL_GetError());
        delete n;
        return false;
    }
    Uint32 vsync = sdlWantsVsync(n->window) ? SDL_RENDERER_PRESENTVSYNC : 0;
    n->renderer = SDL_CreateRenderer(n->window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!n->renderer) n->renderer = SDL_CreateRenderer(n->window, -1, SDL_RENDERER_SOFTWARE | vsync);
    n->framePeriod = sdlFramePeriod(n->window, n->renderer);
    n->picture.renderer = n->renderer;
    n->picture.order = RowsBgr;
    showWindowPictureIn(&n->picture);
    n->imgui = sdlCreateImGuiContext(n->window, n->renderer, false);
    // An open menu takes the arrows, Enter and Escape, as a menu loop does.
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    n->menuHeight = sdlMenuHeight();
    w->native = n;
    sdlOpenGamepads();
    setIcon(w, n);
    n->frame = bordersOf(n);
    MinMaxInfo limits{{0, 0}};
    sendMessage(w, MsgGetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&limits));
    n->minimumOuter = limits.minTrackSize;
    applyMinimumSize(w, n);
    // Asked for in window units, as stored; from here on in pixels.
    w->outer = outerFromSdl(w, n, n->frame);
    return true;
}

void showNativeWindow(Window* w) {
    NativeWindow* n = native(w);
    if (!n) return;
    SDL_ShowWindow(n->window);
    SDL_RaiseWindow(n->window);
    if (fullscreenRequestedAtStart()) n->fullscreenDue = SDL_GetTicks64() + FullscreenFrameWaitMs;
    if (followFrame(w)) placeFromSdl(w);
    enterFullscreenOnceFramed(n);
}

void destroyNativeWindow(Window* w) {
    NativeWindow* n = native(w);
    if (!n) return;
    sessionRecordEnd();
    sdlCloseHelp();
    sdlCloseGamepads();
    ImGui::SetCurrentContext(n->imgui);
    sdlDestroyImGuiContext(n->imgui);
    showWindowPictureIn(nullptr);
    sdlDestroyPicture(n->picture);
    if (n->renderer) SDL_DestroyRenderer(n->renderer);
    SDL_DestroyWindow(n->window);
    delete n;
    w->native = nullptr;
    sdlReleaseInstanceSlot();
}

void moveNativeWindow(Window* w, int x, int y, int width, int height) {
    NativeWindow* n = native(w);
    if (!n) {
        w->outer = {x, y, x + width, y + height};
        return;
    }
    const Borders& b = n->frame;
    double scale = scaleOf(w, n);
    int innerWidth = sdlToUnits(scale, width) - b.left - b.right,
        innerHeight = sdlToUnits(scale, height) - b.top - b.bottom;
    // A window manager that refused this size once would refuse it again;
    // asking again would only fight it.
    if (innerWidth == n->requestedWidth && innerHeight == n->requestedHeight) return;
    n->requestedWidth = innerWidth;
    n->requestedHeight = innerHeight;
    applyOuter(w, n, {x, y, x + width, y + height});
    // The size is what the manager granted; the place is the one asked for.
    // Read back at once it can be a passing one (leaving fullscreen, the
    // manager may still be building the frame), and as the restored
    // placement it would be stored; a manager that puts the window elsewhere
    // tells of it with a move of its own.
    Rect granted = outerFromSdl(w, n, n->frame);
    w->outer = {x, y, x + granted.right - granted.left, y + granted.bottom - granted.top};
}

void menuChanged(Window*) {}

void pumpEvents() {
    Window* w = theWindow();
    if (!sdlVideoReady()) return;
    // ImGui reads the keys' state once a frame and moves in a menu a frame
    // after the press: a press and its release within that time would never
    // be seen, so the events after a menu key wait for the frames.
    if (native(w) && native(w)->menuKeyFrames > 0 && menuOpen(w)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (sdlHelpTakesEvent(e)) continue;
        NativeWindow* n = native(w);
        // What is left of a dialog or the help window once it has closed.
        if (e.type == SDL_WINDOWEVENT && n && e.window.windowID != SDL_GetWindowID(n->window)) continue;
        // The host's own keys, even while a menu is open.
        if (w && !w->destroyed && e.type == SDL_KEYDOWN && sdlDesktopKeyTaken(w, e.key)) continue;
        bool isKey = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
        // While a menu is open its keys are the menu's: none reaches the
        // accelerators. Releases always go to ImGui, so that none stays held.
        bool menuKey = isKey && menuOpen(w);
        if (isMouseEvent(e) || e.type == SDL_WINDOWEVENT || menuKey || e.type == SDL_KEYUP) {
            if (n && n->imgui) {
                ImGui::SetCurrentContext(n->imgui);
                SDL_Event imguiEvent = sdlAsMenuKey(e);
                ImGui_ImplSDL2_ProcessEvent(&imguiEvent);
            }
        }
        if (!w || w->destroyed) continue;
        if (sdlGamepadTakesEvent(w, e)) continue;
        if (menuKey) {
            if (e.type == SDL_KEYUP) setKeyDown(virtualKeyOf(e.key.keysym), false);
            n->menuKeyFrames = e.type == SDL_KEYDOWN ? 2 : 1;
            return;
        }
        switch (e.type) {
        case SDL_QUIT: postMessage(w, MsgClose, 0, 0); break;
        case SDL_WINDOWEVENT: onWindowEvent(w, e.window); break;
        case SDL_KEYDOWN: {
            int vk = virtualKeyOf(e.key.keysym);
            if (vk) {
                setKeyDown(vk, true);
                postMessage(w, MsgKeyDown, uintptr_t(vk), e.key.repeat ? 0x40000000 : 1);
            }
            break;
        }
        case SDL_KEYUP:
            if (int vk = virtualKeyOf(e.key.keysym)) setKeyDown(vk, false);
            break;
        default: break;
        }
    }
    // The frame may arrive with no window event of its own.
    if (w && !w->destroyed && followFrame(w)) placeFromSdl(w);
    if (w && !w->destroyed && native(w)) enterFullscreenOnceFramed(native(w));
}

bool readyForPaint(Window* w) {
    NativeWindow* n = native(w);
    if (!n) return true;
    // An open menu runs its own loop, as the classic menu did: no frames.
    if (menuOpen(w)) {
        sessionRecordMenu(true);
        render(w);
        SDL_WaitEventTimeout(nullptr, 16);
        return false;
    }
    // Frames are due on a grid of the period, so a frame that starts late
    // (a wait overslept, a slow paint) takes nothing from the next one; one
    // period after each paint ended came to 57 frames a second. A frame more
    // than a period late starts the grid again from now.
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t period = uint64_t(n->framePeriod * double(SDL_GetPerformanceFrequency()));
    if (n->nextFrameCounter == 0 || now >= n->nextFrameCounter) {
        bool onGrid = n->nextFrameCounter != 0 && now - n->nextFrameCounter < period;
        n->nextFrameCounter = (onGrid ? n->nextFrameCounter : now) + period;
        sessionRecordMenu(false);
        if (n->lastPaintCounter != 0 || !clockStarted) latchClock();
        return true;
    }
    double left = double(n->nextFrameCounter - now) / double(SDL_GetPerformanceFrequency());
    // Waits end on whole milliseconds: the last part of a frame's wait is
    // spent in 1 ms steps rather than overslept by up to a millisecond.
    int waitMs = int(left * 1000.0);
    SDL_WaitEventTimeout(nullptr, waitMs > 0 ? waitMs : 1);
    return false;
}

void paintDone(Window* w) {
    if (NativeWindow* n = native(w)) n->lastPaintCounter = SDL_GetPerformanceCounter();
    sessionRecordFrame(frameStartTick);
}

void readClockAfterDialog() {
    if (!clockStarted) return;
    frameTick = uint32_t(SDL_GetTicks64());
    noteInput(InputClock, int(frameTick));
}

void present(Window* w) { render(w); }

int messageBox(Window* owner, const char* text, const char* caption, BoxIcon icon) {
    return sdlMessageBox(sdlWindowOf(owner), text, caption, icon);
}

void showHelp(Window* owner, const char* file, int topic) {
    NativeWindow* n = native(owner);
    sdlShowHelp(n ? n->window : nullptr, file, topic);
}

}  // namespace backend
}  // namespace plat
