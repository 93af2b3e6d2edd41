// The page's host: the canvas is the game's window, maximized over the
// area the page gives it, with the ImGui menu bar along its top and the
// game's 1.51 picture centred below, as the desktop shows it in fullscreen.
// Frames follow the browser's animation frames, at most 60 a second.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/input_watch.h"
#include "platform/core/trace_sink.h"
#include "platform/draw/display.h"
#include "platform/sdl/sdl_host.h"
#include "platform/web/web_host.h"

namespace plat {

namespace {

constexpr const char* CanvasSelector = "#canvas";
constexpr double FramePeriodMs = 1000.0 / 60.0;
// An animation frame a little early still counts as due: at 60 Hz each one is.
constexpr double FrameSlackMs = 2.0;

struct Canvas {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    double cssWidth = 0, cssHeight = 0;
    double pixelRatio = 1.0;
    int pixelWidth = 0, pixelHeight = 0;
    bool failed = false;
};

struct PageWindow {
    PictureTexture picture;
    ImGuiContext* imgui = nullptr;
    int menuHeight = 0;  // in CSS pixels
    double nextFrameMs = 0;
    bool waited = false;  // the browser has had its frame since the last paint
    // ImGui frames still to run for the key press last handed to the menu.
    int menuKeyFrames = 0;
};

Canvas canvas;

uint32_t frameTick = 0;
bool clockStarted = false;

void latchClock() {
    frameTick = uint32_t(std::llround(emscripten_get_now()));
    if (!clockStarted) {
        clockStarted = true;
        setTraceBase(frameTick);
    }
}

PageWindow* native(Window* w) { return w ? static_cast<PageWindow*>(w->native) : nullptr; }

Rect canvasArea() { return {0, 0, canvas.pixelWidth, canvas.pixelHeight}; }

bool menuOpen(Window* w) {
    PageWindow* n = native(w);
    if (!n || !n->imgui) return false;
    ImGui::SetCurrentContext(n->imgui);
    return sdlMenuOpen();
}

// The picture's place in the canvas's pixels, which are the game's.
SDL_Rect pictureDestination(Window* w, PageWindow* n) {
    int top = w->menu ? sdlToPixels(canvas.pixelRatio, n->menuHeight) : 0;
    Point at = pictureOrigin(w, {canvas.pixelWidth, canvas.pixelHeight - top});
    return {at.x, top + at.y, n->picture.width, n->picture.height};
}

void drawWindow(Window* w) {
    PageWindow* n = native(w);
    ImGui::SetCurrentContext(n->imgui);
    if (sdlUploadPicture(n->picture, w->picture)) {
        SDL_Rect dst = pictureDestination(w, n);
        SDL_RenderCopy(canvas.renderer, n->picture.texture, nullptr, &dst);
    }
    sdlImGuiNewFrame(canvas.window);
    if (n->menuKeyFrames > 0) n->menuKeyFrames -= 1;
    sdlDrawMenuBar(w);
    pageRenderImGui();
}

// Out of line: the page's build names it for Asyncify (see tools/pelikor-web).
[[gnu::noinline]] void placeInCanvas(Window* w) {
    if (w && !w->destroyed && native(w)) windowPlaced(w, canvasArea(), true, false);
}

void onWindowEvent(Window* w, const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        postMessage(w, MsgActivateApp, 1, 0);
        postMessage(w, MsgQueryNewPalette, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        clearKeys();
        postMessage(w, MsgActivateApp, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED: w->invalid = true; break;
    default: break;
    }
}

}  // namespace

bool pageCanvasReady() {
    if (canvas.window) return true;
    if (canvas.failed) return false;
    canvas.failed = true;
    // SDL would hand the browser its frame inside its own calls (a present,
    // a delay), where the game's stack cannot be set aside: the game waits
    // for the browser's frames itself.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pelikor: no canvas: %s\n", SDL_GetError());
        return false;
    }
    // The page's style gives the canvas its size: the window takes it.
    canvas.window = SDL_CreateWindow("Pelikor", 0, 0, 640, 424, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (canvas.window) canvas.renderer = SDL_CreateRenderer(canvas.window, -1, SDL_RENDERER_ACCELERATED);
    if (canvas.window && !canvas.renderer) canvas.renderer = SDL_CreateRenderer(canvas.window, -1, 0);
    if (!canvas.renderer) {
        std::fprintf(stderr, "pelikor: cannot draw into the canvas: %s\n", SDL_GetError());
        if (canvas.window) SDL_DestroyWindow(canvas.window);
        canvas.window = nullptr;
        return false;
    }
    canvas.failed = false;
    pageFitCanvas();
    return true;
}

SDL_Window* pageWindow() { return canvas.window; }
SDL_Renderer* pageRenderer() { return canvas.renderer; }
double pagePixelRatio() { return canvas.pixelRatio; }

bool pageFitCanvas() {
    if (!canvas.window) return false;
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(CanvasSelector, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    double ratio = emscripten_get_device_pixel_ratio();
    if (width < 1 || height < 1 || ratio <= 0) return false;
    int pixelWidth = int(std::lround(width * ratio)), pixelHeight = int(std::lround(height * ratio));
    int backingWidth = 0, backingHeight = 0;
    emscripten_get_canvas_element_size(CanvasSelector, &backingWidth, &backingHeight);
    if (width == canvas.cssWidth && height == canvas.cssHeight && ratio == canvas.pixelRatio &&
        backingWidth == pixelWidth && backingHeight == pixelHeight)
        return false;
    canvas.cssWidth = width;
    canvas.cssHeight = height;
    canvas.pixelRatio = ratio;
    canvas.pixelWidth = pixelWidth;
    canvas.pixelHeight = pixelHeight;
    // SDL keeps the window in CSS pixels (the pointer's), the backing store
    // holds the display's: set last, as SDL sets its own on a resize.
    SDL_SetWindowSize(canvas.window, int(std::lround(width)), int(std::lround(height)));
    emscripten_set_canvas_element_size(CanvasSelector, pixelWidth, pixelHeight);
    return true;
}

void pageRenderImGui() {
    // ImGui lays out in CSS pixels; SDL scales its vertices and clip
    // rectangles alike to the backing store's.
    float ratio = float(canvas.pixelRatio);
    SDL_RenderSetScale(canvas.renderer, ratio, ratio);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderSetScale(canvas.renderer, 1.0f, 1.0f);
}

void pageRender(PageOverlay overlay, void* context) {
    if (!canvas.renderer) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer);
    Window* w = theWindow();
    if (w && !w->destroyed && native(w)) drawWindow(w);
    pageDrawHelp();
    if (overlay) overlay(context);
    SDL_RenderPresent(canvas.renderer);
    ImGui::SetCurrentContext(previous);
}

void pageShowPicture(const Window* w) {
    if (!w || !w->picture || !pageCanvasReady()) return;
    pageFitCanvas();
    PictureTexture shown;
    shown.renderer = canvas.renderer;
    shown.order = RowsBgr;
    SDL_SetRenderDrawColor(canvas.renderer, 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer);
    if (sdlUploadPicture(shown, w->picture)) {
        // The largest of the picture's shape that fits, centred.
        double scale = std::min(double(canvas.pixelWidth) / shown.width, double(canvas.pixelHeight) / shown.height);
        int width = int(shown.width * scale), height = int(shown.height * scale);
        SDL_Rect dst{(canvas.pixelWidth - width) / 2, (canvas.pixelHeight - height) / 2, width, height};
        SDL_RenderCopy(canvas.renderer, shown.texture, nullptr, &dst);
    }
    SDL_RenderPresent(canvas.renderer);
    sdlDestroyPicture(shown);
}

void pageFollowWindowEvent(const SDL_Event& e) {
    Window* w = theWindow();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && pageFitCanvas())
        placeInCanvas(w);
}

namespace page {

backend::Metrics metrics() {
    backend::Metrics m{640, 480, 0, 0, 0, 0};
    if (!pageCanvasReady()) return m;
    m.screenWidth = canvas.pixelWidth;
    m.screenHeight = canvas.pixelHeight;
    PageWindow* n = native(theWindow());
    m.menuHeight = sdlToPixels(canvas.pixelRatio, n ? n->menuHeight : sdlMenuHeight());
    return m;
}

uint32_t ticks() {
    if (!clockStarted) latchClock();
    return frameTick;
}

bool createNativeWindow(Window* w) {
    if (!pageCanvasReady()) return false;
    PageWindow* n = new PageWindow;
    SDL_SetWindowTitle(canvas.window, w->title.c_str());
    n->picture.renderer = canvas.renderer;
    n->picture.order = RowsBgr;
    showWindowPictureIn(&n->picture);
    n->imgui = sdlCreateImGuiContext(canvas.window, canvas.renderer, false);
    // An open menu takes the arrows, Enter and Escape, as a menu loop does.
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    n->menuHeight = sdlMenuHeight();
    w->native = n;
    sdlOpenGamepads();
    w->outer = canvasArea();
    return true;
}

void showNativeWindow(Window* w) {
    pageFitCanvas();
    placeInCanvas(w);
}

void destroyNativeWindow(Window* w) {
    PageWindow* n = native(w);
    if (!n) return;
    sdlCloseGamepads();
    ImGui::SetCurrentContext(n->imgui);
    sdlDestroyImGuiContext(n->imgui);
    showWindowPictureIn(nullptr);
    sdlDestroyPicture(n->picture);
    delete n;
    w->native = nullptr;
}

// The canvas is all the window there is: a size asked for stands inside it.
void moveNativeWindow(Window* w, int x, int y, int width, int height) { w->outer = {x, y, x + width, y + height}; }

void pumpEvents() {
    Window* w = theWindow();
    if (!canvas.window) return;
    if (pageFitCanvas()) placeInCanvas(w);
    // ImGui reads the keys' state once a frame and moves in a menu a frame
    // after the press: a press and its release within that time would never
    // be seen, so the events after a menu key wait for the frames.
    if (native(w) && native(w)->menuKeyFrames > 0 && menuOpen(w)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (pageHelpTakesEvent(e)) continue;
        PageWindow* n = native(w);
        bool isKey = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
        bool isMouse = e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                       e.type == SDL_MOUSEWHEEL;
        // While a menu is open its keys are the menu's: none reaches the
        // accelerators. Releases always go to ImGui, so that none stays held.
        bool menuKey = isKey && menuOpen(w);
        if ((isMouse || e.type == SDL_WINDOWEVENT || menuKey || e.type == SDL_KEYUP) && n && n->imgui) {
            ImGui::SetCurrentContext(n->imgui);
            SDL_Event imguiEvent = sdlAsMenuKey(e);
            ImGui_ImplSDL2_ProcessEvent(&imguiEvent);
        }
        if (!w || w->destroyed) continue;
        if (sdlGamepadTakesEvent(w, e)) continue;
        if (menuKey) {
            if (e.type == SDL_KEYUP) setKeyDown(sdlVirtualKey(e.key.keysym), false);
            n->menuKeyFrames = e.type == SDL_KEYDOWN ? 2 : 1;
            return;
        }
        switch (e.type) {
        case SDL_WINDOWEVENT:
            pageFollowWindowEvent(e);
            onWindowEvent(w, e.window);
            break;
        case SDL_KEYDOWN:
            if (int vk = sdlVirtualKey(e.key.keysym)) {
                setKeyDown(vk, true);
                postMessage(w, MsgKeyDown, uintptr_t(vk), e.key.repeat ? 0x40000000 : 1);
            }
            break;
        case SDL_KEYUP:
            if (int vk = sdlVirtualKey(e.key.keysym)) setKeyDown(vk, false);
            break;
        default: break;
        }
    }
}

bool readyForPaint(Window* w) {
    PageWindow* n = native(w);
    if (!n) return true;
    // An open menu runs its own loop, as the classic menu did: no frames.
    if (menuOpen(w)) {
        pageRender(nullptr, nullptr);
        pageWaitForFrame();
        return false;
    }
    // Frames are due on a grid of the period, so a late one takes nothing
    // from the next; one more than a period late starts the grid again.
    double now = emscripten_get_now();
    if (n->waited && (n->nextFrameMs == 0 || now >= n->nextFrameMs - FrameSlackMs)) {
        bool onGrid = n->nextFrameMs != 0 && now - n->nextFrameMs < FramePeriodMs;
        n->nextFrameMs = (onGrid ? n->nextFrameMs : now) + FramePeriodMs;
        latchClock();
        return true;
    }
    // The browser shows the picture and delivers input only while the game
    // waits for it.
    pageWaitForFrame();
    n->waited = true;
    return false;
}

void paintDone(Window* w) {
    if (PageWindow* n = native(w)) n->waited = false;
}

void present(Window*) { pageRender(nullptr, nullptr); }

void readClockAfterDialog() {
    if (!clockStarted) return;
    frameTick = uint32_t(std::llround(emscripten_get_now()));
    noteInput(InputClock, int(frameTick));
}

}  // namespace page
}  // namespace plat
