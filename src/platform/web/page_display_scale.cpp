// The canvas's scale: its backing store holds the display's pixels, its
// displayed size (where SDL reports the pointer) is in CSS pixels. SDL has
// no measure of the two on the web; the page host keeps the ratio.
#include <SDL.h>

#include <cmath>

#include "platform/sdl/sdl_host.h"
#include "platform/web/web_host.h"

namespace plat {

int sdlToPixels(double scale, int units) { return int(std::lround(units * scale)); }
int sdlToUnits(double scale, int pixels) { return int(std::lround(pixels / scale)); }

// A scaled display is the browser's own to say.
void sdlForceDisplayScale(int) {}

void sdlDrawableSize(SDL_Window* window, int& width, int& height) {
    width = height = 0;
    if (window && window == pageWindow()) SDL_GetRendererOutputSize(pageRenderer(), &width, &height);
}

double sdlDisplayScale(SDL_Window* window) {
    double scale = sdlMeasuredScale(window);
    return scale > 0 ? scale : 1.0;
}

double sdlMeasuredScale(SDL_Window* window) { return window && window == pageWindow() ? pagePixelRatio() : 0.0; }

}  // namespace plat
