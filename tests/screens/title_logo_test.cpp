// The title logo and its mask: the mask is white exactly where the logo is
// black, so that the opening's AND-then-OR pair lays the logo over any
// picture with its surround clear, whatever colours the surface's DC holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "screen_fixture.h"
#include "screens/title_logo.h"
#include "shared/text.h"

using namespace pelikor;
using namespace screens_test;

namespace {

plat::ColorRef colourAt(const plat::BitmapDesc* d, int x, int y) {
    int row = d->topDown ? y : d->height - 1 - y;
    const plat::RgbQuad& q = d->colours[d->pixels[size_t(row) * d->stride + x]];
    return plat::rgb(q.red, q.green, q.blue);
}

TEST(TitleBitmaps, TheMaskIsWhiteExactlyWhereTheLogoIsBlack) {
    plat::Bitmap* logo = plat::loadBitmap("TITLE");
    plat::Bitmap* mask = plat::loadBitmap("TITLEM");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(mask, nullptr);
    const plat::BitmapDesc* l = plat::describeBitmap(logo);
    const plat::BitmapDesc* m = plat::describeBitmap(mask);
    EXPECT_EQ(l->bitsPerPixel, 8);
    EXPECT_EQ(m->bitsPerPixel, 8) << "a 1-bit mask would take the surface DC's text and background colours";
    ASSERT_EQ(l->width, 472);
    ASSERT_EQ(l->height, 106);
    ASSERT_EQ(m->width, 472);
    ASSERT_EQ(m->height, 106);
    int logoPixels = 0, wrong = 0;
    for (int y = 0; y < 106; y++)
        for (int x = 0; x < 472; x++) {
            bool black = colourAt(l, x, y) == 0;
            logoPixels += black ? 0 : 1;
            plat::ColorRef want = black ? 0x00FFFFFF : 0;
            if (colourAt(m, x, y) != want) wrong++;
        }
    EXPECT_EQ(wrong, 0);
    // A logo, not a blank: a good part of the picture, and a black surround.
    EXPECT_GT(logoPixels, 472 * 106 / 3);
    EXPECT_LT(logoPixels, 472 * 106 * 9 / 10);
    for (int x = 0; x < 472; x++) EXPECT_EQ(colourAt(l, x, 105), 0u) << "bottom row at " << x;
    plat::deleteBitmap(logo);
    plat::deleteBitmap(mask);
}

TEST(TitleBitmaps, NothingDimAndGreyTouchesTheClearSurround) {
    // The opening lays the logo over a bright grey: a dim grey pixel at the
    // logo's edge (a glint fading out over the surround) shows there as a
    // dark smudge. The edge is the coloured rim, or a fully lit glint.
    plat::Bitmap* logo = plat::loadBitmap("TITLE");
    ASSERT_NE(logo, nullptr);
    const plat::BitmapDesc* l = plat::describeBitmap(logo);
    ASSERT_EQ(l->width, 472);
    ASSERT_EQ(l->height, 106);
    int smudges = 0;
    for (int y = 0; y < 106; y++)
        for (int x = 0; x < 472; x++) {
            plat::ColorRef c = colourAt(l, x, y);
            int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
            if (c == 0 || r != g || g != b || r >= 192) continue;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && nx < 472 && ny >= 0 && ny < 106 && colourAt(l, nx, ny) == 0) edge = true;
            }
            if (edge && smudges++ < 5) ADD_FAILURE() << "grey " << r << " at " << x << "," << y;
        }
    EXPECT_EQ(smudges, 0);
    plat::deleteBitmap(logo);
}

class LogoOverAPicture : public ScreenTest, public ::testing::WithParamInterface<plat::DisplayKind> {
protected:
    LogoOverAPicture() { display = GetParam(); }
};

