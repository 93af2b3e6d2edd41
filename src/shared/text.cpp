// Anchored text and the surface fill. On palette displays the fill stores
// the palette index straight into the surface, every row in one memset.
#include "shared/text.h"

#include <cstdint>
#include <cstring>

#include "engine/surface.h"

namespace pelikor {

plat::Size drawAnchoredText(plat::Dc* dc, int x, int y, const char* anchor, const char* text, plat::ColorRef colour,
                            plat::ColorRef background, const char* faceName, int height) {
    plat::Font* font = plat::createFont(height, 0, false, faceName);
    plat::Font* previous = plat::selectFont(dc, font);
    if (!text) text = "";
    int length = int(std::strlen(text));
    plat::Size size;
    if (colour == NoColour) {
        size = plat::getTextExtent(dc, text, length);
    } else {
        plat::setTextColor(dc, colour);
        if (background == NoColour) {
            plat::setBkMode(dc, plat::BkTransparent);
        } else {
            plat::setBkMode(dc, plat::BkOpaque);
            plat::setBkColor(dc, background);
        }
        size = plat::getTextExtent(dc, text, length);
        int left = x - size.cx / 2;
        int top = y - size.cy / 2;
        if (anchor && anchor[0] != 'c') {
            char first = anchor[0];
            char second = first ? anchor[1] : 0;
            if (first == 'l' || second == 'l')
                left = x;
            else if (first == 'r' || second == 'r')
                left = x - size.cx;
            if (first == 't' || second == 't')
                top = y;
            else if (first == 'b' || second == 'b')
                top = y - size.cy;
        }
        plat::textOut(dc, left, top, text, length);
    }
    if (previous) plat::selectFont(dc, previous);
    plat::deleteFont(font);
    return size;
}

void fillSurface(plat::ColorRef colour) {
    SurfaceLayout surface = KvGetSurfaceLayout();
    if (surface.palette) {
        // Nothing to fill before the surface exists.
        if (!surface.pixels) return;
        uint8_t index = uint8_t(KvColorToIndex(colour));
        size_t rowBytes = size_t((surface.width + 3) & ~3);
        std::memset(surface.pixels, index, rowBytes * size_t(surface.rows));
        return;
    }
    if (!surface.dc) return;
    plat::Brush* brush = plat::createSolidBrush(colour);
    plat::Brush* previous = plat::selectBrush(surface.dc, brush);
    plat::patBlt(surface.dc, 0, 0, surface.width, surface.rows, plat::RopPatCopy);
    if (previous) plat::selectBrush(surface.dc, previous);
    plat::deleteBrush(brush);
}

}  // namespace pelikor
