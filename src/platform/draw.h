// Drawing: surfaces (bitmaps), drawing contexts with the classic state,
// pens, brushes, fonts, palettes and the raster operations the game uses.
// Everything is software: a surface is plain memory the engine may write.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace plat {

struct Bitmap;
struct Dc;
struct Pen;
struct Brush;
struct Font;
struct Palette;

struct RgbQuad {
    uint8_t blue, green, red, reserved;
};
struct PaletteEntry {
    uint8_t red, green, blue, flags;
};

// A surface: 1, 8 (with a 256-entry colour table) or 32 bits per pixel.
// Stride = ((width * bits + 31) / 32) * 4. Rows are stored top-down or
// bottom-up; `pixels` points at the first stored row.
struct BitmapDesc {
    int width;
    int height;  // always positive
    bool topDown;
    int bitsPerPixel;  // 1, 8 or 32
    int stride;
    uint8_t* pixels;
    RgbQuad colours[256];  // 8 and 1 bit: the colour table
};
const BitmapDesc* describeBitmap(const Bitmap* b);

// height < 0 asks for top-down rows, as in the classic DIB header.
// The pixels are left uninitialised (zero in this layer). Returns null for
// absurd sizes (0 or beyond the layer's limits).
Bitmap* createDibSection(Dc* dc, int width, int height, int bitsPerPixel, const RgbQuad* colours, void** pixels);
Bitmap* createCompatibleBitmap(Dc* dc, int width, int height);

// The surface-creation entry point, found at run time by its classic names
// as the game always did: getModuleHandle("gdi32"), then
// getCreateDibSection(module, "CreateDIBSection"). Null when missing.
using CreateDibSectionProc = Bitmap* (*)(Dc* dc, int width, int height, int bitsPerPixel, const RgbQuad* colours,
                                         void** pixels);
struct Module;
const Module* getModuleHandle(const char* name);
CreateDibSectionProc getCreateDibSection(const Module* module, const char* entryName);
Bitmap* createMonoBitmap(int width, int height);
// An 8-bit or 1-bit BMP from the embedded resources, with its own colours.
Bitmap* loadBitmap(const char* resourceName);
// A bitmap still selected into a DC goes when it is selected out.
void deleteBitmap(Bitmap* b);

// Contexts. A memory DC starts with a 1x1 monochrome bitmap selected, as
// classic memory DCs do.
Dc* createCompatibleDc(Dc* reference);
void deleteDc(Dc* dc);
Bitmap* selectBitmap(Dc* dc, Bitmap* b);  // returns the previous one
Bitmap* currentBitmap(const Dc* dc);

enum PenStyle { PenSolid = 0, PenNull = 5 };
Pen* createPen(PenStyle style, int width, ColorRef colour);
Brush* createSolidBrush(ColorRef colour);
// Classic height: > 0 is the cell height (ascent + descent), < 0 the
// character height, 0 the default size. Face null or "" gives the default.
Font* createFont(int height, int weight, bool italic, const char* face);
void deletePen(Pen* p);
void deleteBrush(Brush* b);
void deleteFont(Font* f);

enum StockObject {
    StockWhitePen,
    StockBlackPen,
    StockNullPen,
    StockWhiteBrush,
    StockBlackBrush,
    StockNullBrush,
    StockDefaultFont
};
Pen* stockPen(StockObject which);
Brush* stockBrush(StockObject which);
Font* stockFont(StockObject which);

Pen* selectPen(Dc* dc, Pen* p);
Brush* selectBrush(Dc* dc, Brush* b);
Font* selectFont(Dc* dc, Font* f);

enum BkMode { BkTransparent = 1, BkOpaque = 2 };
enum StretchMode { StretchBlackOnWhite = 1, StretchWhiteOnBlack = 2, StretchColorOnColor = 3 };
ColorRef setTextColor(Dc* dc, ColorRef c);
ColorRef setBkColor(Dc* dc, ColorRef c);
int setBkMode(Dc* dc, int mode);
int setStretchBltMode(Dc* dc, int mode);
ColorRef getTextColor(const Dc* dc);
ColorRef getBkColor(const Dc* dc);
int getBkMode(const Dc* dc);
int getStretchBltMode(const Dc* dc);

// Palettes. The halftone palette keeps colour (51r, 51g, 51b) of the
// 6 x 6 x 6 cube at entry halftoneCubeIndex[r + 6g + 36b].
extern const uint8_t halftoneCubeIndex[216];
Palette* createHalftonePalette(Dc* dc);
Palette* createPalette(const PaletteEntry* entries, int count);
int getPaletteEntries(const Palette* p, int start, int count, PaletteEntry* out);
Palette* selectPalette(Dc* dc, Palette* p, bool background);
int realizePalette(Dc* dc);
void deletePalette(Palette* p);

enum DeviceCap { CapRasterCaps, CapBitsPixel, CapSizePalette, CapHorzRes, CapVertRes };
constexpr int RasterCapsPalette = 0x0100;
int getDeviceCaps(const Dc* dc, DeviceCap cap);

enum RasterOp : uint32_t {
    RopSrcCopy = 0x00CC0020,
    RopSrcAnd = 0x008800C6,
    RopSrcPaint = 0x00EE0086,
    RopPatCopy = 0x00F00021,
    RopBlackness = 0x00000042,
    RopWhiteness = 0x00FF0062,
};
bool patBlt(Dc* dc, int x, int y, int w, int h, RasterOp rop);
bool bitBlt(Dc* dst, int x, int y, int w, int h, Dc* src, int sx, int sy, RasterOp rop);
bool stretchBlt(Dc* dst, int x, int y, int w, int h, Dc* src, int sx, int sy, int sw, int sh, RasterOp rop);

ColorRef setPixel(Dc* dc, int x, int y, ColorRef c);
ColorRef getPixel(Dc* dc, int x, int y);
bool moveTo(Dc* dc, int x, int y, Point* previous);
bool lineTo(Dc* dc, int x, int y);
bool polyline(Dc* dc, const Point* points, int count);
bool rectangle(Dc* dc, int left, int top, int right, int bottom);
bool polygon(Dc* dc, const Point* points, int count);

// Text is UTF-8 (the game's screen texts are ASCII).
bool textOut(Dc* dc, int x, int y, const char* text, int length);
Size getTextExtent(Dc* dc, const char* text, int length);

// The display the window is shown on: palette (8 bits, RC_PALETTE) by
// default, true colour with PELIKOR_DISPLAY=truecolor.
enum DisplayKind { DisplayPalette, DisplayTrueColor };
DisplayKind displayKind();
void setDisplayKind(DisplayKind k);  // before the window is created

// Any surface as 32-bit RGB, resolved through its colour table or, for the
// window, through the realized palette. out holds width * height pixels
// 0x00RRGGBB, top row first.
void readPixelsRgb(const Bitmap* b, const Palette* palette, uint32_t* out);
bool writePng(const Bitmap* b, const Palette* palette, const char* path);

}  // namespace plat
