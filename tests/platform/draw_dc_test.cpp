// Drawing contexts: their defaults, selection, stock objects, device caps,
// palettes and the display's system palette.
#include "draw_support.h"
#include "platform/draw_testing.h"

using namespace draw_test;

// Code that draws without setting any state depends on these values. The 1 x 1 monochrome bitmap
// is what a memory DC holds until another is selected, and it decides the depth of compatible
// bitmaps made from it.
TEST(DrawDc, ANewMemoryDcHasTheClassicDefaults) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    EXPECT_EQ(plat::getTextColor(dc), plat::rgb(0, 0, 0));
    EXPECT_EQ(plat::getBkColor(dc), plat::rgb(255, 255, 255));
    EXPECT_EQ(plat::getBkMode(dc), plat::BkOpaque);
    EXPECT_EQ(plat::getStretchBltMode(dc), plat::StretchBlackOnWhite);
    const plat::BitmapDesc* first = plat::describeBitmap(plat::currentBitmap(dc));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 1);
    EXPECT_EQ(first->height, 1);
    EXPECT_EQ(first->bitsPerPixel, 1);
    // Selecting returns what was selected: the black pen, white brush and
    // default font.
    plat::Pen* pen = plat::createPen(plat::PenSolid, 0, plat::rgb(1, 2, 3));
    EXPECT_EQ(plat::selectPen(dc, pen), plat::stockPen(plat::StockBlackPen));
    // Selecting the stock pen both checks that the created pen was the current one and takes it
    // out of the DC, so it can be deleted below. The font goes the same way.
    EXPECT_EQ(plat::selectPen(dc, plat::stockPen(plat::StockNullPen)), pen);
    EXPECT_EQ(plat::selectBrush(dc, plat::stockBrush(plat::StockNullBrush)), plat::stockBrush(plat::StockWhiteBrush));
    plat::Font* font = plat::createFont(20, 0, false, "Times New Roman");
    EXPECT_EQ(plat::selectFont(dc, font), plat::stockFont(plat::StockDefaultFont));
    EXPECT_EQ(plat::selectFont(dc, plat::stockFont(plat::StockDefaultFont)), font);
    plat::deletePen(pen);
    plat::deleteFont(font);
    plat::deleteDc(dc);
}

TEST(DrawDc, StateSettersReturnThePreviousValue) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    EXPECT_EQ(plat::setTextColor(dc, plat::rgb(10, 20, 30)), plat::rgb(0, 0, 0));
    // The returned value comes from the call just above, so this line proves that the first one
    // was stored. The 0 is black, the same as rgb(0, 0, 0).
    EXPECT_EQ(plat::setTextColor(dc, 0), plat::rgb(10, 20, 30));
    EXPECT_EQ(plat::setBkColor(dc, 0), plat::rgb(255, 255, 255));
    EXPECT_EQ(plat::setBkMode(dc, plat::BkTransparent), plat::BkOpaque);
    EXPECT_EQ(plat::setStretchBltMode(dc, plat::StretchWhiteOnBlack), plat::StretchBlackOnWhite);
    EXPECT_EQ(plat::getStretchBltMode(dc), plat::StretchWhiteOnBlack);
    plat::deleteDc(dc);
}

// The depth of a compatible bitmap comes from the bitmap selected in the DC. A new memory DC
// therefore gives 1 bit even while the display has 8, and a caller who wants the display's depth
// has to pass the window's DC.
TEST(DrawDc, AMemoryDcWithItsFirstBitmapMakesMonochromeCompatibleBitmaps) {
    DisplayScope display(plat::DisplayPalette);
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    plat::Bitmap* b = plat::createCompatibleBitmap(dc, 16, 8);
    EXPECT_EQ(plat::describeBitmap(b)->bitsPerPixel, 1);
    plat::deleteBitmap(b);
    // The window's DC makes bitmaps of the display's depth.
    plat::Bitmap* picture = plat::createWindowPicture(32, 32);
    plat::Dc* window = plat::createWindowDc(picture);
    b = plat::createCompatibleBitmap(window, 16, 8);
    EXPECT_EQ(plat::describeBitmap(b)->bitsPerPixel, 8);
    plat::deleteBitmap(b);
    plat::deleteDc(window);
    plat::deleteBitmap(picture);
    plat::deleteDc(dc);
}

