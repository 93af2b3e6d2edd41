// Fonts and text: faces, cell heights, extents, crispness by display kind.
#include <cstring>
#include <set>

#include "draw_support.h"

using namespace draw_test;

namespace {

// Judges text by its measured extents and by the ink it leaves on small surfaces, not against
// stored pictures. A font is created, selected into a DC, measured or drawn with, and swapped out
// before it is deleted; extentIn and textAt wrap parts of that sequence. Some cases run once for a
// palette display and once for true colour, since the display kind decides whether edges are
// smoothed. The last ones use sizes far beyond the surface to test the font cache and the clipping
// of glyphs.
plat::Size extentIn(plat::Dc* dc, plat::Font* f, const char* text) {
    plat::Font* previous = plat::selectFont(dc, f);
    plat::Size s = plat::getTextExtent(dc, text, int(std::strlen(text)));
    plat::selectFont(dc, previous);
    return s;
}

}  // namespace

TEST(DrawText, TimesNewRomanIsDrawnInLiberationSerif) {
    plat::Font* serif = plat::createFont(30, 0, false, "Times New Roman");
    ASSERT_NE(plat::resolvedFontFamily(serif), nullptr);
    EXPECT_STREQ(plat::resolvedFontFamily(serif), "Liberation Serif");
    plat::Font* italic = plat::createFont(30, 0, true, "Times New Roman");
    EXPECT_STREQ(plat::resolvedFontFamily(italic), "Liberation Serif");
    // An unknown face falls back to the default face, not to whatever
    // fontconfig offers first.
    plat::Font* unknown = plat::createFont(30, 0, false, "No Such Face At All");
    // Comparing with a font that names no face keeps the test from depending on which family the
    // default is.
    plat::Font* fallback = plat::createFont(30, 0, false, nullptr);
    ASSERT_NE(plat::resolvedFontFamily(unknown), nullptr);
    EXPECT_STREQ(plat::resolvedFontFamily(unknown), plat::resolvedFontFamily(fallback));
    for (plat::Font* f : {serif, italic, unknown, fallback}) plat::deleteFont(f);
}

TEST(DrawText, APositiveHeightIsTheCellHeight) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    for (int h : {12, 17, 40, 71, 80}) {
        plat::Font* f = plat::createFont(h, 0, false, "Times New Roman");
        // cy measures the font's cell and not the ink, so a text without descenders still has the
        // full height.
        EXPECT_EQ(extentIn(dc, f, "GAME OVER").cy, h);
        plat::deleteFont(f);
    }
    plat::Font* em = plat::createFont(-20, 0, false, "Times New Roman");
    EXPECT_GT(extentIn(dc, em, "x").cy, 20) << "a negative height is the em, the cell is taller";
    plat::deleteFont(em);
    // The default font: about 16 pixels, in the DC from the start.
    plat::Size s = plat::getTextExtent(dc, "HI-SCORE", 8);
    // extentIn put the DC's first font back after each measurement, so the default font is what
    // was measured here.
    EXPECT_EQ(s.cy, 16);
    EXPECT_GT(s.cx, 40);
    plat::deleteDc(dc);
}

TEST(DrawText, ExtentsAddUpAndGrowWithTheHeight) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    plat::Font* f = plat::createFont(30, 0, false, "Times New Roman");
    plat::selectFont(dc, f);
    int ab = plat::getTextExtent(dc, "AB", 2).cx;
    // Widths have to be a plain sum of the letters' advances; kerning between A and B would break
    // the equality.
    EXPECT_EQ(ab, plat::getTextExtent(dc, "A", 1).cx + plat::getTextExtent(dc, "B", 1).cx);
    // The length rules, not the terminator: C and D are in the string but are not measured.
    EXPECT_EQ(plat::getTextExtent(dc, "ABCD", 2).cx, ab) << "only the given length";
    EXPECT_EQ(plat::getTextExtent(dc, "", 0).cx, 0);
    plat::Font* big = plat::createFont(60, 0, false, "Times New Roman");
    plat::selectFont(dc, big);
    // Twice the height should about double the width; asking for more than one and a half times
    // leaves room for rounding.
    EXPECT_GT(plat::getTextExtent(dc, "AB", 2).cx, ab * 3 / 2);
    // Selecting big already released f, and the stock font now releases big, so both can be
    // deleted.
    plat::selectFont(dc, plat::stockFont(plat::StockDefaultFont));
    plat::deleteFont(f);
    plat::deleteFont(big);
    plat::deleteDc(dc);
}

