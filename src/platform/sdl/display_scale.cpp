// How many of the display's pixels make one of SDL's window units: more
// than one on a scaled display (Wayland, macOS), where the game draws at
// the pixels so that its picture and the menu's text stay sharp.
#include <SDL.h>

#include <cmath>

#include "platform/sdl/sdl_host.h"

namespace plat {

namespace {

int forcedScale = 0;

}  // namespace

int sdlToPixels(double scale, int units) { return int(std::lround(units * scale)); }
int sdlToUnits(double scale, int pixels) { return int(std::lround(pixels / scale)); }

void sdlForceDisplayScale(int scale) { forcedScale = scale > 0 ? scale : 0; }

void sdlDrawableSize(SDL_Window* window, int& width, int& height) {
    width = height = 0;
    if (!window) return;
    SDL_GetWindowSize(window, &width, &height);
    if (forcedScale > 0) {
        width *= forcedScale;
        height *= forcedScale;
        return;
    }
    // Asked of the window, not the renderer: while a resize is under way the
    // renderer may still report the old size, which is no scale at all.
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSizeInPixels(window, &pixelsWide, &pixelsHigh);
    if (pixelsWide > 0 && pixelsHigh > 0) {
        width = pixelsWide;
        height = pixelsHigh;
    }
}

double sdlDisplayScale(SDL_Window* window) {
    double scale = sdlMeasuredScale(window);
    return scale > 0 ? scale : 1.0;
}

double sdlMeasuredScale(SDL_Window* window) {
    if (forcedScale > 0) return forcedScale;
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
    sdlDrawableSize(window, pixelsWide, pixelsHigh);
    // A minimized window may report nothing: no scale to take from it.
    if (width <= 0 || pixelsWide <= 0) return 0.0;
    return double(pixelsWide) / double(width);
}

}  // namespace plat