// Deleting a selected bitmap is put off until it leaves its DC. The live count shows the moment:
// it stays at before + 1 after deleteBitmap and falls back to before once another bitmap is
// selected.
TEST(DrawDc, ABitmapDeletedWhileSelectedGoesWhenSelectedOut) {
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    int before = plat::liveBitmapCount();  // the DC's own 1x1 bitmap counted
    void* bits = nullptr;
    plat::Bitmap* b = plat::createDibSection(dc, 8, -8, 32, nullptr, &bits);
    // The first bitmap has to be kept, since selecting it back is what releases b.
    plat::Bitmap* initial = plat::selectBitmap(dc, b);
    plat::deleteBitmap(b);
    EXPECT_EQ(plat::liveBitmapCount(), before + 1) << "still selected, still drawn into";
    // Writes to all 8 x 8 pixels after the delete, which works only while their memory is still
    // held.
    EXPECT_TRUE(plat::patBlt(dc, 0, 0, 8, 8, plat::RopBlackness));
    plat::selectBitmap(dc, initial);
    EXPECT_EQ(plat::liveBitmapCount(), before);
    plat::deleteDc(dc);
}

TEST(DrawDc, DeviceCapsReportTheDisplay) {
    struct Case {
        plat::DisplayKind kind;
        int rasterCaps, bits, paletteSize;
    };
    // clang-format off
    const Case cases[] = {
        {plat::DisplayPalette, plat::RasterCapsPalette, 8, 256},
        {plat::DisplayTrueColor, 0, 32, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        DisplayScope display(c.kind);
        plat::Bitmap* picture = plat::createWindowPicture(4, 4);
        plat::Dc* window = plat::createWindowDc(picture);
        // The memory DC holds its 1-bit first bitmap, yet the loop expects the display's figures
        // from it as well: the caps describe the device and not the selected bitmap.
        plat::Dc* memory = plat::createCompatibleDc(window);
        for (plat::Dc* dc : {window, memory}) {
            // Masking leaves the palette flag or 0, so other capability bits do not affect the
            // comparison.
            EXPECT_EQ(plat::getDeviceCaps(dc, plat::CapRasterCaps) & plat::RasterCapsPalette, c.rasterCaps);
            EXPECT_EQ(plat::getDeviceCaps(dc, plat::CapBitsPixel), c.bits);
            EXPECT_EQ(plat::getDeviceCaps(dc, plat::CapSizePalette), c.paletteSize);
        }
        EXPECT_EQ(plat::describeBitmap(picture)->bitsPerPixel, c.bits);
        plat::deleteDc(memory);
        plat::deleteDc(window);
        plat::deleteBitmap(picture);
    }
}

TEST(DrawDc, TheHalftonePaletteHoldsTheCubeWhereverTheCubeIndexSaysAndTheStaticColours) {
    // clang-format off
    static const uint8_t cubeIndex[216] = {
        0,   29,  30,  31,  32,  249, 33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,
        45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  250, 250, 57,  58,  59,  251,
        60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,
        78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  250, 90,  91,  92,  93,  94,
        95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 227,
        112, 113, 114, 115, 116, 117, 118, 119, 151, 120, 121, 122, 123, 124, 228, 125, 126, 229,
        133, 162, 135, 131, 132, 137, 166, 134, 140, 130, 136, 143, 138, 139, 174, 141, 142, 177,
        129, 144, 145, 146, 147, 148, 149, 150, 157, 152, 153, 154, 155, 156, 192, 158, 159, 160,
        161, 196, 163, 164, 165, 127, 199, 167, 168, 169, 170, 171, 172, 173, 207, 175, 176, 210,
        178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 224, 193, 194, 195,
        252, 252, 197, 198, 128, 253, 252, 200, 201, 202, 203, 204, 205, 206, 230, 208, 209, 231,
        211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 254, 223, 232, 225, 226, 255,
    };
    // clang-format on
    plat::Palette* p = plat::createHalftonePalette(nullptr);
    plat::PaletteEntry e[256];
    ASSERT_EQ(plat::getPaletteEntries(p, 0, 256, e), 256);
    for (int c = 0; c < 216; c++) {
        // The cell number is r + 6 * g + 36 * b with steps from 0 to 5. Cell 41 gives r = 5, g =
        // 0, b = 1, which is the colour (255, 0, 51) at 51 per step.
        int r = c % 6, g = c / 6 % 6, b = c / 36;
        const plat::PaletteEntry& at = e[cubeIndex[c]];
        bool own = at.red == 51 * r && at.green == 51 * g && at.blue == 51 * b;
        // A shared index holds the colour of one of its cells.
        bool sharer = false;
        // Only needed when the entry is not the cell's own colour. Cells 30, 31 and 66 all have
        // index 250, which holds (0, 255, 0), the colour of cell 30; cells 31 and 66 pass because
        // cell 30 accounts for it.
        for (int o = 0; o < 216 && !own; o++)
            if (cubeIndex[o] == cubeIndex[c] && at.red == 51 * (o % 6) && at.green == 51 * (o / 6 % 6) &&
                at.blue == 51 * (o / 36))
                sharer = true;
        EXPECT_TRUE(own || sharer) << "cell " << c << " index " << int(cubeIndex[c]);
    }
    // Settles which of the sharing cells owns the entry: pure green, and not one of its
    // neighbours.
    EXPECT_EQ(e[250].red, 0);
    EXPECT_EQ(e[250].green, 255);
    EXPECT_EQ(e[250].blue, 0);
    // The static colours keep their places.
    EXPECT_EQ(e[7].red, 192);
    EXPECT_EQ(e[248].red, 128);
    EXPECT_EQ(e[248].blue, 128);
    // Asks for 10 entries from 250 on, but only 250 to 255 exist, so 6 are copied. They overwrite
    // the start of e, so this comes after the checks that read it.
    EXPECT_EQ(plat::getPaletteEntries(p, 250, 10, e), 6) << "clipped to the palette";
    plat::deletePalette(p);
}

TEST(DrawDc, RealizingCountsTheSystemPaletteEntriesThatChanged) {
    DisplayScope display(plat::DisplayPalette);
    plat::Bitmap* picture = plat::createWindowPicture(4, 4);
    plat::Dc* window = plat::createWindowDc(picture);
    plat::Palette* halftone = plat::createHalftonePalette(window);
    plat::PaletteEntry entries[256];
    plat::getPaletteEntries(halftone, 0, 256, entries);

    plat::selectPalette(window, halftone, true);
    EXPECT_EQ(plat::realizePalette(window), 0) << "the system palette starts as the halftone palette";

    // The second palette is the halftone one with two entries changed, so a correct count has to
    // be 2 and not 256.
    entries[40] = {1, 2, 3, 0};
    entries[41] = {4, 5, 6, 0};
    plat::Palette* other = plat::createPalette(entries, 256);
    plat::selectPalette(window, other, false);
    EXPECT_EQ(plat::realizePalette(window), 2);
    uint32_t system[256];
    plat::systemPaletteRgb(system);
    EXPECT_EQ(system[40], 0x010203u);
    // Realizing the same palette again changes nothing, so the count is of differences from the
    // system palette and not of entries set.
    EXPECT_EQ(plat::realizePalette(window), 0);
    plat::selectPalette(window, halftone, true);
    // Going back to the halftone palette changes entries 40 and 41 once more.
    EXPECT_EQ(plat::realizePalette(window), 2);

    // Memory DCs do not touch the hardware palette.
    plat::Dc* memory = plat::createCompatibleDc(window);
    plat::selectPalette(memory, other, false);
    // The selected palette differs from the system palette in two entries at this point, so a
    // count of 0 shows that realizing was left undone and not that there was nothing to do.
    EXPECT_EQ(plat::realizePalette(memory), 0);
    plat::deleteDc(memory);
    plat::deleteDc(window);
    plat::deletePalette(other);
    plat::deletePalette(halftone);
    plat::deleteBitmap(picture);
}

TEST(DrawDc, TheWindowPictureKeepsItsContentsWhenResized) {
    for (plat::DisplayKind kind : {plat::DisplayPalette, plat::DisplayTrueColor}) {
        DisplayScope display(kind);
        plat::Bitmap* picture = plat::createWindowPicture(10, 10);
        plat::Dc* dc = plat::createWindowDc(picture);
        // Row 9 is cut off by the new height of 6, while (3, 4) lies inside both sizes and has to
        // survive.
        plat::setPixel(dc, 9, 9, plat::rgb(255, 0, 0));
        plat::setPixel(dc, 3, 4, plat::rgb(0, 255, 0));
        plat::deleteDc(dc);
        // The returned pointer replaces the old one, so the DC made from the old picture is
        // deleted first and a new one is made afterwards.
        picture = plat::resizeWindowPicture(picture, 20, 6);
        dc = plat::createWindowDc(picture);
        EXPECT_EQ(plat::describeBitmap(picture)->width, 20);
        EXPECT_EQ(plat::getPixel(dc, 3, 4), plat::rgb(0, 255, 0));
        // Column 15 lies beyond the old width of 10, and row 5 is the last of the new height.
        EXPECT_EQ(plat::getPixel(dc, 15, 5), plat::rgb(0, 0, 0)) << "new area starts black";
        plat::deleteDc(dc);
        plat::deleteBitmap(picture);
    }
}

TEST(DrawDc, TheSurfaceEntryPointIsFoundByItsClassicNames) {
    const plat::Module* gdi = plat::getModuleHandle("gdi32");
    ASSERT_NE(gdi, nullptr);
    // The lookup ignores letter case and accepts the name with its .DLL ending; both forms give
    // the same module.
    EXPECT_EQ(plat::getModuleHandle("GDI32.DLL"), gdi);
    EXPECT_EQ(plat::getModuleHandle("user32"), nullptr);
    EXPECT_EQ(plat::getCreateDibSection(gdi, "CreateDIBSection"), &plat::createDibSection);
    EXPECT_EQ(plat::getCreateDibSection(gdi, "CreateBitmap"), nullptr);
    // Makes the lookups fail on demand, so callers can be tested without the module or the
    // function. The setting stays until it is changed, so it is put back to none at the end;
    // otherwise later lookups would fail too.
    plat::setLookupFault(plat::LookupFaultNoModule);
    EXPECT_EQ(plat::getModuleHandle("gdi32"), nullptr);
    plat::setLookupFault(plat::LookupFaultNoEntry);
    // Uses the module pointer obtained before the faults were set, so it is the function lookup
    // that fails here.
    EXPECT_EQ(plat::getCreateDibSection(gdi, "CreateDIBSection"), nullptr);
    plat::setLookupFault(plat::LookupFaultNone);
}

TEST(DrawDc, SurfacesFollowTheStrideRuleAndRefuseAbsurdSizes) {
    struct Case {
        int width, bits, stride;
    };
    // Strides are rounded up to 4 bytes: 642 bytes become 644, 640 stay, and 33 pixels at 1 bit
    // need 5 bytes and get 8.
    const Case cases[] = {{642, 8, 644}, {640, 8, 640}, {1, 8, 4}, {33, 1, 8}, {3, 32, 12}};
    for (const Case& c : cases) {
        void* bits = nullptr;
        plat::Bitmap* b = plat::createDibSection(nullptr, c.width, 2, c.bits, nullptr, &bits);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(plat::describeBitmap(b)->stride, c.stride) << c.width << " x " << c.bits;
        EXPECT_FALSE(plat::describeBitmap(b)->topDown) << "positive height: bottom-up";
        EXPECT_EQ(bits, plat::describeBitmap(b)->pixels);
        plat::deleteBitmap(b);
    }
    // Starts as a non-null pointer, so the null found after the refusal must have been written by
    // the call.
    void* bits = &bits;
    EXPECT_EQ(plat::createDibSection(nullptr, 0, 10, 8, nullptr, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
    // This would take 100000 * 100000 * 4 = 40,000,000,000 bytes, more than 32 bits can count, so
    // a size worked out in 32 bits would wrap to a smaller one.
    EXPECT_EQ(plat::createDibSection(nullptr, 100000, 100000, 32, nullptr, &bits), nullptr);
    EXPECT_EQ(plat::createDibSection(nullptr, 10, 10, 24, nullptr, &bits), nullptr);
}
