// The maker logo sequence. The stream is read one frame per call and every
// record is checked against the end of the resource: a damaged record ends
// the animation there and the reveal follows.
#include "engine/logo.h"

#include <cstdlib>

#include "engine/internal/engine_state.h"
#include "engine/logo_testing.h"
#include "engine/rasterizer.h"
#include "engine/stream.h"
#include "engine/surface.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace pelikor {

using engine_state::surface;

// Plays the logo as a chain of painted frames over one shared LogoState. loadLogoParts resets that
// state and takes the bitmap; PlayLogo then draws stream polygons until offset reaches streamSize,
// switches phase and counts the reveal's frames. The reveal's last step puts frame back to 0,
// because FadeLogo counts with the same field and is meant to follow once PlayLogo has returned 0.
// The fade's last step releases everything, after which both calls return 0. Polygons go to the
// engine surface but are copied out through backDC, so the two must be the same image.
LogoState logo;

namespace {

// The surface black, as the screens' fill does it.
void clearSurface() {
    if (surface.usePalette) {
        if (!surface.pixels) return;
        uint8_t index = uint8_t(KvColorToIndex(0));
        size_t words = size_t(surface.stride()) * size_t(surface.rows()) / 4;
        // The multiplication copies the index into all four bytes of a word: index 7 gives
        // 0x07070707, so each store fills four pixels.
        uint32_t pattern = 0x01010101u * index;
        uint32_t* out = static_cast<uint32_t*>(surface.pixels);
        for (size_t i = 0; i < words; i++) out[i] = pattern;
        return;
    }
    if (!surface.surfaceDC) return;
    plat::Brush* brush = plat::createSolidBrush(0);
    plat::Brush* previous = plat::selectBrush(surface.surfaceDC, brush);
    plat::patBlt(surface.surfaceDC, 0, 0, surface.width(), surface.rows(), plat::RopPatCopy);
    // The old brush goes back first, so the DC is not left holding a deleted one.
    if (previous) plat::selectBrush(surface.surfaceDC, previous);
    plat::deleteBrush(brush);
}

struct LogoBox {
    int width, height;  // Lw, Lh
    int strip;          // Ls: the name's strip along the bottom
    int split;          // Lx: the emblem's part on the left
    int left, top;
};

// Scales the 640 x 110 layout to the window width and centres it vertically. Each product is
// formed before its division, which then rounds down: a window of 800 x 600 gives height 137,
// strip 70, split 135 and top 231. The box is as wide as the window, so left comes out 0.
LogoBox logoBox(int width, int height) {
    LogoBox b;
    b.width = width;
    b.height = b.width * LogoBitmapHeight / LogoBitmapWidth;
    b.strip = b.width * 56 / LogoBitmapWidth;
    b.split = b.width * 108 / LogoBitmapWidth;
    b.left = (width - b.width) / 2;
    b.top = (height - b.height) / 2;
    return b;
}

void drawQuad(int left, int top, int right, int bottom, plat::ColorRef colour) {
    const plat::Point corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    KvDrawPolygonHalftone(corners, 4, colour);
}

// Band i of the emblem's full height and of the name's strip.
void drawBand(const LogoBox& b, int i, plat::ColorRef colour) {
    // Each band ends on the expression the next one starts with, so rounding leaves no gaps. With
    // height 110 the edges fall at 0, 6, 13 and so on, and band 15 runs from 103 to exactly 110.
    drawQuad(b.left, b.top + i * b.height / 16, b.left + b.split, b.top + (i + 1) * b.height / 16, colour);
    int t = b.top + b.height - b.strip;
    drawQuad(b.left + b.split, t + i * b.strip / 16, b.left + b.width, t + (i + 1) * b.strip / 16, colour);
}

// Runs once per loaded logo. If the bitmap or the DC cannot be made, maskDC stays null: the reveal
// and the fade then draw nothing but still count their frames, so the sequence ends on time.
void makeMask(const LogoBox& b) {
    if (logo.maskDC) return;
    plat::Bitmap* bitmap = plat::createMonoBitmap(b.width, b.height);
    if (!bitmap) return;
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    if (!dc) {
        plat::deleteBitmap(bitmap);
        return;
    }
    logo.maskBitmap = bitmap;
    logo.maskDC = dc;
    logo.maskPrevious = plat::selectBitmap(dc, bitmap);
    const plat::BitmapDesc* d = plat::describeBitmap(logo.logoBitmap);
    // The logo's white (the logo DC's background colour) becomes 1.
    plat::stretchBlt(dc, 0, 0, b.width, b.height, logo.logoDC, 0, 0, d->width, d->height, plat::RopSrcCopy);
}

// The bands show only inside the logo's shapes; only the logo's rectangle
// goes to the window, around it the last animation frame stays.
void showThroughMask(plat::Dc* windowDC, plat::Dc* backDC, const LogoBox& b) {
    // Must follow the drawing of all sixteen bands and precede the copy, or the window would show
    // them unmasked.
    plat::bitBlt(backDC, b.left, b.top, b.width, b.height, logo.maskDC, 0, 0, plat::RopSrcAnd);
    plat::bitBlt(windowDC, b.left, b.top, b.width, b.height, backDC, b.left, b.top, plat::RopSrcCopy);
}

int playAnimationFrame(plat::Dc* windowDC, plat::Dc* backDC, int width, int height) {
    // A negative state means Return is down. Moving the offset to the end lets the test after the
    // blit start the reveal in this same call.
    if (plat::getAsyncKeyState(plat::KeyReturn) < 0) logo.offset = logo.streamSize;
    clearSurface();
    LogoPolygon polygon;
    plat::Point screen[MaxLogoPoints];
    for (;;) {
        StreamRead r = readLogoItem(logo.stream, logo.streamSize, logo.offset, polygon);
        if (r != StreamPolygon) {
            // What follows a damaged record cannot be trusted.
            if (r == StreamDamaged) logo.offset = logo.streamSize;
            break;
        }
        for (int i = 0; i < polygon.pointCount; i++) screen[i] = logoToScreen(polygon.points[i], width, height);
        KvDrawPolygonHalftone(screen, polygon.pointCount, logoShadeColour(polygon.shade));
    }
    plat::bitBlt(windowDC, 0, 0, width, height, backDC, 0, 0, plat::RopSrcCopy);
    if (logo.offset >= logo.streamSize) {
        logo.phase = LogoReveal;
        // The reveal builds its mask only on frame 0, so the counter has to start there. This call
        // still returns 1, since the reveal is yet to come.
        logo.frame = 0;
    }
    return 1;
}

int playRevealFrame(plat::Dc* windowDC, plat::Dc* backDC, int width, int height) {
    LogoBox b = logoBox(width, height);
    int f = logo.frame;
    if (f == 0) makeMask(b);
    if (logo.maskDC) {
        int k = f >= 10 ? f - 10 : 0;
        for (int i = 0; i < 16; i++) {
            // Every band stays at 255 through frame 10, then darkens the further it lies from band
            // 8. On the last frame, 25, k is 15: band 0 has 255 - 128 * 15 / 16 = 135, while band
            // 8 keeps 255.
            int e = 255 - std::abs(128 - 16 * i) * k / 16;
            drawBand(b, i, plat::rgb(0, e, e));
        }
        showThroughMask(windowDC, backDC, b);
    }
    if (f >= LogoRevealFrames - 1) {
        logo.frame = 0;
        return 0;
    }
    logo.frame = f + 1;
    return 1;
}

}  // namespace

