// Anchored text and the surface fill. On palette displays the fill stores
// the palette index straight into the surface, every row in one memset.
#include "shared/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/surface.h"

namespace pelikor {

// Text is drawn by making a font for the one call, measuring the string, moving the box so that
// the anchored point lands on the given point, and putting the old font back before the new one is
// deleted. A fill takes one of two paths. A palette surface has its index bytes written straight
// to memory, while other surfaces get brush rectangles through their device context. Both paths
// leave out a kept rectangle, and an empty one means the whole surface.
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
        // Centring is the default for both axes, and an anchor starting with 'c' keeps it whatever
        // follows. With a 40 by 16 text at (100, 50), "rb" gives left 60 and top 34, while "t"
        // alone sets the top and stays centred across.
        if (anchor && anchor[0] != 'c') {
            char first = anchor[0];
            // The second character is read only when the first is not the terminator, so "" is
            // never read past its end.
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

void fillSurface(plat::ColorRef colour) { fillSurfaceAround(colour, {0, 0, 0, 0}); }

void fillSurfaceAround(plat::ColorRef colour, plat::Rect keep) {
    SurfaceLayout surface = KvGetSurfaceLayout();
    keep = {std::clamp(keep.left, 0, surface.width), std::clamp(keep.top, 0, surface.rows),
            std::clamp(keep.right, 0, surface.width), std::clamp(keep.bottom, 0, surface.rows)};
    // A rectangle that clipping leaves empty becomes all zeros. The brush path then has three
    // empty parts and a fourth that covers the surface.
    if (keep.left >= keep.right || keep.top >= keep.bottom) keep = {0, 0, 0, 0};
    if (surface.palette) {
        // Nothing to fill before the surface exists.
        if (!surface.pixels) return;
        uint8_t index = uint8_t(KvColorToIndex(colour));
        // Rows are padded to a multiple of four bytes, so a width of 321 takes 324.
        size_t rowBytes = size_t((surface.width + 3) & ~3);
        uint8_t* pixels = static_cast<uint8_t*>(surface.pixels);
        // The loop below would not run for an empty rectangle, so the whole surface is filled
        // here.
        if (keep.top >= keep.bottom) {
            std::memset(pixels, index, rowBytes * size_t(surface.rows));
            return;
        }
        // The rows above the kept part and the run from its right edge to
        // the next row's left one are each one piece of memory.
        std::memset(pixels, index, rowBytes * size_t(keep.top) + size_t(keep.left));
        for (int y = keep.top; y < keep.bottom; y++) {
            uint8_t* after = pixels + rowBytes * size_t(y) + size_t(keep.right);
            // With 8-byte rows and columns 2 to 6 kept, a run is 8 - 6 + 2 = 4 bytes: two at this
            // row's end and two at the next row's start. The last kept row's run goes on to the
            // end of the surface.
            size_t run = y + 1 < keep.bottom ? rowBytes - size_t(keep.right) + size_t(keep.left)
                                             : rowBytes * size_t(surface.rows - y) - size_t(keep.right);
            std::memset(after, index, run);
        }
        return;
    }
    if (!surface.dc) return;
    plat::Brush* brush = plat::createSolidBrush(colour);
    plat::Brush* previous = plat::selectBrush(surface.dc, brush);
    const plat::Rect parts[] = {{0, 0, surface.width, keep.top},
                                {0, keep.top, keep.left, keep.bottom},
                                {keep.right, keep.top, surface.width, keep.bottom},
                                {0, keep.bottom, surface.width, surface.rows}};
    for (const plat::Rect& r : parts)
        if (r.left < r.right && r.top < r.bottom)
            plat::patBlt(surface.dc, r.left, r.top, r.right - r.left, r.bottom - r.top, plat::RopPatCopy);
    if (previous) plat::selectBrush(surface.dc, previous);
    plat::deleteBrush(brush);
}

}  // namespace pelikor
