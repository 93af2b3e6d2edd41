// Block transfers and stretches: the raster operations, the colour and
// monochrome conversions and the stretch modes.
#include "draw_support.h"
#include "platform/draw_testing.h"

using namespace draw_test;

namespace {

// A colour table with a few plain colours and the rest black.
void smallTable(plat::RgbQuad t[256]) {
    for (int i = 0; i < 256; i++) t[i] = {0, 0, 0, 0};
    // The members run blue, green, red, reserved, so 255 in third place is red.
    t[1] = {0, 0, 255, 0};      // red
    t[2] = {0, 255, 0, 0};      // green
    t[3] = {255, 255, 255, 0};  // white
    t[4] = {0, 0, 250, 0};      // nearly red
}

}  // namespace

// When a colour source is copied to a 1-bit destination, a pixel becomes 1 if it equals the source
// DC's background colour and 0 otherwise. The test copies the same pixels under two backgrounds to
// show that the result follows the DC and not the brightness.
TEST(DrawBlit, ColourToMonochromeMakesTheSourceBackgroundOne) {
    for (int bits : {8, 32}) {
        Surface src(4, 1, bits);
        Surface dst(4, 1, 1);
        const plat::ColorRef colours[4] = {plat::rgb(255, 255, 255), plat::rgb(0, 0, 0), plat::rgb(255, 0, 0),
                                           plat::rgb(255, 255, 255)};
        for (int x = 0; x < 4; x++) plat::setPixel(src.dc, x, 0, colours[x]);
        plat::setBkColor(src.dc, plat::rgb(255, 0, 0));
        ASSERT_TRUE(plat::bitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, plat::RopSrcCopy));
        EXPECT_EQ(dst.value(0, 0), 0u) << bits;
        EXPECT_EQ(dst.value(1, 0), 0u) << bits;
        EXPECT_EQ(dst.value(2, 0), 1u) << bits << ": the background colour";
        // With white as the background the outcome turns round: pixels 0 and 3 become 1, and the
        // red pixel 2, which was 1 before, becomes 0.
        plat::setBkColor(src.dc, plat::rgb(255, 255, 255));
        plat::bitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, plat::RopSrcCopy);
        EXPECT_EQ(dst.value(0, 0), 1u);
        EXPECT_EQ(dst.value(2, 0), 0u);
        EXPECT_EQ(dst.value(3, 0), 1u);
    }
}

// The opposite direction to the test above, and the colours come from the other side: here the
// destination DC's text and background colours replace the bits, and nothing is set on the source
// DC.
TEST(DrawBlit, MonochromeToColourTakesTheDestinationsTextAndBackground) {
    for (int bits : {8, 32}) {
        Surface mono(2, 1, 1);
        mono.set(0, 0, 0);
        mono.set(1, 0, 1);
        Surface dst(2, 1, bits);
        plat::setTextColor(dst.dc, plat::rgb(255, 0, 0));
        plat::setBkColor(dst.dc, plat::rgb(0, 0, 255));
        plat::bitBlt(dst.dc, 0, 0, 2, 1, mono.dc, 0, 0, plat::RopSrcCopy);
        EXPECT_EQ(plat::getPixel(dst.dc, 0, 0), plat::rgb(255, 0, 0)) << bits << ": 0 is the text colour";
        EXPECT_EQ(plat::getPixel(dst.dc, 1, 0), plat::rgb(0, 0, 255)) << bits << ": 1 the background";
    }
}