// Laid over a field of colour at the title's size and larger, the logo's
// surround shows the field and every other pixel is the logo's own.
TEST_P(LogoOverAPicture, KeepsTheFieldAroundTheLogo) {
    const plat::ColorRef field = plat::rgb(255, 0, 255);
    const plat::BitmapDesc* logo = plat::describeBitmap(titleLogo.titleLogoBitmap);
    for (int lw : {477, 600}) {
        fillSurface(field);
        // What texts leave on the surface's DC.
        plat::setTextColor(view.backBufferDC, plat::rgb(0, 255, 0));
        plat::setBkColor(view.backBufferDC, plat::rgb(0, 0, 255));
        int lh = lw * 106 / 472, x0 = (W - lw) / 2, y0 = (H - lh) / 2;
        plat::Dc* maskDC = plat::createCompatibleDc(windowDC);
        plat::Bitmap* mask = plat::loadBitmap("TITLEM");
        plat::Bitmap* previous = plat::selectBitmap(maskDC, mask);
        plat::stretchBlt(view.backBufferDC, x0, y0, lw, lh, maskDC, 0, 0, 472, 106, plat::RopSrcAnd);
        plat::stretchBlt(view.backBufferDC, x0, y0, lw, lh, titleLogo.titleLogoDC, 0, 0, 472, 106, plat::RopSrcPaint);
        plat::selectBitmap(maskDC, previous);
        plat::deleteBitmap(mask);
        plat::deleteDc(maskDC);
        int wrong = 0, clear = 0;
        for (int y = y0; y < y0 + lh; y++)
            for (int x = x0; x < x0 + lw; x++) {
                plat::ColorRef source = colourAt(logo, (x - x0) * 472 / lw, (y - y0) * 106 / lh);
                plat::ColorRef want = source == 0 ? field : source;
                clear += source == 0;
                if (plat::getPixel(view.backBufferDC, x, y) != want && wrong++ < 5)
                    ADD_FAILURE() << lw << " wide, at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << lw;
        EXPECT_GT(clear, 0) << lw;
        EXPECT_EQ(plat::getPixel(view.backBufferDC, x0 - 1, y0 + lh / 2), field);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, LogoOverAPicture, ::testing::Values(plat::DisplayPalette, plat::DisplayTrueColor),
                         [](const ::testing::TestParamInfo<plat::DisplayKind>& d) {
                             return d.param == plat::DisplayPalette ? "Palette" : "TrueColor";
                         });

class KeptLogo : public ScreenTest, public ::testing::WithParamInterface<plat::DisplayKind> {
protected:
    KeptLogo() { display = GetParam(); }

    std::vector<uint8_t> bytesOf(plat::Dc* dc) {
        const plat::BitmapDesc* d = plat::describeBitmap(plat::currentBitmap(dc));
        return std::vector<uint8_t>(d->pixels, d->pixels + size_t(d->stride) * size_t(d->height));
    }
    // The kept copy against the logo stretched straight into `dc`, both on
    // the same black field.
    void expectSameAsStretch(plat::Dc* dc, int lw, const char* what) {
        const plat::BitmapDesc* d = plat::describeBitmap(plat::currentBitmap(dc));
        int lh = lw * 106 / 472, x0 = (d->width - lw) / 2, y0 = (d->height - lh) / 2;
        plat::patBlt(dc, 0, 0, d->width, d->height, plat::RopBlackness);
        plat::stretchBlt(dc, x0, y0, lw, lh, titleLogo.titleLogoDC, 0, 0, 472, 106, plat::RopSrcCopy);
        std::vector<uint8_t> want = bytesOf(dc);
        plat::patBlt(dc, 0, 0, d->width, d->height, plat::RopBlackness);
        drawTitleLogo(dc, x0, y0, lw, lh);
        EXPECT_TRUE(bytesOf(dc) == want) << what << ", " << lw << " wide";
    }
};

// Made anew whenever what the stretch depends on changes: the size (back to
// an earlier one too), the stretch mode, and the destination's colours;
// reused when nothing did. Clipped at the edges as the stretch is.
TEST_P(KeptLogo, IsTheStretchItStandsFor) {
    for (int lw : {477, 200, 600, 477, 477, 700}) expectSameAsStretch(view.backBufferDC, lw, "the surface");
    plat::setStretchBltMode(view.backBufferDC, plat::StretchColorOnColor);
    expectSameAsStretch(view.backBufferDC, 300, "first pixel kept");
    expectSameAsStretch(view.backBufferDC, 300, "first pixel kept, again");
    plat::setStretchBltMode(view.backBufferDC, plat::StretchWhiteOnBlack);
    expectSameAsStretch(view.backBufferDC, 300, "pixels merged");
    // The same size into a surface of other colours: a grey ramp.
    plat::RgbQuad greys[256];
    for (int i = 0; i < 256; i++) greys[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    plat::Dc* greyDc = plat::createCompatibleDc(windowDC);
    plat::Bitmap* grey = plat::createDibSection(greyDc, W, -H, 8, greys, nullptr);
    ASSERT_NE(grey, nullptr);
    plat::Bitmap* previous = plat::selectBitmap(greyDc, grey);
    plat::setStretchBltMode(greyDc, plat::StretchWhiteOnBlack);
    expectSameAsStretch(greyDc, 300, "grey surface");
    expectSameAsStretch(view.backBufferDC, 300, "back on the surface");
    plat::selectBitmap(greyDc, previous);
    plat::deleteBitmap(grey);
    plat::deleteDc(greyDc);
}

INSTANTIATE_TEST_SUITE_P(Displays, KeptLogo, ::testing::Values(plat::DisplayPalette, plat::DisplayTrueColor));

}  // namespace
