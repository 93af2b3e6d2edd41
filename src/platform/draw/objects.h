// The records behind the drawing handles, shared by the drawing files.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/draw.h"

namespace plat {

struct FontFace;

// Objects that a DC can hold go only when no DC holds them any more.
struct Selectable {
    int selections = 0;
    bool deletePending = false;
    bool stock = false;
};

struct Bitmap : Selectable {
    BitmapDesc desc = {};
    std::vector<uint8_t> memory;
    // The window's picture and bitmaps compatible with the palette display
    // hold system palette indices: their colours are the system palette's.
    bool systemColours = false;
    // When it was made or last drawn into, on one count for all bitmaps:
    // the shown rows know by it whether they still show the picture.
    uint64_t change = 0;
};

struct Pen : Selectable {
    PenStyle style = PenSolid;
    int width = 0;
    ColorRef colour = 0;
};

struct Brush : Selectable {
    bool null = false;
    ColorRef colour = 0;
};

struct Font : Selectable {
    int height = 0;
    int weight = 0;
    bool italic = false;
    char faceName[64] = {};
};

struct Palette : Selectable {
    PaletteEntry entries[256] = {};
    int count = 256;
};

struct Dc {
    bool window = false;  // draws into the window's picture
    Bitmap* bitmap = nullptr;
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Palette* palette = nullptr;
    ColorRef textColour = rgb(0, 0, 0);
    ColorRef bkColour = rgb(255, 255, 255);
    int bkMode = BkOpaque;
    int stretchMode = StretchBlackOnWhite;
    Point position = {0, 0};
};

// Shared helpers of the drawing files.
int strideOf(int width, int bits);
// The colours a bitmap's values stand for (its table, or the system
// palette's), as 0x00RRGGBB.
void colourTableRgb(const Bitmap* b, uint32_t out[256]);
// The value that stands for colour in b: nearest table entry for 8 and 1
// bit, the colour itself for 32 bit.
uint32_t pixelValueOf(const Bitmap* b, ColorRef colour);
// The colour value v of b stands for, as 0x00RRGGBB.
uint32_t rgbOfValue(const Bitmap* b, uint32_t v);
uint32_t nearestEntry(const uint32_t table[256], int count, uint32_t rgbValue);
inline uint32_t rgbOfColorRef(ColorRef c) {
    return uint32_t(redOf(c)) << 16 | uint32_t(greenOf(c)) << 8 | uint32_t(blueOf(c));
}
inline ColorRef colorRefOfRgb(uint32_t v) { return rgb(int(v >> 16) & 255, int(v >> 8) & 255, int(v) & 255); }

// Row y (0 the top line) of b.
inline uint8_t* rowOf(const Bitmap* b, int y) {
    const BitmapDesc& d = b->desc;
    return d.pixels + size_t(d.topDown ? y : d.height - 1 - y) * size_t(d.stride);
}
uint32_t readValue(const Bitmap* b, int x, int y);
void writeValue(Bitmap* b, int x, int y, uint32_t v);
// Fills [x0, x1) of row y with v, raster op applied.
void fillSpan(Bitmap* b, int y, int x0, int x1, uint32_t v, RasterOp rop);

Bitmap* newBitmap(int width, int height, bool topDown, int bits);
// Every drawing operation marks the bitmap it writes into.
void markChanged(Bitmap* b);
// A paint's copy of a whole 8-bit source to the window's picture, with the
// same colours: copied and converted into the shown rows in one pass.
// False when no rows take it; then nothing is written.
bool copyShowingPicture(Bitmap* picture, const Bitmap* source, int sx, int sy);
void destroyBitmap(Bitmap* b);
void destroyFont(Font* f);

// The font actually drawn with: the DC's, or the default font.
FontFace* resolveFont(Font* f);
// The display's system palette as 0x00RRGGBB.
const uint32_t* systemPaletteTable();
bool isPaletteDisplay();

}  // namespace plat
