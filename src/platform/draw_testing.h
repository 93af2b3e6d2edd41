// For tests (and the fuzzers and the test-picture tool): faults planted in
// the drawing layer, overrides of the display, and peeks at what it holds.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/draw.h"

namespace plat {

// Makes the module or the entry point of the surface lookup go missing.
enum LookupFault { LookupFaultNone, LookupFaultNoModule, LookupFaultNoEntry };
void setLookupFault(LookupFault fault);

// What getDeviceCaps reports for the display (a device of 8 bits without a
// palette, say) until cleared.
void overrideDisplayCaps(int rasterCaps, int bitsPerPixel);
void clearDisplayCapsOverride();
// Back to the halftone colours (a new run, or a test).
void resetSystemPalette();

// The most values pictureRowsRgb converts at once, 0 one, 1 eight, 2
// sixty-four; the processor's widest unless set, never wider.
void limitPictureRows(int width);
// Same-size transfers pixel by pixel, as stretches go, instead of a row at
// a time (on unless turned off).
void setSameSizeRowCopies(bool on);

// The BMP reader behind loadBitmap, and how many bitmaps exist.
Bitmap* loadBitmapFromMemory(const uint8_t* data, size_t size);
int liveBitmapCount();

}  // namespace plat
