// The anchored text and surface fill helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/memory.h"
#include "engine/surface.h"
#include "engine/surface_testing.h"
#include "shared/text.h"
#include "support/reset.h"

using namespace pelikor;

namespace {

// Draws strings into small 32-bit bitmaps and fills game surfaces, then reads the raw pixels back
// to see where ink or fill landed. The text tests share Canvas, which reduces its pixels to a
// bounding rectangle or a blank check. Passing NoColour as the text colour makes drawAnchoredText
// measure without drawing, so a test can learn a size first and compare the drawn cell with it.
// The fill tests choose a display kind, call KvInit, create a surface and fill it, with every
// layer reset around each test because that state is global.
const char* const serif = "Times New Roman";

// A 32-bit surface in its own DC, black.
struct Canvas {
    // Initialised ahead of the constructor body, so the DC exists when the bitmap is created for
    // it.
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    plat::Bitmap* bitmap = nullptr;
    plat::Bitmap* initial = nullptr;
    uint32_t* bits = nullptr;
    int width, height;

    Canvas(int w, int h) : width(w), height(h) {
        void* memory = nullptr;
        // The negative height makes the bitmap top-down: row 0 is the top one and bits[y * width +
        // x] is pixel (x, y). At 32 bits a pixel the rows have no padding.
        bitmap = plat::createDibSection(dc, w, -h, 32, nullptr, &memory);
        bits = static_cast<uint32_t*>(memory);
        // The bitmap the DC came with is kept, because the destructor must select it again before
        // it deletes ours.
        initial = plat::selectBitmap(dc, bitmap);
    }
    ~Canvas() {
        plat::selectBitmap(dc, initial);
        plat::deleteBitmap(bitmap);
        plat::deleteDc(dc);
    }
    // The rectangle starts inside out, so a blank canvas gives {width, height, 0, 0}. Right and
    // bottom are exclusive: a single lit pixel at (3, 4) gives {3, 4, 4, 5}. The mask drops the
    // top byte, which holds no colour.
    plat::Rect inkBounds() const {
        plat::Rect r = {width, height, 0, 0};
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (bits[y * width + x] & 0xFFFFFF) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
    bool blank() const {
        for (int i = 0; i < width * height; i++)
            if (bits[i] & 0xFFFFFF) return false;
        return true;
    }
};

}  // namespace

// The table fixes how letters combine: an axis that no letter names is centred, l wins over r, t
// wins over b, and the c in "clt" centres both axes. Letter order does not matter for the corner
// pairs.
TEST(AnchoredText, TheAnchorLettersPlaceTheTextsBox) {
    struct Case {
        const char* anchor;
        int horizontal;  // 0 left on x, 1 centred, 2 right on x
        int vertical;    // 0 top on y, 1 centred, 2 bottom on y
    };
    // clang-format off
    const Case cases[] = {
        {"lt", 0, 0}, {"tl", 0, 0}, {"rt", 2, 0}, {"tr", 2, 0}, {"rb", 2, 2}, {"br", 2, 2},
        {"lb", 0, 2}, {nullptr, 1, 1}, {"", 1, 1}, {"c", 1, 1}, {"clt", 1, 1}, {"l", 0, 1},
        {"b", 1, 2}, {"lr", 0, 1}, {"tb", 1, 0},
    };
    // clang-format on
    const int x = 150, y = 60;
    for (const Case& c : cases) {
        // A new canvas for each case, so ink from one anchor cannot widen the bounds measured for
        // the next.
        Canvas canvas(300, 120);
        plat::Size measured = drawAnchoredText(canvas.dc, x, y, c.anchor, "Anchor", NoColour, NoColour, serif, 30);
        ASSERT_TRUE(canvas.blank()) << "measuring draws nothing";
        // An opaque background shows the whole cell.
        plat::Size drawn = drawAnchoredText(canvas.dc, x, y, c.anchor, "Anchor", plat::rgb(255, 255, 255),
                                            plat::rgb(0, 0, 255), serif, 30);
        EXPECT_EQ(drawn.cx, measured.cx);
        EXPECT_EQ(drawn.cy, 30);
        // With a width of 91, the left edge is 150, 150 - 45 = 105 or 150 - 91 = 59. With the
        // height of 30, the top is 60, 45 or 30.
        int left = c.horizontal == 0 ? x : c.horizontal == 1 ? x - drawn.cx / 2 : x - drawn.cx;
        int top = c.vertical == 0 ? y : c.vertical == 1 ? y - drawn.cy / 2 : y - drawn.cy;
        plat::Rect r = canvas.inkBounds();
        const char* name = c.anchor ? c.anchor : "null";
        EXPECT_EQ(r.left, left) << name;
        EXPECT_EQ(r.top, top) << name;
        EXPECT_EQ(r.right, left + drawn.cx) << name;
        EXPECT_EQ(r.bottom, top + drawn.cy) << name;
    }
}

TEST(AnchoredText, AnOddWidthCentresByTheHalfRoundedDown) {
    Canvas canvas(400, 80);
    std::string text = "I";
    plat::Size s{};
    // The letter is appended in the loop's increment, after the measuring, and the break skips it,
    // so text still matches the width in s. The strings tried are "I", "Il", "IlI" and so on.
    for (int i = 0; i < 30; i++, text += (i % 2 ? "l" : "I")) {
        s = drawAnchoredText(canvas.dc, 0, 0, nullptr, text.c_str(), NoColour, NoColour, serif, 40);
        if (s.cx % 2 == 1) break;
    }
    ASSERT_EQ(s.cx % 2, 1) << "no odd width found";
    int x = s.cx / 2;  // 50 for a 101-pixel text
    // The background is almost black but not zero, so inkBounds sees the cell's left edge even
    // where the glyph itself leaves it empty. For a width of 101 the cell starts at 50 - 50 = 0.
    drawAnchoredText(canvas.dc, x, 40, nullptr, text.c_str(), plat::rgb(255, 255, 255), 0x010101, serif, 40);
    EXPECT_EQ(canvas.inkBounds().left, 0);
}

TEST(AnchoredText, MeasuringLeavesTheContextAsItWas) {
    Canvas canvas(100, 50);
    plat::setTextColor(canvas.dc, plat::rgb(1, 2, 3));
    plat::setBkMode(canvas.dc, plat::BkOpaque);
    // The extent of "x" reveals which font is selected: a 53-pixel font left behind by the
    // measuring would change this height.
    plat::Size before = plat::getTextExtent(canvas.dc, "x", 1);
    plat::Size s = drawAnchoredText(canvas.dc, 10, 10, "lt", "Measure", NoColour, plat::rgb(9, 9, 9), serif, 53);
    EXPECT_EQ(s.cy, 53);
    EXPECT_EQ(plat::getTextColor(canvas.dc), plat::rgb(1, 2, 3));
    EXPECT_EQ(plat::getBkMode(canvas.dc), plat::BkOpaque);
    EXPECT_EQ(plat::getTextExtent(canvas.dc, "x", 1).cy, before.cy) << "the DC's own font is back";
}

// Unlike measuring, drawing changes the DC for good: callers find its text colour and background
// mode still set afterwards.
TEST(AnchoredText, DrawingLeavesItsColourAndBackgroundModeSet) {
    Canvas canvas(200, 60);
    drawAnchoredText(canvas.dc, 0, 0, "lt", "Title", plat::rgb(0, 255, 0), NoColour, serif, 20);
    EXPECT_EQ(plat::getTextColor(canvas.dc), plat::rgb(0, 255, 0));
    EXPECT_EQ(plat::getBkMode(canvas.dc), plat::BkTransparent);
    // A background of 0 is the colour black and not the NoColour marker, so the mode turns opaque.
    drawAnchoredText(canvas.dc, 0, 0, "lt", "Title", plat::rgb(0, 0, 255), 0, serif, 20);
    EXPECT_EQ(plat::getBkMode(canvas.dc), plat::BkOpaque);
    EXPECT_EQ(plat::getBkColor(canvas.dc), 0u);
    // The default font: no face, height 0.
    plat::Size s = drawAnchoredText(canvas.dc, 0, 0, "lt", "HI-SCORE", NoColour, NoColour, nullptr, 0);
    // The requested height of 0 selects the default font's own height, 16.
    EXPECT_EQ(s.cy, 16);
}

class FillSurface : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetEveryLayer(); }
    void TearDown() override { testing_support::resetEveryLayer(); }
};

