// The title logo's bitmap and context, which the shell makes and frees, and
// the kept stretch of it: stretching pixel by pixel every frame cost most
// of a large title frame, where a copy of the same bytes costs little.
#include "screens/title_logo.h"

#include <cstring>

namespace pelikor {

TitleLogoState titleLogo;

namespace {

// Everything the stretch's pixels depend on besides the logo's own.
struct StretchKey {
    const plat::Bitmap* source;
    int width, height, bitsPerPixel, stretchMode;
    plat::ColorRef textColour, bkColour;
    plat::RgbQuad colours[256];
};

struct KeptStretch {
    plat::Dc* dc = nullptr;
    plat::Bitmap* bitmap = nullptr;
    plat::Bitmap* previous = nullptr;
    StretchKey key = {};
};
// Its handles are freed by releaseTitleLogoCopy, which then starts afresh.
KeptStretch kept;

bool sameKey(const StretchKey& a, const StretchKey& b) {
    return a.source == b.source && a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.stretchMode == b.stretchMode && a.textColour == b.textColour && a.bkColour == b.bkColour &&
           std::memcmp(a.colours, b.colours, sizeof a.colours) == 0;
}

StretchKey keyOf(plat::Dc* dc, int w, int h) {
    StretchKey key{};
    const plat::BitmapDesc* d = plat::describeBitmap(plat::currentBitmap(dc));
    key.source = plat::currentBitmap(titleLogo.titleLogoDC);
    key.width = w;
    key.height = h;
    key.bitsPerPixel = d->bitsPerPixel;
    key.stretchMode = plat::getStretchBltMode(dc);
    key.textColour = plat::getTextColor(dc);
    key.bkColour = plat::getBkColor(dc);
    if (d->bitsPerPixel != 32) std::memcpy(key.colours, d->colours, sizeof key.colours);
    return key;
}

// Stretches the logo into a new copy over what lies at (x, y) of `dc`.
bool makeStretch(plat::Dc* dc, int x, int y, const StretchKey& key) {
    releaseTitleLogoCopy();
    plat::Dc* copyDc = plat::createCompatibleDc(dc);
    plat::Bitmap* bitmap =
        copyDc ? plat::createDibSection(copyDc, key.width, -key.height, key.bitsPerPixel, key.colours, nullptr)
               : nullptr;
    if (!bitmap) {
        if (copyDc) plat::deleteDc(copyDc);
        return false;
    }
    kept = KeptStretch{copyDc, bitmap, plat::selectBitmap(copyDc, bitmap), key};
    plat::setStretchBltMode(copyDc, key.stretchMode);
    plat::setTextColor(copyDc, key.textColour);
    plat::setBkColor(copyDc, key.bkColour);
    plat::bitBlt(copyDc, 0, 0, key.width, key.height, dc, x, y, plat::RopSrcCopy);
    plat::stretchBlt(copyDc, 0, 0, key.width, key.height, titleLogo.titleLogoDC, 0, 0, 472, 106, plat::RopSrcCopy);
    return true;
}

bool drawsLogo(plat::Dc* dc, int w, int h) {
    return dc && plat::currentBitmap(dc) && titleLogo.titleLogoDC && titleLogo.titleLogoBitmap && w > 0 && h > 0;
}

}  // namespace

bool titleLogoIsKept(plat::Dc* dc, int w, int h) {
    return drawsLogo(dc, w, h) && kept.bitmap && sameKey(keyOf(dc, w, h), kept.key);
}

void drawTitleLogo(plat::Dc* dc, int x, int y, int w, int h) {
    if (!drawsLogo(dc, w, h)) return;
    StretchKey key = keyOf(dc, w, h);
    if (!kept.bitmap || !sameKey(key, kept.key)) {
        if (!makeStretch(dc, x, y, key)) {
            // No memory for the copy: stretch straight into the frame.
            plat::stretchBlt(dc, x, y, w, h, titleLogo.titleLogoDC, 0, 0, 472, 106, plat::RopSrcCopy);
            return;
        }
    }
    plat::bitBlt(dc, x, y, w, h, kept.dc, 0, 0, plat::RopSrcCopy);
}

void releaseTitleLogoCopy() {
    if (!kept.dc) return;
    plat::selectBitmap(kept.dc, kept.previous);
    plat::deleteBitmap(kept.bitmap);
    plat::deleteDc(kept.dc);
    kept = KeptStretch{};
}

void loadTitleLogo(plat::Dc* windowDC) {
    titleLogo.titleLogoDC = plat::createCompatibleDc(windowDC);
    titleLogo.titleLogoBitmap = plat::loadBitmap("TITLE");
    if (titleLogo.titleLogoDC && titleLogo.titleLogoBitmap)
        titleLogo.titleLogoPreviousBitmap = plat::selectBitmap(titleLogo.titleLogoDC, titleLogo.titleLogoBitmap);
}

void releaseTitleLogo() {
    releaseTitleLogoCopy();
    if (titleLogo.titleLogoDC) {
        plat::selectBitmap(titleLogo.titleLogoDC, titleLogo.titleLogoPreviousBitmap);
        plat::deleteDc(titleLogo.titleLogoDC);
    }
    if (titleLogo.titleLogoBitmap) plat::deleteBitmap(titleLogo.titleLogoBitmap);
    titleLogo = TitleLogoState{};
}

}  // namespace pelikor