// The logo's mask: a monochrome mask ANDed with text black and background
// white clears where it is 0 and keeps where it is 1.
TEST(DrawBlit, AndAndOrCombineStoredValues) {
    Surface surface(4, 1, 8);
    for (int x = 0; x < 4; x++) surface.set(x, 0, 0x5A);
    Surface mono(4, 1, 1);
    mono.set(0, 0, 1);
    mono.set(1, 0, 0);
    mono.set(2, 0, 1);
    mono.set(3, 0, 0);
    // The destination keeps its default colours, black text on a white background, which become
    // the indices 0 and 255. So a mask bit of 1 gives 0x5A & 0xFF = 0x5A, and a bit of 0 gives
    // 0x5A & 0 = 0.
    plat::bitBlt(surface.dc, 0, 0, 4, 1, mono.dc, 0, 0, plat::RopSrcAnd);
    EXPECT_EQ(surface.value(0, 0), 0x5Au);
    EXPECT_EQ(surface.value(1, 0), 0u);
    EXPECT_EQ(surface.value(2, 0), 0x5Au);
    EXPECT_EQ(surface.value(3, 0), 0u);

    // OR of an 8-bit source with the same table: indices are ORed.
    Surface logo(4, 1, 8);
    // The only pixel that is not zero lies where the mask cleared the surface, so there the OR
    // gives 0 | 0x81 = 0x81, while pixel 0 keeps 0x5A | 0. This is the usual pair of steps for
    // drawing a shape with a mask.
    for (int x = 0; x < 4; x++) logo.set(x, 0, uint32_t(x == 1 ? 0x81 : 0));
    plat::bitBlt(surface.dc, 0, 0, 4, 1, logo.dc, 0, 0, plat::RopSrcPaint);
    EXPECT_EQ(surface.value(0, 0), 0x5Au);
    EXPECT_EQ(surface.value(1, 0), 0x81u);

    Surface rgb(2, 1, 32);
    rgb.set(0, 0, 0x123456);
    rgb.set(1, 0, 0x00FF00);
    Surface mask(2, 1, 32);
    mask.set(0, 0, 0xFFFFFF);
    // At 32 bits the operation works on the bits of the colour itself: 0x00FF00 & 0x0F0F0F leaves
    // 0x000F00.
    mask.set(1, 0, 0x0F0F0F);
    plat::bitBlt(rgb.dc, 0, 0, 2, 1, mask.dc, 0, 0, plat::RopSrcAnd);
    EXPECT_EQ(rgb.value(0, 0), 0x123456u);
    EXPECT_EQ(rgb.value(1, 0), 0x000F00u);
}

TEST(DrawBlit, AnEightBitSourceMapsToTheNearestDestinationEntry) {
    plat::RgbQuad table[256];
    smallTable(table);
    Surface src(5, 1, 8, table);
    // Each pixel's value equals its column, so column x of the result shows where entry x of the
    // small table was mapped.
    for (int x = 0; x < 5; x++) src.set(x, 0, uint32_t(x));
    Surface dst(5, 1, 8);  // halftone
    plat::bitBlt(dst.dc, 0, 0, 5, 1, src.dc, 0, 0, plat::RopSrcCopy);
    EXPECT_EQ(dst.value(0, 0), 0u);
    EXPECT_EQ(dst.value(1, 0), 249u) << "red";
    EXPECT_EQ(dst.value(2, 0), 250u) << "green";
    EXPECT_EQ(dst.value(3, 0), 255u) << "white";
    // (250, 0, 0) is 5 away from the full red at 249 but 46 away from the cube's next darker red,
    // (204, 0, 0).
    EXPECT_EQ(dst.value(4, 0), 249u) << "nearly red";
}

TEST(DrawBlit, ABlitToTheWindowGoesThroughTheSystemPalette) {
    DisplayScope display(plat::DisplayPalette);
    Surface src(3, 1, 8);  // the halftone table, as the engine's surface has
    src.set(0, 0, 17);
    src.set(1, 0, 200);
    src.set(2, 0, 29);
    plat::Bitmap* picture = plat::createWindowPicture(3, 1);
    plat::Dc* window = plat::createWindowDc(picture);
    plat::bitBlt(window, 0, 0, 3, 1, src.dc, 0, 0, plat::RopSrcCopy);
    const uint8_t* shown = plat::describeBitmap(picture)->pixels;
    EXPECT_EQ(shown[0], 17) << "same table: indices unchanged";
    EXPECT_EQ(shown[1], 200);
    uint32_t out[3];
    plat::readPixelsRgb(picture, nullptr, out);
    // Index 29 is the cube cell with red step 1, and a step is 51, or 0x33. The pixel is read back
    // without a palette, so the colour comes from the system palette.
    EXPECT_EQ(out[2], 0x330000u) << "cube (1, 0, 0)";
    plat::deleteDc(window);
    plat::deleteBitmap(picture);
}