TEST(DrawText, PaletteDisplayTextIsCrispTrueColourTextIsSmooth) {
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        // Declared before the surface, so the kind is in force when the surface is made and is put
        // back only after the surface is gone.
        DisplayScope display(kind);
        Surface s(200, 50, 32);
        plat::Font* f = plat::createFont(30, 0, false, "Times New Roman");
        plat::Font* previous = plat::selectFont(s.dc, f);
        plat::setTextColor(s.dc, plat::rgb(255, 255, 255));
        // Without a background fill, the pixels between the strokes keep the 0 they had, so the
        // set holds that value, the text colour and whatever blends smoothing adds.
        plat::setBkMode(s.dc, plat::BkTransparent);
        plat::textOut(s.dc, 5, 5, "Stage Clear", 11);
        std::set<uint32_t> values;
        for (int y = 0; y < 50; y++)
            for (int x = 0; x < 200; x++) values.insert(s.value(x, y));
        if (kind == plat::DisplayPalette)
            EXPECT_EQ(values.size(), 2u) << "black and white only";
        else
            EXPECT_GT(values.size(), 5u) << "anti-aliased edges";
        // Solid strokes are required under both kinds, so faint edge pixels alone would not pass.
        EXPECT_GT(s.count(0xFFFFFF), 100);
        plat::selectFont(s.dc, previous);
        plat::deleteFont(f);
    }
}

TEST(DrawText, AnOpaqueBackgroundFillsTheTextCell) {
    Surface s(200, 60, 32);
    plat::Font* f = plat::createFont(30, 0, false, "Times New Roman");
    plat::Font* previous = plat::selectFont(s.dc, f);
    plat::Size size = plat::getTextExtent(s.dc, "Opaque", 6);
    plat::setTextColor(s.dc, plat::rgb(255, 255, 255));
    plat::setBkColor(s.dc, plat::rgb(0, 0, 255));
    plat::setBkMode(s.dc, plat::BkOpaque);
    plat::textOut(s.dc, 10, 12, "Opaque", 6);
    // The blue background and the white glyphs both differ from 0, so the box is the whole filled
    // cell and must match the extent measured with the same font.
    plat::Rect r = s.boundsNot(0);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right, 10 + size.cx);
    EXPECT_EQ(r.bottom, 12 + size.cy);
    // The glyphs cover less than half the cell, so most of it must still show the background
    // colour.
    EXPECT_GT(s.count(0x0000FF), size.cx * size.cy / 2);
    plat::selectFont(s.dc, previous);
    plat::deleteFont(f);
}

TEST(DrawText, ItalicSlantsTheGlyphs) {
    auto inkRows = [](bool italic) {
        Surface s(60, 60, 32);
        plat::Font* f = plat::createFont(50, 0, italic, "Times New Roman");
        plat::Font* previous = plat::selectFont(s.dc, f);
        plat::setTextColor(s.dc, plat::rgb(255, 255, 255));
        plat::setBkMode(s.dc, plat::BkTransparent);
        plat::textOut(s.dc, 10, 0, "l", 1);
        // Leftmost ink near the top and near the baseline.
        auto leftmost = [&](int y) {
            // Only pure white counts, which skips the blended pixels at a smoothed edge; -1 means
            // the row has none.
            for (int x = 0; x < 60; x++)
                if (s.value(x, y) == 0xFFFFFF) return x;
            return -1;
        };
        // The two rows are 24 pixels apart on the stem of the letter, the upper one first.
        std::pair<int, int> r = {leftmost(12), leftmost(36)};
        plat::selectFont(s.dc, previous);
        plat::deleteFont(f);
        return r;
    };
    auto upright = inkRows(false);
    auto slanted = inkRows(true);
    // An upright stem starts in the same column in both rows, give or take a pixel. A slanted one
    // leans right towards the top, so its upper row has to start at least 3 pixels further right.
    EXPECT_LE(std::abs(upright.first - upright.second), 1);
    EXPECT_GE(slanted.first - slanted.second, 3);
}

namespace {

// Text in its own font at (x, y) of s, on a transparent background.
void textAt(Surface& s, int height, int x, int y, const char* text) {
    // A new font on each call, so a loop over heights makes a request for each size.
    plat::Font* f = plat::createFont(height, 0, false, "Times New Roman");
    plat::Font* previous = plat::selectFont(s.dc, f);
    plat::setBkMode(s.dc, plat::BkTransparent);
    plat::setTextColor(s.dc, plat::rgb(255, 255, 255));
    plat::textOut(s.dc, x, y, text, int(std::strlen(text)));
    plat::selectFont(s.dc, previous);
    plat::deleteFont(f);
}

}  // namespace

// The cache keeps its sizes within a bound in bytes, however many sizes a
// growing text runs through, and a text far bigger than the surface draws
// only what lies on it.
TEST(DrawText, TheFontCacheStaysWithinItsBytes) {
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        DisplayScope display(kind);
        Surface s(640, 423, kind == plat::DisplayPalette ? 8 : 32);
        // Heights 100 to 695 in steps of 5 make 120 different sizes.
        for (int height = 100; height < 700; height += 5) textAt(s, height, 0, 0, "LAST STAGE");
        // The bound is 48 * 1048576 = 50331648 bytes, checked after the many sizes and again after
        // the single huge one.
        EXPECT_LE(plat::fontCacheBytes(), size_t(48) << 20) << kind;
        // The start lies far to the left and above, so the surface looks into the middle of the
        // text and not at its first corner.
        textAt(s, 60000, -140000, -20000, "LAST STAGE");
        EXPECT_LE(plat::fontCacheBytes(), size_t(48) << 20) << kind;
    }
}

