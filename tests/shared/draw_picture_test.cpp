// The test picture of the drawing layer, probed on both display kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/draw-test-picture/picture.cpp"
#include "engine/memory.h"
#include "platform/draw_testing.h"
#include "support/reset.h"

namespace {

// Draws the test picture once on a palette display and once on a true-colour one, reads it back as
// RGB and compares single pixels with a table of probes. Both passes use the same table and exact
// equality, so a probe's colour has to come out unchanged on the palette display too. Text is
// checked by counting pixels of its colour inside a box, which doesn't tie the test to exact glyph
// shapes. Each pass resets the engine and platform before choosing the display kind, so the second
// starts without the first one's state.
struct Probe {
    int x, y;
    uint32_t rgb;
    const char* what;
};

}  // namespace

TEST(DrawPicture, ProbesOnBothDisplays) {
    // clang-format off
    const Probe probes[] = {
        {520, 440, 0xFF00FF, "filled triangle"},
        {600, 395, 0x3366FF, "pentagon"},
        {600, 350, 0xFFFFFF, "pentagon outline"},
        {258, 369, 0xFFFF00, "logo centre, ORed in"},
        {295, 369, 0xFF0000, "logo ring"},
        {212, 347, 0x003399, "stripe beside the logo, kept by the mask"},
        {413, 348, 0x00FFFF, "band inside the monochrome mask"},
        {367, 347, 0x000000, "band outside the monochrome mask"},
        {510, 322, 0x00FFFF, "full gauge box"},
        {500, 322, 0xFFFFFF, "its highlight"},
        {590, 322, 0x000000, "inside an empty gauge box"},
        {590, 315, 0x00FFFF, "its outline"},
        {550, 240, 0x00FF00, "the fan's apex"},
        {300, 465, 0x000000, "background"},
    };
    // clang-format on
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        const char* name = kind == plat::DisplayPalette ? "palette" : "truecolor";
        testing_support::resetEngine();
        testing_support::resetPlatform();
        plat::setDisplayKind(kind);
        plat::resetSystemPalette();
        pelikor::KvInit(0);
        ASSERT_NE(pelikor::KvCreateSurface(nullptr, pelikor::TestPictureWidth, pelikor::TestPictureHeight), nullptr);
        plat::Bitmap* picture = plat::createWindowPicture(pelikor::TestPictureWidth, pelikor::TestPictureHeight);
        pelikor::drawTestPicture(picture);
        // The cast comes first so that the product is computed as size_t; at() below indexes the
        // same row-by-row layout.
        std::vector<uint32_t> rgb(size_t(pelikor::TestPictureWidth) * pelikor::TestPictureHeight);
        plat::readPixelsRgb(picture, nullptr, rgb.data());
        auto at = [&](int x, int y) { return rgb[size_t(y) * pelikor::TestPictureWidth + size_t(x)]; };
        for (const Probe& p : probes)
            EXPECT_EQ(at(p.x, p.y), p.rgb) << name << ": " << p.what << " at " << p.x << ", " << p.y;

        // Text: ink in the boxes of the anchored texts, and the status
        // line's navy cell around its centre.
        auto count = [&](int x0, int y0, int x1, int y1, uint32_t v) {
            int n = 0;
            // x1 and y1 are excluded: the box 20, 20 to 110, 45 covers 90 by 25, or 2250 pixels,
            // of which more than 60 must be ink.
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) n += at(x, y) == v;
            return n;
        };
        EXPECT_GT(count(20, 20, 110, 45, 0xFFFFFF), 60) << name << ": lt anchor";
        EXPECT_GT(count(530, 20, 620, 45, 0xFFFFFF), 60) << name << ": rt anchor";
        EXPECT_GT(count(20, 95, 110, 120, 0xFFFFFF), 60) << name << ": lb anchor";
        EXPECT_GT(count(530, 95, 620, 120, 0xFFFFFF), 60) << name << ": rb anchor";
        // Rows 121 to 127: white here would mean the text hangs below its bottom anchor.
        EXPECT_EQ(count(20, 121, 110, 128, 0xFFFFFF), 0) << name << ": nothing below the lb box";
        // The box has 240 by 16, or 3840 pixels; the bound leaves room for the letters drawn over
        // the navy.
        EXPECT_GT(count(200, 130, 440, 146, 0x000080), 1500) << name << ": status line background";
        EXPECT_GT(count(10, 250, 450, 305, 0xFFFFFF), 2000) << name << ": the big serif line";
        // (0, 255, 128) is not in the halftone palette: its nearest entry.
        uint32_t italic = kind == plat::DisplayPalette ? 0x00FF99 : 0x00FF80;
        EXPECT_GT(count(10, 305, 390, 342, italic), 800) << name << ": italic";
        plat::deleteBitmap(picture);
    }
    testing_support::resetEngine();
    testing_support::resetPlatform();
}