// A row of 642 one-byte pixels is rounded up to a multiple of four, 644, so each row ends in two
// padding bytes that must be filled too.
TEST_F(FillSurface, OnAPaletteDisplayEveryByteGetsTheIndexPaddingIncluded) {
    plat::setDisplayKind(plat::DisplayPalette);
    KvInit(0);
    ASSERT_NE(KvCreateSurface(nullptr, 642, 7), nullptr);
    size_t bytes = size_t(surfaceStride()) * 7;
    ASSERT_EQ(bytes, 644u * 7);
    struct Case {
        plat::ColorRef colour;
        uint8_t index;
    };
    const Case cases[] = {{plat::rgb(0, 0, 0), 0}, {plat::rgb(255, 255, 255), 255}, {plat::rgb(255, 0, 0), 249}};
    for (const Case& c : cases) {
        // 0x77 is none of the expected indices, so a byte the fill misses counts as wrong.
        std::memset(KvGetSurfaceLayout().pixels, 0x77, bytes);
        fillSurface(c.colour);
        const uint8_t* p = static_cast<const uint8_t*>(KvGetSurfaceLayout().pixels);
        size_t wrong = 0;
        for (size_t i = 0; i < bytes; i++) wrong += p[i] != c.index;
        EXPECT_EQ(wrong, 0u) << int(c.index);
    }
}