TEST(DrawBlit, ShrinkingMergesPixelsByTheStretchMode) {
    // Two source pixels fall on each destination pixel.
    struct Case {
        int mode;
        // Expected results for the three pairs: BLACKONWHITE combines merged pixels with AND,
        // giving 0, 0, 1, and WHITEONBLACK with OR, giving 0, 1, 1.
        uint32_t merged[3];  // of (0,0), (0,1), (1,1)
    };
    // clang-format off
    const Case cases[] = {
        {plat::StretchBlackOnWhite, {0, 0, 1}},
        {plat::StretchWhiteOnBlack, {0, 1, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Surface mono(6, 1, 1);
        const uint32_t bits[6] = {0, 0, 0, 1, 1, 1};
        for (int x = 0; x < 6; x++) mono.set(x, 0, bits[x]);
        Surface out(3, 1, 1);
        // The mode belongs to the destination DC and has to be set before the stretch.
        plat::setStretchBltMode(out.dc, c.mode);
        plat::stretchBlt(out.dc, 0, 0, 3, 1, mono.dc, 0, 0, 6, 1, plat::RopSrcCopy);
        for (int x = 0; x < 3; x++) EXPECT_EQ(out.value(x, 0), c.merged[x]) << "mode " << c.mode << " x " << x;

        // Colour sources merge red, green and blue: white shapes on black
        // survive WHITEONBLACK, black ones BLACKONWHITE.
        Surface colour(4, 1, 32);
        colour.set(0, 0, 0x000000);
        colour.set(1, 0, 0xFF0000);
        colour.set(2, 0, 0x00FF00);
        colour.set(3, 0, 0xFFFF00);
        Surface small(2, 1, 32);
        plat::setStretchBltMode(small.dc, c.mode);
        plat::stretchBlt(small.dc, 0, 0, 2, 1, colour.dc, 0, 0, 4, 1, plat::RopSrcCopy);
        bool orMode = c.mode == plat::StretchWhiteOnBlack;
        // Pixels 0 and 1 are black and red: OR gives red, AND gives black. Pixels 2 and 3 are
        // green and yellow: OR gives 0xFFFF00 and AND leaves the green they share.
        EXPECT_EQ(small.value(0, 0), orMode ? 0xFF0000u : 0u);
        EXPECT_EQ(small.value(1, 0), orMode ? 0xFFFF00u : 0x00FF00u);
    }
}

TEST(DrawBlit, EnlargingRepeatsPixelsAndClipsAtTheEdges) {
    Surface src(2, 2, 32);
    src.set(0, 0, 0xFF0000);
    src.set(1, 0, 0x00FF00);
    src.set(0, 1, 0x0000FF);
    src.set(1, 1, 0xFFFFFF);
    Surface dst(5, 5, 32);
    // Each source pixel covers a 2 x 2 block starting at (1, 1), so columns 1 and 2 show source
    // column 0, and columns 3 and 4 show column 1. Row 0 and column 0 stay as they were.
    plat::stretchBlt(dst.dc, 1, 1, 4, 4, src.dc, 0, 0, 2, 2, plat::RopSrcCopy);
    EXPECT_EQ(dst.value(0, 0), 0u);
    EXPECT_EQ(dst.value(1, 1), 0xFF0000u);
    EXPECT_EQ(dst.value(2, 2), 0xFF0000u);
    EXPECT_EQ(dst.value(3, 2), 0x00FF00u);
    EXPECT_EQ(dst.value(4, 4), 0xFFFFFFu);
    // Off the destination: nothing written, nothing broken.
    EXPECT_TRUE(plat::stretchBlt(dst.dc, -3, 3, 8, 8, src.dc, 0, 0, 2, 2, plat::RopSrcCopy));
    EXPECT_EQ(dst.value(0, 3), 0xFF0000u);
    // The scale follows the full 8 x 8 rectangle and not its visible part: each source pixel
    // covers 4 x 4, so (4, 4) is 7 across and 1 down from (-3, 3), which is source pixel (1, 0),
    // green.
    EXPECT_EQ(dst.value(4, 4), 0x00FF00u);
}

TEST(DrawBlit, PatternFillsUseTheBrushAndBlacknessIsValueZero) {
    Surface s(6, 3, 8);
    s.fill(77);
    plat::Brush* brush = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::Brush* previous = plat::selectBrush(s.dc, brush);
    plat::patBlt(s.dc, 1, 0, 2, 3, plat::RopPatCopy);
    EXPECT_EQ(s.value(0, 0), 77u);
    EXPECT_EQ(s.value(1, 0), 255u);
    EXPECT_EQ(s.value(2, 2), 255u);
    EXPECT_EQ(s.value(3, 0), 77u);
    plat::patBlt(s.dc, 0, 0, 6, 3, plat::RopBlackness);
    // All 6 * 3 = 18 pixels hold 0, including those the white brush had painted, since blackness
    // does not depend on the brush.
    EXPECT_EQ(s.count(0), 18);
    plat::selectBrush(s.dc, plat::stockBrush(plat::StockNullBrush));
    plat::patBlt(s.dc, 0, 0, 6, 3, plat::RopPatCopy);
    EXPECT_EQ(s.count(0), 18) << "a null brush paints nothing";
    // Puts the first brush back so that no selected brush is left behind; the white one went out
    // of the DC when the null brush was selected.
    plat::selectBrush(s.dc, previous);
    plat::deleteBrush(brush);
}

TEST(DrawBlit, SameSizeCopiesClipAgainstBothSurfaces) {
    for (int bits : {8, 32}) {
        Surface src(4, 4, bits);
        // The pixels of a surface all get different values, so a copy that is off by a row or a
        // column cannot match by chance.
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++) src.set(x, y, uint32_t(bits == 8 ? 10 * y + x : 0x010000 * y + x + 1));
        Surface dst(4, 4, bits);
        // Off the top left of the destination, and off the source's right.
        plat::bitBlt(dst.dc, -1, -1, 4, 4, src.dc, 0, 0, plat::RopSrcCopy);
        EXPECT_EQ(dst.value(0, 0), src.value(1, 1)) << bits;
        EXPECT_EQ(dst.value(2, 2), src.value(3, 3)) << bits;
        EXPECT_EQ(dst.value(3, 3), 0u) << bits << ": nothing came from beyond the source";
        // Clears the first transfer's pixels; otherwise (1, 0) would still hold source pixel (2,
        // 1) and the check for an unwritten pixel would fail.
        dst.fill(0);
        // Destination column x takes source column x - 2: column 1 would need -1 and is skipped,
        // columns 2 and 3 get 0 and 1, and the fourth column of the transfer falls off the
        // destination.
        plat::bitBlt(dst.dc, 1, 0, 4, 1, src.dc, -1, 2, plat::RopSrcCopy);
        EXPECT_EQ(dst.value(1, 0), 0u) << bits << ": source column -1 does not exist";
        EXPECT_EQ(dst.value(2, 0), src.value(0, 2)) << bits;
        EXPECT_EQ(dst.value(3, 0), src.value(1, 2)) << bits;
    }
}

// Same-size transfers go a row at a time; they must give the pixels that
// the pixel-by-pixel path gives, for every pair of depths, each operation
// and transfers that run off either surface.
TEST(DrawBlit, RowCopiesGiveThePixelsOfThePixelByPixelPath) {
    struct Depth {
        int bits;
        bool ownTable;
    };
    // 8 bits appears twice so that the pairs include both equal tables and differing ones, where
    // colours have to be matched.
    const Depth depths[] = {{1, false}, {8, false}, {8, true}, {32, false}};
    struct Place {
        int w, h, x, y, sx, sy;
    };
    // clang-format off
    const Place places[] = {
        {1, 1, 0, 0, 0, 0}, {37, 5, 0, 0, 0, 0}, {37, 5, -3, 2, 1, 0}, {37, 5, 5, -2, -4, 1}, {64, 9, 0, 0, 0, 0},
    };
    // clang-format on
    const plat::RasterOp rops[] = {plat::RopSrcCopy, plat::RopSrcAnd, plat::RopSrcPaint};
    plat::RgbQuad own[256];
    for (int i = 0; i < 256; i++) own[i] = {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13), 0};
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (const Depth& from : depths)
        for (const Depth& to : depths)
            for (const Place& p : places)
                for (plat::RasterOp rop : rops) {
                    // The two extra columns and the extra row give the shifted places real source
                    // pixels: at sx = 1 and width 37 the last column read is 37, of 39.
                    Surface src(p.w + 2, p.h + 1, from.bits, from.ownTable ? own : nullptr);
                    Surface rows(p.w, p.h, to.bits, to.ownTable ? own : nullptr);
                    Surface pixels(p.w, p.h, to.bits, to.ownTable ? own : nullptr);
                    uint32_t mask = from.bits == 1 ? 1u : from.bits == 8 ? 0xFFu : 0xFFFFFFFFu;
                    for (int y = 0; y < src.desc().height; y++)
                        for (int x = 0; x < src.desc().width; x++) src.set(x, y, next() & mask);
                    uint32_t toMask = to.bits == 1 ? 1u : to.bits == 8 ? 0xFFu : 0xFFFFFFu;
                    for (int y = 0; y < p.h; y++)
                        for (int x = 0; x < p.w; x++) {
                            // Both destinations start with the same random value, because AND and
                            // OR read what is there and clipped pixels must stay as they were.
                            uint32_t v = next() & toMask;
                            rows.set(x, y, v);
                            pixels.set(x, y, v);
                        }
                    // Blue as the source's background matters when the destination is 1-bit, and
                    // red as the text colour when the source is. The text colour has to be the
                    // same on both destinations, or they would differ for that reason.
                    plat::setBkColor(src.dc, plat::rgb(0, 0, 255));
                    plat::setTextColor(rows.dc, plat::rgb(255, 0, 0));
                    plat::setTextColor(pixels.dc, plat::rgb(255, 0, 0));
                    ASSERT_TRUE(plat::bitBlt(rows.dc, p.x, p.y, p.w, p.h, src.dc, p.sx, p.sy, rop));
                    // The switch applies to later calls too, so it is off for this one transfer
                    // and on again before the next combination.
                    plat::setSameSizeRowCopies(false);
                    ASSERT_TRUE(plat::bitBlt(pixels.dc, p.x, p.y, p.w, p.h, src.dc, p.sx, p.sy, rop));
                    plat::setSameSizeRowCopies(true);
                    // Differences are counted and reported once, so a broken combination gives one
                    // message and not one for each pixel.
                    int differing = 0;
                    for (int y = 0; y < p.h; y++)
                        for (int x = 0; x < p.w; x++) differing += rows.value(x, y) != pixels.value(x, y);
                    EXPECT_EQ(differing, 0) << from.bits << (from.ownTable ? "t" : "") << " -> " << to.bits
                                            << (to.ownTable ? "t" : "") << " " << p.w << "x" << p.h << " at " << p.x
                                            << "," << p.y << " from " << p.sx << "," << p.sy << " rop " << rop;
                }
}
