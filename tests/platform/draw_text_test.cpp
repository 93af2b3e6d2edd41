// Fonts and text: faces, cell heights, extents, crispness by display kind.
#include <cstring>
#include <set>

#include "draw_support.h"

using namespace draw_test;

namespace {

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
    plat::Font* fallback = plat::createFont(30, 0, false, nullptr);
    ASSERT_NE(plat::resolvedFontFamily(unknown), nullptr);
    EXPECT_STREQ(plat::resolvedFontFamily(unknown), plat::resolvedFontFamily(fallback));
    for (plat::Font* f : {serif, italic, unknown, fallback}) plat::deleteFont(f);
}

TEST(DrawText, APositiveHeightIsTheCellHeight) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    for (int h : {12, 17, 40, 71, 80}) {
        plat::Font* f = plat::createFont(h, 0, false, "Times New Roman");
        EXPECT_EQ(extentIn(dc, f, "GAME OVER").cy, h);
        plat::deleteFont(f);
    }
    plat::Font* em = plat::createFont(-20, 0, false, "Times New Roman");
    EXPECT_GT(extentIn(dc, em, "x").cy, 20) << "a negative height is the em, the cell is taller";
    plat::deleteFont(em);
    // The default font: about 16 pixels, in the DC from the start.
    plat::Size s = plat::getTextExtent(dc, "HI-SCORE", 8);
    EXPECT_EQ(s.cy, 16);
    EXPECT_GT(s.cx, 40);
    plat::deleteDc(dc);
}

TEST(DrawText, ExtentsAddUpAndGrowWithTheHeight) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    plat::Font* f = plat::createFont(30, 0, false, "Times New Roman");
    plat::selectFont(dc, f);
    int ab = plat::getTextExtent(dc, "AB", 2).cx;
    EXPECT_EQ(ab, plat::getTextExtent(dc, "A", 1).cx + plat::getTextExtent(dc, "B", 1).cx);
    EXPECT_EQ(plat::getTextExtent(dc, "ABCD", 2).cx, ab) << "only the given length";
    EXPECT_EQ(plat::getTextExtent(dc, "", 0).cx, 0);
    plat::Font* big = plat::createFont(60, 0, false, "Times New Roman");
    plat::selectFont(dc, big);
    EXPECT_GT(plat::getTextExtent(dc, "AB", 2).cx, ab * 3 / 2);
    plat::selectFont(dc, plat::stockFont(plat::StockDefaultFont));
    plat::deleteFont(f);
    plat::deleteFont(big);
    plat::deleteDc(dc);
}

TEST(DrawText, PaletteDisplayTextIsCrispTrueColourTextIsSmooth) {
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        DisplayScope display(kind);
        Surface s(200, 50, 32);
        plat::Font* f = plat::createFont(30, 0, false, "Times New Roman");
        plat::Font* previous = plat::selectFont(s.dc, f);
        plat::setTextColor(s.dc, plat::rgb(255, 255, 255));
        plat::setBkMode(s.dc, plat::BkTransparent);
        plat::textOut(s.dc, 5, 5, "Stage Clear", 11);
        std::set<uint32_t> values;
        for (int y = 0; y < 50; y++)
            for (int x = 0; x < 200; x++) values.insert(s.value(x, y));
        if (kind == plat::DisplayPalette)
            EXPECT_EQ(values.size(), 2u) << "black and white only";
        else
            EXPECT_GT(values.size(), 5u) << "anti-aliased edges";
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
    plat::Rect r = s.boundsNot(0);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.right, 10 + size.cx);
    EXPECT_EQ(r.bottom, 12 + size.cy);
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
            for (int x = 0; x < 60; x++)
                if (s.value(x, y) == 0xFFFFFF) return x;
            return -1;
        };
        std::pair<int, int> r = {leftmost(12), leftmost(36)};
        plat::selectFont(s.dc, previous);
        plat::deleteFont(f);
        return r;
    };
    auto upright = inkRows(false);
    auto slanted = inkRows(true);
    EXPECT_LE(std::abs(upright.first - upright.second), 1);
    EXPECT_GE(slanted.first - slanted.second, 3);
}
