// The emulated display behind the window: its picture, the DCs that draw
// into it, and the one system palette of the palette display.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/draw.h"

namespace plat {

// Palette display: 8-bit, values index the system palette; true colour:
// 32-bit.
Bitmap* createWindowPicture(int width, int height);
// Keeps the overlapping top-left contents; frees `old`.
Bitmap* resizeWindowPicture(Bitmap* old, int width, int height);
// A DC drawing into the window picture; reports the display's caps.
Dc* createWindowDc(Bitmap* picture);
// The system palette as 0x00RRGGBB, for presenting.
// Before anything is realized it holds the halftone palette's colours.
void systemPaletteRgb(uint32_t out[256]);
// The window's picture for a streaming texture: the pixels readPixelsRgb
// gives, written straight into rows `pitch` bytes apart, as 0x00RRGGBB or
// with red and blue swapped (0x00BBGGRR).
enum RowOrder { RowsRgb, RowsBgr };
void pictureRowsRgb(const Bitmap* b, const Palette* palette, void* out, int pitch, RowOrder order = RowsRgb);
// For tests: the most values pictureRowsRgb converts at once, 0 one, 1
// eight, 2 sixty-four; the processor's widest unless set, never wider.
void limitPictureRows(int width);
// Back to the halftone colours (a new run, or a test).
void resetSystemPalette();

// Test hooks: what getDeviceCaps reports for the display (a device of 8
// bits without a palette, say), and its screen size (1024 x 768 unless set).
void overrideDisplayCaps(int rasterCaps, int bitsPerPixel);
void clearDisplayCapsOverride();
void setDisplayResolution(int width, int height);

// For tests and fuzzing: the BMP reader behind loadBitmap, and how many
// bitmaps exist.
Bitmap* loadBitmapFromMemory(const uint8_t* data, size_t size);
int liveBitmapCount();
// For tests: same-size transfers pixel by pixel, as stretches go, instead
// of a row at a time (on unless turned off).
void setSameSizeRowCopies(bool on);
// The family a font is drawn with ("Liberation Serif" for "Times New
// Roman"), or null when no face could be found.
const char* resolvedFontFamily(Font* f);
// What the font cache holds now, in bytes: sized faces with their glyphs.
size_t fontCacheBytes();

}  // namespace plat