TEST_F(FillSurface, OnATrueColourDisplayABrushFillsAndGoesAgain) {
    plat::setDisplayKind(plat::DisplayTrueColor);
    KvInit(0);
    plat::Dc* dc = KvCreateSurface(nullptr, 33, 5);
    ASSERT_NE(dc, nullptr);
    fillSurface(plat::rgb(1, 2, 3));
    // At four bytes a pixel a 33-pixel row needs no padding, so the 165 pixels can be read as one
    // run. A colour value keeps red in its low byte while the pixel keeps it in bits 16 to 23,
    // hence rgb(1, 2, 3) reads back as 0x010203.
    const uint32_t* p = static_cast<const uint32_t*>(KvGetSurfaceLayout().pixels);
    size_t wrong = 0;
    for (int i = 0; i < 33 * 5; i++) wrong += (p[i] & 0xFFFFFF) != 0x010203u;
    EXPECT_EQ(wrong, 0u);
    // selectBrush returns the brush it replaces, which tells what the fill left selected.
    EXPECT_EQ(plat::selectBrush(dc, plat::stockBrush(plat::StockBlackBrush)), plat::stockBrush(plat::StockWhiteBrush))
        << "the surface's own brush is back";
}

// Every pixel outside the kept rectangle (clipped to the surface) is
// filled, padding included, and none inside it; an empty or wholly outside
// rectangle fills everything.
TEST_F(FillSurface, AroundAKeptRectangleFillsEverythingElse) {
    // Clipping turns {-5, -3, 4, 2} into the 4 by 2 top left corner and {600, 5, 700, 9} into 42
    // by 2 pixels at the bottom right. {3, 3, 3, 6} has no width and {700, 0, 800, 7} lies past
    // the right edge.
    const plat::Rect keeps[] = {{10, 2, 30, 5}, {0, 0, 642, 1}, {-5, -3, 4, 2},  {600, 5, 700, 9},
                                {0, 0, 642, 7}, {3, 3, 3, 6},   {700, 0, 800, 7}};
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        testing_support::resetEveryLayer();
        plat::setDisplayKind(kind);
        KvInit(0);
        ASSERT_NE(KvCreateSurface(nullptr, 642, 7), nullptr);
        const int bytesPerPixel = kind == plat::DisplayPalette ? 1 : 4;
        const size_t stride = size_t(surfaceStride()), bytes = stride * 7;
        ASSERT_EQ(stride, kind == plat::DisplayPalette ? 644u : 642u * 4);
        for (const plat::Rect& keep : keeps) {
            std::memset(KvGetSurfaceLayout().pixels, 0x77, bytes);
            fillSurfaceAround(plat::rgb(255, 255, 255), keep);
            const uint8_t* p = static_cast<const uint8_t*>(KvGetSurfaceLayout().pixels);
            bool empty = keep.left >= keep.right || keep.top >= keep.bottom || keep.left >= 642;
            size_t wrong = 0;
            for (size_t i = 0; i < bytes; i++) {
                // On the palette display the padding bytes come out as x 642 and 643. Limiting the
                // kept right edge to 642 makes them count as filled, even beside a rectangle that
                // reaches 700.
                int x = int(i % stride) / bytesPerPixel, y = int(i / stride);
                bool kept =
                    !empty && x >= keep.left && x < std::min(keep.right, 642) && y >= keep.top && y < keep.bottom;
                // The fourth byte of a 32-bit pixel carries no colour, so its value is not
                // checked.
                bool padding = kind == plat::DisplayTrueColor && i % 4 == 3;
                if (!padding) wrong += kept ? p[i] != 0x77 : p[i] != 0xFF;
            }
            EXPECT_EQ(wrong, 0u) << kind << " " << keep.left << "," << keep.top << " " << keep.right << ","
                                 << keep.bottom;
        }
    }
}

// Covers both states without a surface, before KvInit and after it; returning from the two calls
// is the whole check.
TEST_F(FillSurface, WithoutASurfaceNothingHappens) {
    fillSurface(plat::rgb(255, 255, 255));
    KvInit(0);
    fillSurface(plat::rgb(255, 255, 255));
    SUCCEED();
}