// Each DC gets its earlier bitmap back before it is deleted, and only then is the logo's own
// bitmap freed. The stream is just forgotten, as the logo does not own it. A second call finds
// nothing but nulls.
void releaseLogo() {
    if (logo.maskDC) {
        plat::selectBitmap(logo.maskDC, logo.maskPrevious);
        plat::deleteDc(logo.maskDC);
    }
    if (logo.maskBitmap) plat::deleteBitmap(logo.maskBitmap);
    if (logo.logoDC) {
        plat::selectBitmap(logo.logoDC, logo.logoPrevious);
        plat::deleteDc(logo.logoDC);
    }
    if (logo.logoBitmap) plat::deleteBitmap(logo.logoBitmap);
    logo = LogoState{};
}

// Owns the bitmap from the call on, so each failing path deletes it. An earlier logo is released
// first even if the new one fails, and loaded is set last, so after a failure PlayLogo and
// FadeLogo return 0.
int loadLogoParts(const uint8_t* stream, size_t size, plat::Bitmap* bitmap) {
    releaseLogo();
    logo.phase = LogoAnimation;
    logo.offset = StreamHeaderSize;
    if (!stream || !bitmap) {
        if (bitmap) plat::deleteBitmap(bitmap);
        return 0;
    }
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    if (!dc) {
        plat::deleteBitmap(bitmap);
        return 0;
    }
    logo.stream = stream;
    logo.streamSize = size;
    logo.logoDC = dc;
    logo.logoBitmap = bitmap;
    logo.logoPrevious = plat::selectBitmap(dc, bitmap);
    logo.loaded = 1;
    return 1;
}

int LoadLogo() {
    const plat::Resource* r = plat::findResource("aniTESSLOGO", plat::ResourceRaw);
    // Without the stream the bitmap is not even loaded; the nulls still go through loadLogoParts,
    // which drops the previous logo and returns 0.
    plat::Bitmap* bitmap = r ? plat::loadBitmap("bmpTESSLOGO") : nullptr;
    return loadLogoParts(r ? r->data : nullptr, r ? r->size : 0, bitmap);
}

int PlayLogo(plat::Dc* windowDC, plat::Dc* backDC, int width, int height) {
    if (!logo.loaded) return 0;
    if (logo.phase == LogoAnimation) return playAnimationFrame(windowDC, backDC, width, height);
    return playRevealFrame(windowDC, backDC, width, height);
}

int FadeLogo(plat::Dc* windowDC, plat::Dc* backDC, int width, int height) {
    if (!logo.loaded) return 0;
    LogoBox b = logoBox(width, height);
    int f = logo.frame;
    if (logo.maskDC) {
        for (int i = 0; i < 16; i++) {
            // These are the levels the reveal would reach at k = 16, so the fade carries on
            // without a jump: band 0 has 127, band 7 has 239, band 8 has 255 and band 15 has 143.
            int base = i <= 7 ? 16 * i + 127 : 255 - (16 * i - 128);
            // Falls by a sixteenth per frame and stops just short of black: band 8 goes from 255
            // on frame 0 to 15 on frame 15.
            int d = base * (16 - f) / 16;
            drawBand(b, i, plat::rgb(0, d, d));
        }
        showThroughMask(windowDC, backDC, b);
    }
    if (f >= LogoFadeFrames - 1) {
        releaseLogo();
        return 0;
    }
    logo.frame = f + 1;
    return 1;
}

}  // namespace pelikor
