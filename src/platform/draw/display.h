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
// Where the window's picture is shown from: rows of 32-bit pixels in the
// host's order, a streaming texture's memory. A paint's copy of a whole
// 8-bit surface to the window converts into them as it copies, so the
// surface is read once and the present finds nothing left to convert; the
// picture itself is still written, for every reader after the paint.
class PictureRows {
public:
    // Memory for a width x height picture's rows, `pitch` bytes apart;
    // null when there is none.
    virtual void* lockRows(int width, int height, int& pitch) = 0;
    virtual void unlockRows() = 0;
    RowOrder order = RowsRgb;
    // What the rows show, kept by the drawing layer: a picture as of a
    // change, in these colours. Forgotten when the rows' memory is lost.
    const Bitmap* shown = nullptr;
    uint64_t shownChange = 0;
    uint32_t shownColours[256] = {};
    void forget() { shown = nullptr; }

protected:
    ~PictureRows() = default;
};
// The rows the window's picture is shown from, or none (the headless host).
void showWindowPictureIn(PictureRows* rows);
// Converts `picture` into the rows unless they show it already, unchanged
// and in the same colours; false when there is nothing to show.
bool updatePictureRows(const Bitmap* picture, PictureRows& rows);
// The screen size getDeviceCaps reports (1024 x 768 unless set).
void setDisplayResolution(int width, int height);
// The family a font is drawn with ("Liberation Serif" for "Times New
// Roman"), or null when no face could be found.
const char* resolvedFontFamily(Font* f);
// What the font cache holds now, in bytes: sized faces with their glyphs.
size_t fontCacheBytes();

}  // namespace plat