// A glyph too big to keep is rasterized for the part on the surface: that
// part is the same wherever the surface cuts it, and the ink lies in the
// text's cell.
TEST(DrawText, AGlyphTooBigToKeepDrawsTheSamePixelsWhereverItIsCut) {
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        DisplayScope display(kind);
        int bits = kind == plat::DisplayPalette ? 8 : 32;
        Surface whole(1400, 1500, bits);
        textAt(whole, 1500, 0, 0, "W");
        // The corner is taken as background, since the ink of a W does not reach it. Reading it
        // back works for a palette index as well as for a colour.
        uint32_t none = whole.value(0, 0);
        plat::Rect ink = whole.boundsNot(none);
        // If nothing was drawn, boundsNot leaves left at the width and right at 0, and the
        // comparisons below would mean nothing.
        ASSERT_LT(ink.left, ink.right) << kind;
        plat::Font* f = plat::createFont(1500, 0, false, "Times New Roman");
        plat::Size cell = extentIn(whole.dc, f, "W");
        plat::deleteFont(f);
        // Ink may stick out of the cell by one pixel at the sides, but not at the top or bottom.
        EXPECT_GE(ink.left, -1);
        EXPECT_LE(ink.right, cell.cx + 1);
        EXPECT_GE(ink.top, 0);
        EXPECT_LE(ink.bottom, cell.cy);
        // The cuts take a piece from the middle, one at the bottom left, one at the right edge,
        // and one that starts 3 pixels inside the ink's box.
        const plat::Point cuts[] = {{500, 600}, {0, 1200}, {1150, 0}, {ink.left + 3, ink.top + 3}};
        for (const plat::Point& cut : cuts) {
            Surface part(250, 300, bits);
            // Moving the text by -cut brings the pixel at cut + (x, y) of the whole picture to (x,
            // y) here.
            textAt(part, 1500, -cut.x, -cut.y, "W");
            int differing = 0;
            for (int y = 0; y < 300; y++)
                for (int x = 0; x < 250; x++) {
                    // The three fixed cuts end at 1400 and 1500 at the most. The one placed by the
                    // ink could reach past the whole picture, where background is expected.
                    uint32_t expected = cut.x + x < 1400 && cut.y + y < 1500 ? whole.value(cut.x + x, cut.y + y) : none;
                    differing += part.value(x, y) != expected;
                }
            EXPECT_EQ(differing, 0) << kind << " cut at " << cut.x << "," << cut.y;
        }
    }
}

// A kept glyph cut by any edge of the surface draws the pixels the whole
// one has there: rows and columns are clipped once. Crisp ink on an 8-bit
// surface is laid as the glyph's kept spans, the rest left as it was: the
// same pixels as on a 32-bit surface of the palette display.
TEST(DrawText, AKeptGlyphCutByAnEdgeDrawsTheSamePixels) {
    const char* text = "Wg@";
    {
        DisplayScope display(plat::DisplayPalette);
        Surface crisp8(160, 60, 8), crisp32(160, 60, 32);
        textAt(crisp8, 50, 20, 5, text);
        textAt(crisp32, 50, 20, 5, text);
        int inked = 0, differing = 0;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 160; x++) {
                bool white8 = plat::getPixel(crisp8.dc, x, y) == 0x00FFFFFF;
                inked += white8;
                differing += white8 != (crisp32.value(x, y) == 0xFFFFFF);
            }
        EXPECT_GT(inked, 200);
        EXPECT_EQ(differing, 0);
    }
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        DisplayScope display(kind);
        int bits = kind == plat::DisplayPalette ? 8 : 32;
        Surface whole(160, 60, bits);
        textAt(whole, 50, 20, 5, text);
        // Cuts from every side, by amounts that are and are not steps of eight.
        const plat::Point cuts[] = {{0, 0}, {27, 0}, {33, 11}, {64, 30}, {20, 5}, {5, 40}, {90, 17}};
        for (const plat::Point& cut : cuts) {
            Surface part(61, 29, bits);
            textAt(part, 50, 20 - cut.x, 5 - cut.y, text);
            int differing = 0;
            for (int y = 0; y < 29; y++)
                for (int x = 0; x < 61; x++) {
                    bool inside = cut.x + x < 160 && cut.y + y < 60;
                    differing += inside && part.value(x, y) != whole.value(cut.x + x, cut.y + y);
                }
            EXPECT_EQ(differing, 0) << kind << " cut at " << cut.x << "," << cut.y;
        }
    }
}
