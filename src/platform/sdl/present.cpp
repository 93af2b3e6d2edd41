// The window's picture to the screen: converted through the palette once,
// straight into a streaming texture's memory (by the paint's copy to the
// window, or here when the picture changed since), which the renderer
// scales to wherever the host puts it.
#include <SDL.h>

#include "platform/draw/display.h"
#include "platform/sdl/sdl_host.h"

namespace plat {

void* PictureTexture::lockRows(int w, int h, int& pitch) {
    if (!renderer || w <= 0 || h <= 0) return nullptr;
    if (!texture || width != w || height != h) {
        sdlDestroyPicture(*this);
        // Red in the lowest byte: Mesa's software GL keeps textures so and
        // takes these rows as they are, where 0x00RRGGBB would cost it a
        // swizzle of every pixel (3 of its 4 ms at 1920 x 1271).
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGR888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) return nullptr;
        width = w;
        height = h;
    }
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    return pixels;
}

void PictureTexture::unlockRows() { SDL_UnlockTexture(texture); }

bool sdlUploadPicture(PictureTexture& t, const Bitmap* picture) { return updatePictureRows(picture, t); }

void sdlDestroyPicture(PictureTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    t.width = t.height = 0;
    t.forget();
}

bool sdlWantsVsync(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
    // Slower displays would hold the game below its 60 frames.
    return mode.refresh_rate >= 60;
}

double sdlFramePeriod(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    bool waits = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    bool known = SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0;
    // A display of about 60 Hz, which presents wait for, sets the pace: the
    // limiter's grid runs a little ahead of it, never a frame behind when the
    // two clocks drift. Faster displays, and those that report no rate (a
    // virtual X server), get 60 frames a second by the limiter alone.
    if (waits && known && mode.refresh_rate >= 59 && mode.refresh_rate <= 61) return 1.0 / 60.0 - 0.001;
    return 1.0 / 60.0;
}

}  // namespace plat
