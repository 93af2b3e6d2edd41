// Small surfaces in their own DCs, for the drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/draw_testing.h"

namespace draw_test {

// The halftone colours as a DIB colour table.
inline void halftoneTable(plat::RgbQuad out[256]) {
    plat::Palette* p = plat::createHalftonePalette(nullptr);
    plat::PaletteEntry e[256];
    plat::getPaletteEntries(p, 0, 256, e);
    // RgbQuad takes blue first, so the channels are placed by hand here instead of being copied
    // across in the palette entry's order.
    for (int i = 0; i < 256; i++) out[i] = {e[i].blue, e[i].green, e[i].red, 0};
    plat::deletePalette(p);
}

// A DIB section selected into a memory DC; freed with the record.
struct Surface {
    plat::Dc* dc = nullptr;
    plat::Bitmap* bitmap = nullptr;
    // The bitmap the DC held at creation, kept so that the destructor can put it back.
    plat::Bitmap* initial = nullptr;
    uint8_t* bits = nullptr;

    Surface(int width, int height, int bpp, const plat::RgbQuad* colours = nullptr) {
        plat::RgbQuad table[256];
        if (bpp == 8 && !colours) {
            halftoneTable(table);
            colours = table;
        }
        void* memory = nullptr;
        dc = plat::createCompatibleDc(nullptr);
        // The negative height asks for rows stored top down, so row(0) is the top row.
        bitmap = bpp == 1 ? plat::createMonoBitmap(width, height)
                          : plat::createDibSection(dc, width, -height, bpp, colours, &memory);
        // Read from the description because the one-bit branch never fills `memory`.
        bits = plat::describeBitmap(bitmap)->pixels;
        initial = plat::selectBitmap(dc, bitmap);
    }
    // The DC must let go of the bitmap before it is deleted, so the initial one is selected back
    // first.
    ~Surface() {
        plat::selectBitmap(dc, initial);
        plat::deleteBitmap(bitmap);
        plat::deleteDc(dc);
    }
    // A copy would free the same DC and bitmap a second time.
    Surface(const Surface&) = delete;

    const plat::BitmapDesc& desc() const { return *plat::describeBitmap(bitmap); }
    uint8_t* row(int y) const { return bits + size_t(y) * size_t(desc().stride); }
    uint32_t value(int x, int y) const {
        switch (desc().bitsPerPixel) {
        // The leftmost pixel is the byte's high bit: x = 10 reads byte 1, shifted right by 5.
        case 1: return (row(y)[x >> 3] >> (7 - (x & 7))) & 1;
        case 8: return row(y)[x];
        default: {
            uint32_t v;
            std::memcpy(&v, row(y) + 4 * x, 4);
            // The fourth byte is dropped, so 32-bit pixels compare as plain 0xRRGGBB whatever that
            // byte holds.
            return v & 0xFFFFFF;
        }
        }
    }
    void set(int x, int y, uint32_t v) {
        switch (desc().bitsPerPixel) {
        case 1:
            if (v)
                row(y)[x >> 3] |= uint8_t(0x80 >> (x & 7));
            else
                row(y)[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
            break;
        case 8: row(y)[x] = uint8_t(v); break;
        default: std::memcpy(row(y) + 4 * x, &v, 4); break;
        }
    }
    void fill(uint32_t v) {
        for (int y = 0; y < desc().height; y++)
            for (int x = 0; x < desc().width; x++) set(x, y, v);
    }
    // The pixels whose value differs from v: their bounding box, or an empty
    // rectangle.
    plat::Rect boundsNot(uint32_t v) const {
        // Starts inside out, so that the first differing pixel sets all four edges and no such
        // pixel leaves left past right. Right and bottom are exclusive: a lone pixel at (3, 2)
        // gives {3, 2, 4, 3}.
        plat::Rect r = {desc().width, desc().height, 0, 0};
        for (int y = 0; y < desc().height; y++)
            for (int x = 0; x < desc().width; x++)
                if (value(x, y) != v) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
    // Compares through value(), so on a 32-bit surface a v with any of its top eight bits set
    // matches nothing.
    int count(uint32_t v) const {
        int n = 0;
        for (int y = 0; y < desc().height; y++)
            for (int x = 0; x < desc().width; x++) n += value(x, y) == v;
        return n;
    }
};

// Sets the display kind for one test and puts it back.
struct DisplayScope {
    plat::DisplayKind previous;
    explicit DisplayScope(plat::DisplayKind k) : previous(plat::displayKind()) {
        plat::setDisplayKind(k);
        // Colours realized by an earlier test would otherwise carry over into this one.
        plat::resetSystemPalette();
    }
    ~DisplayScope() {
        plat::setDisplayKind(previous);
        plat::resetSystemPalette();
        // An override of the display's capabilities made inside the scope ends with it; one made
        // before it is cleared too, not restored.
        plat::clearDisplayCapsOverride();
    }
};

}  // namespace draw_test
