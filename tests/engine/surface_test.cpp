// The engine's surface, palette and start-up.
#include <cmath>
#include <cstring>

#include "engine/internal/recording.h"
#include "engine/models.h"
#include "engine/parameters.h"
#include "platform/draw_testing.h"
#include "surface_support.h"

using namespace pelikor;
using namespace pelikor::engine_state;
using engine_test::CleanEngine;

using Vs = std::vector<std::string>;

namespace {

// A failing surface maker for the two creation messages.
plat::Bitmap* noSection(plat::Dc*, int, int, int, const plat::RgbQuad*, void** bits) {
    *bits = nullptr;
    return nullptr;
}
// Makes a real section but hides its pixel address, so the engine has to check bits as well as the
// returned bitmap.
plat::Bitmap* sectionWithoutPixels(plat::Dc* dc, int w, int h, int bpp, const plat::RgbQuad* c, void** bits) {
    plat::Bitmap* b = plat::createDibSection(dc, w, h, bpp, c, bits);
    *bits = nullptr;
    return b;
}

}  // namespace

// The cases fit a cube of six levels per channel, found by dividing by 51 and dropping the rest:
// 50 gives level 0 and the index of black, 51 gives level 1, and 254 gives only 4, so it misses
// white.
TEST(ColorToIndex, FollowsTheHalftoneCube) {
    struct Case {
        plat::ColorRef colour;
        int index;
    };
    // clang-format off
    const Case cases[] = {
        {plat::rgb(255, 255, 255), 255}, {plat::rgb(0, 0, 0), 0},      {plat::rgb(254, 254, 254), 188},
        {plat::rgb(255, 0, 0), 249},     {plat::rgb(0, 255, 0), 250},  {plat::rgb(0, 0, 255), 252},
        {plat::rgb(50, 50, 50), 0},      {plat::rgb(51, 0, 0), 29},    {plat::rgb(0, 255, 255), 254},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(KvColorToIndex(c.colour), c.index) << std::hex << c.colour;
    // Every cube colour lands on a palette entry of that very colour, or of
    // a cell sharing its index.
    plat::Palette* p = plat::createHalftonePalette(nullptr);
    plat::PaletteEntry e[256];
    plat::getPaletteEntries(p, 0, 256, e);
    for (int cube = 0; cube < 216; cube++) {
        // Splits the number into three base-6 digits, red lowest: 43 = 1 + 6 * 1 + 36 * 1 is level
        // 1 in each channel, or rgb(51, 51, 51).
        int r = cube % 6, g = cube / 6 % 6, b = cube / 36;
        int index = KvColorToIndex(plat::rgb(51 * r, 51 * g, 51 * b));
        EXPECT_EQ(index, HalftoneIndex[cube]);
        // Differences in levels, squared and summed: the limit of 1 lets a single channel be off
        // by one level, while two such channels give 2 and fail.
        int dr = e[index].red / 51 - r, dg = e[index].green / 51 - g, db = e[index].blue / 51 - b;
        EXPECT_LE(dr * dr + dg * dg + db * db, 1) << "cube " << cube;
    }
    plat::deletePalette(p);
}

TEST_F(CleanEngine, InitStartsOnceAndKeepsTheFirstWarningsSetting) {
    EXPECT_EQ(KvInit(1), 1);
    // A repeated start returns 0 and changes nothing, so a 0 does not by itself mean that no
    // engine is running.
    EXPECT_EQ(KvInit(0), 0);
    EXPECT_EQ(parameters.showWarnings, 1);
    EXPECT_EQ(allocationsLive(), 9) << "the engine's buffers";
    EXPECT_EQ(buffers.sineTable[0], 0.0f);
    // The tables hold a full turn in 4096 steps: 1024 is a quarter, 2048 a half and 512 an eighth,
    // or pi / 4. The quarter and the half must be exact.
    EXPECT_EQ(buffers.sineTable[1024], 1.0f);
    EXPECT_EQ(buffers.cosineTable[2048], -1.0f);
    EXPECT_FLOAT_EQ(buffers.sineTable[512], float(std::sin(std::acos(-1.0) / 4)));
    const uint8_t* list = reinterpret_cast<const uint8_t*>(buffers.polygonList);
    size_t nonZero = 0;
    // Counts nonzero bytes over the whole list, so padding and unused entries must be zero too.
    for (size_t i = 0; i < sizeof(ScreenPolygon) * PolygonListSize; i++) nonZero += list[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    Vec3 light;
    KvGetLight(&light, nullptr);
    EXPECT_NEAR(light.x * light.x + light.y * light.y + light.z * light.z, 1.0f, 1e-6f);
    EXPECT_GT(light.x, 0.0f);
    EXPECT_LT(light.z, 0.0f);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(CleanEngine, MissingGraphicsEntryPointsAreReportedWhateverTheWarnings) {
    struct Case {
        plat::LookupFault fault;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        {plat::LookupFaultNoModule, "GDI32.DLLが見つかりません。"},
        {plat::LookupFaultNoEntry, "CreateDIBSection()が見つかりません"},
    };
    // clang-format on
    for (const Case& c : cases) {
        engine_test::resetLayers();
        plat::headless::configure({});
        plat::setLookupFault(c.fault);
        EXPECT_EQ(KvInit(0), 0);
        EXPECT_EQ(boxTexts(), Vs{c.message});
        // The engine fails safely from then on.
        EXPECT_EQ(KvCreateSurface(nullptr, 640, 480), nullptr);
        EXPECT_EQ(boxTexts().size(), 1u);
    }
}

TEST_F(CleanEngine, AMissingAllocationTableIsReportedOnlyWithWarnings) {
    // The argument is the number of allocations that still succeed, so 0 makes the very first one
    // fail.
    failHeapAfter(0);
    EXPECT_EQ(KvInit(0), 0);
    EXPECT_TRUE(boxTexts().empty());
    // The same blank state and the same fault again, so the argument of KvInit is the only
    // difference between the two starts.
    engine_test::resetLayers();
    failHeapAfter(0);
    EXPECT_EQ(KvInit(1), 0);
    EXPECT_EQ(boxTexts(), Vs{"メモリが足りません。"});
    EXPECT_EQ(KvCreateSurface(nullptr, 640, 480), nullptr);
}

TEST_F(CleanEngine, AMissingBufferStopsTheStart) {
    failHeapAfter(3);  // the table, sine and cosine tables; then the polygon list fails
    EXPECT_EQ(KvInit(1), 0);
    EXPECT_EQ(boxTexts(), Vs{"メモリが足りません。"});
    // A start that stops halfway must leave engineReady at 0; KvCreateSurface then returns null
    // instead of working with missing buffers.
    EXPECT_EQ(surface.engineReady, 0);
    EXPECT_EQ(KvCreateSurface(nullptr, 640, 480), nullptr);
}

TEST_F(CleanEngine, TheFirstSurfaceOnAPaletteDisplay) {
    KvInit(1);
    plat::Dc* dc = KvCreateSurface(nullptr, 640, 480);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(surface.usePalette, 1);
    const BitmapInfoHeader& h = surface.surfaceInfo.bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 640);
    // A negative height means a top-down DIB, with the first row in memory at the top of the
    // picture. It agrees with the check of topDown below.
    EXPECT_EQ(h.biHeight, -480);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, 0u);
    plat::PaletteEntry e[256];
    plat::getPaletteEntries(surface.palette, 0, 256, e);
    for (int i = 0; i < 256; i++) {
        // Windows keeps red and blue in opposite order in palette entries and in DIB colours, so
        // comparing them by name would show up a plain byte copy.
        EXPECT_EQ(surface.surfaceInfo.bmiColors[i].red, e[i].red);
        EXPECT_EQ(surface.surfaceInfo.bmiColors[i].blue, e[i].blue);
        EXPECT_EQ(surface.surfaceInfo.bmiColors[i].reserved, e[i].flags);
    }
    plat::Dc* got = nullptr;
    void* bits = nullptr;
    plat::Bitmap* bitmap = nullptr;
    plat::Palette* pal = nullptr;
    KvGetSurface(&got, &bits, &bitmap, &pal);
    EXPECT_EQ(got, dc);
    EXPECT_EQ(bitmap, plat::currentBitmap(dc));
    EXPECT_EQ(bits, plat::describeBitmap(bitmap)->pixels);
    EXPECT_EQ(pal, surface.palette);
    EXPECT_TRUE(plat::describeBitmap(bitmap)->topDown);
    // A new memory DC holds a monochrome bitmap, so 1 bit per pixel tells the kept pointer apart
    // from the 8-bit section. GDI does not delete a bitmap while it is selected, so this one is
    // needed to take the section's place.
    EXPECT_EQ(plat::describeBitmap(surface.initialBitmap)->bitsPerPixel, 1) << "the memory DC's first bitmap";
    KvGetSurface(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(CleanEngine, AResizeKeepsTheContextAndPaletteAndFreesTheOldSection) {
    KvInit(1);
    plat::Dc* dc = KvCreateSurface(nullptr, 640, 480);
    plat::Palette* firstPalette = surface.palette;
    void* firstPixels = surface.pixels;
    // Counted while one section is live, so replacing it must leave the number unchanged; one more
    // would mean the old section leaked.
    int bitmaps = plat::liveBitmapCount();
    EXPECT_EQ(KvCreateSurface(nullptr, 800, 600), dc);
    EXPECT_EQ(surface.palette, firstPalette);
    EXPECT_NE(surface.pixels, firstPixels);
    EXPECT_EQ(surface.stride(), 800);
    EXPECT_EQ(plat::liveBitmapCount(), bitmaps) << "the previous section is gone";
    plat::Bitmap* bitmap = nullptr;
    KvGetSurface(nullptr, nullptr, &bitmap, nullptr);
    EXPECT_EQ(plat::describeBitmap(bitmap)->width, 800);
    EXPECT_EQ(plat::currentBitmap(dc), bitmap);
    KvCreateSurface(nullptr, 642, 400);
    // Rows of a DIB are padded to a multiple of 4 bytes: at 8 bits per pixel 642 becomes 644,
    // while 800 already fits.
    EXPECT_EQ(surface.stride(), 644);
    EXPECT_EQ(plat::describeBitmap(surface.surfaceBitmap)->stride, 644);
}

TEST_F(CleanEngine, TrueColourAndPalettelessEightBitDisplaysUseNoPalette) {
    struct Case {
        bool truecolour;
        int rasterCaps, bits;
    };
    // The second display has 8 bits per pixel but raster capabilities of 0, so without the palette
    // flag. Depth alone must not make the engine use a palette.
    const Case cases[] = {{true, 0, 32}, {false, 0, 8}};
    for (const Case& c : cases) {
        engine_test::resetLayers();
        useDisplay(c.truecolour ? plat::DisplayTrueColor : plat::DisplayPalette);
        if (!c.truecolour) plat::overrideDisplayCaps(c.rasterCaps, c.bits);
        KvInit(1);
        ASSERT_NE(KvCreateSurface(nullptr, 320, 200), nullptr);
        EXPECT_EQ(surface.usePalette, 0);
        EXPECT_EQ(surface.surfaceInfo.bmiHeader.biBitCount, c.bits);
        EXPECT_EQ(surface.palette, nullptr);
        bool zero = true;
        for (const auto& q : surface.surfaceInfo.bmiColors) zero = zero && !q.red && !q.green && !q.blue && !q.reserved;
        EXPECT_TRUE(zero);
        plat::Bitmap* picture = plat::createWindowPicture(4, 4);
        plat::Dc* window = plat::createWindowDc(picture);
        EXPECT_EQ(KvRealizePalette(window), 0);
        plat::deleteDc(window);
        plat::deleteBitmap(picture);
    }
}

TEST_F(CleanEngine, RealizingThePaletteOnAPaletteDisplay) {
    KvInit(1);
    KvCreateSurface(nullptr, 64, 64);
    plat::Bitmap* picture = plat::createWindowPicture(64, 64);
    plat::Dc* window = plat::createWindowDc(picture);
    EXPECT_EQ(KvRealizePalette(window), 0) << "the system palette starts as the halftone palette";
    // The entries are zero, so this is 256 times black in spite of the name, and realizing it
    // replaces more than 200 of the halftone colours.
    plat::PaletteEntry grey[256] = {};
    plat::Palette* other = plat::createPalette(grey, 256);
    plat::selectPalette(window, other, false);
    int changed = plat::realizePalette(window);
    EXPECT_GT(changed, 200);
    // The return value counts changed entries, so an equal count means that as many entries went
    // back as were replaced.
    EXPECT_EQ(KvRealizePalette(window), changed) << "the engine's palette comes back";
    plat::deleteDc(window);
    plat::deletePalette(other);
    plat::deleteBitmap(picture);
}

TEST_F(CleanEngine, SurfaceCreationFailuresAreReportedWhenWarningsAreOn) {
    struct Case {
        plat::CreateDibSectionProc maker;
        int warnings;
        Vs boxes;
    };
    // clang-format off
    const Case cases[] = {
        {noSection, 1, {"CreateDIBSection()でビットマップが生成できませんでした。"}},
        {sectionWithoutPixels, 1, {"CreateDIBSection()でビットマップのアドレスが取得できませんでした。"}},
        {noSection, 0, {}},
        {sectionWithoutPixels, 0, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        engine_test::resetLayers();
        plat::headless::configure({});
        KvInit(c.warnings);
        // Replaced after KvInit, which looks up the real function, and before the first surface
        // needs it.
        surface.createDibSection = c.maker;
        EXPECT_EQ(KvCreateSurface(nullptr, 640, 480), nullptr);
        EXPECT_EQ(boxTexts(), c.boxes);
    }
}

TEST_F(CleanEngine, AnAbsurdSizeFailsAndTheNextResizeRecovers) {
    KvInit(1);
    ASSERT_NE(KvCreateSurface(nullptr, 640, 480), nullptr);
    // Counted with one section live. The failed call leaves that section selected in the DC, so
    // the next good call has to free it to end at the same count.
    int bitmaps = plat::liveBitmapCount();
    EXPECT_EQ(KvCreateSurface(nullptr, 0, 480), nullptr);
    EXPECT_EQ(boxTexts(), Vs{"CreateDIBSection()でビットマップが生成できませんでした。"});
    plat::Dc* dc = KvCreateSurface(nullptr, 320, 240);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(plat::liveBitmapCount(), bitmaps) << "the section left selected by the failure went with the next";
}

TEST_F(CleanEngine, TermReleasesEverythingAndReportsNoLeaks) {
    // The stock 1x1 bitmap of memory DCs lives from the first DC on.
    plat::deleteDc(plat::createCompatibleDc(nullptr));
    int bitmaps = plat::liveBitmapCount();
    KvInit(1);
    KvCreateSurface(nullptr, 640, 480);
    KvCreateSurface(nullptr, 700, 500);
    KvTerm();
    EXPECT_EQ(surface.initialised, 0);
    EXPECT_EQ(allocationsLive(), 0);
    EXPECT_EQ(buffers.sineTable, nullptr);
    EXPECT_EQ(surface.surfaceDC, nullptr);
    EXPECT_EQ(surface.palette, nullptr);
    EXPECT_EQ(plat::liveBitmapCount(), bitmaps);
    EXPECT_TRUE(boxTexts().empty());
    std::FILE* f = std::fopen("kvdebug.txt", "rb");
    ASSERT_NE(f, nullptr);
    char text[256] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    // The heading, about pointers not released with KvFree(), stands alone; a leaked pointer
    // listed after it would break the comparison.
    EXPECT_EQ(std::string(text, n), "KvFree()していないポインタ\n");
    KvTerm();  // not initialised: nothing
    EXPECT_TRUE(boxTexts().empty());
    // A fresh start after the end works.
    EXPECT_EQ(KvInit(1), 1);
    EXPECT_NE(KvCreateSurface(nullptr, 64, 64), nullptr);
}

TEST_F(CleanEngine, TermClosesTheRecording) {
    KvInit(1);
    // The test opens the file but KvTerm closes it, so the test must not close it again. The
    // single byte may sit in the stdio buffer until then.
    recording.recordFile = std::fopen("KORVAL.3DA", "wb");
    ASSERT_NE(recording.recordFile, nullptr);
    std::fputs("x", recording.recordFile);
    KvTerm();
    EXPECT_EQ(recording.recordFile, nullptr);
    std::FILE* f = std::fopen("KORVAL.3DA", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'x') << "flushed by the close";
    std::fclose(f);
}

TEST_F(CleanEngine, ParametersAndTheirRules) {
    KvSetFocalLength(320.0f);
    // Zero and negative values are ignored, and the last valid one, 320, stays.
    KvSetFocalLength(0.0f);
    KvSetFocalLength(-5.0f);
    EXPECT_EQ(KvGetFocalLength(), 320.0f);
    KvSetNearClip(10.0f);
    KvSetNearClip(0.0f);
    EXPECT_EQ(KvGetNearClip(), 10.0f);
    KvSetRenderStyle(7);
    EXPECT_EQ(KvGetRenderStyle(), 7) << "no check";
    KvSetScreenOffset(3.5f, -2.0f);
    float dx = 0, dy = 0;
    KvGetScreenOffset(&dx, &dy);
    EXPECT_EQ(dx, 3.5f);
    EXPECT_EQ(dy, -2.0f);
    Vec3 zero = {0, 0, 0}, up = {0, 0, 2};
    // (0, 0, 2) is stored at length 1. The two calls after it change nothing: a zero or null
    // vector leaves the direction alone, and 1.5 and -0.1 lie outside the accepted 0 to 1.
    KvSetLight(&up, 0.5f);
    KvSetLight(&zero, 1.5f);
    KvSetLight(nullptr, -0.1f);
    Vec3 light;
    float amb = 0;
    KvGetLight(&light, &amb);
    EXPECT_EQ(light.z, 1.0f);
    EXPECT_EQ(amb, 0.5f);
    KvGetLight(nullptr, nullptr);
    // Back to the start values for the tests that follow.
    KvSetFocalLength(300.0f);
    KvSetNearClip(30.0f);
    KvSetRenderStyle(3);
    KvSetScreenOffset(0, 0);
    Vec3 start = {220, 50, -255};
    KvSetLight(&start, 0.4f);
}
