// The rows the window's picture is shown from: a paint's whole copy to the
// window converts into them as it copies, and the present converts again
// only what was drawn since, or in other colours.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "draw_support.h"
#include "platform/draw_testing.h"

using namespace draw_test;

namespace {

// Memory rows `pitch` bytes apart, starting 4 bytes into a cache line as a
// texture's may, with bytes past each row that must stay as they are.
struct CountedRows final : plat::PictureRows {
    int pad = 12;
    int locks = 0;
    int width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> memory;
    uint8_t* start = nullptr;
    void* lockRows(int w, int h, int& p) override {
        locks++;
        if (w != width || h != height) {
            width = w;
            height = h;
            pitch = w * 4 + pad;
            memory.assign(size_t(pitch) * size_t(h) + 68, 0xA5);
            start = memory.data() + (68 - reinterpret_cast<uintptr_t>(memory.data()) % 64);
        }
        p = pitch;
        return start;
    }
    void unlockRows() override {}
    // Whether the rows hold `picture` as read back, and nothing past them.
    ::testing::AssertionResult show(const plat::Bitmap* picture) const {
        const plat::BitmapDesc* d = plat::describeBitmap(picture);
        if (d->width != width || d->height != height) return ::testing::AssertionFailure() << "size";
        std::vector<uint32_t> expected(size_t(width) * size_t(height));
        plat::readPixelsRgb(picture, nullptr, expected.data());
        for (int y = 0; y < height; y++) {
            const uint8_t* row = start + size_t(y) * size_t(pitch);
            for (int x = 0; x < width; x++) {
                uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                if (order == plat::RowsBgr) v = (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
                if (v != expected[size_t(y) * size_t(width) + size_t(x)])
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y;
            }
            if (!std::all_of(row + 4 * width, row + 4 * width + pad, [](uint8_t b) { return b == 0xA5; }))
                return ::testing::AssertionFailure() << "past row " << y;
        }
        return ::testing::AssertionSuccess();
    }
};

// The window's picture with its DC, shown from `rows` while it lives.
struct ShownWindow {
    plat::Bitmap* picture;
    plat::Dc* dc;
    ShownWindow(int width, int height, CountedRows& rows)
        : picture(plat::createWindowPicture(width, height)), dc(plat::createWindowDc(picture)) {
        plat::showWindowPictureIn(&rows);
    }
    ~ShownWindow() {
        plat::showWindowPictureIn(nullptr);
        plat::deleteDc(dc);
        plat::deleteBitmap(picture);
    }
    const uint8_t* row(int y) const {
        const plat::BitmapDesc* d = plat::describeBitmap(picture);
        return d->pixels + size_t(y) * size_t(d->stride);
    }
};

void scribble(Surface& s, uint32_t seed) {
    for (int y = 0; y < s.desc().height; y++)
        for (int x = 0; x < s.desc().width; x++) {
            seed = seed * 1103515245u + 12345u;
            s.set(x, y, seed >> 24);
        }
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// At every width of conversion the processor has, rows on and off the cache
// lines, small and large enough to be written past the cache, either order.
TEST(ShownRows, AWholeCopyToTheWindowIsConvertedAsItCopies) {
    DisplayScope display(plat::DisplayPalette);
    struct Case {
        int width, height, pad;
    };
    // Without padding the rows are one run, written as such when streamed
    // (the texture's own rows are so), across the surface's padded rows too.
    const Case cases[] = {{1, 1, 0},       {7, 3, 0},       {63, 2, 0},     {64, 3, 12},    {65, 2, 0},    {200, 5, 12},
                          {1630, 420, 12}, {1920, 300, 12}, {1630, 420, 0}, {1920, 300, 0}, {3261, 200, 0}};
    for (plat::RowOrder order : {plat::RowsRgb, plat::RowsBgr})
        for (int wide = 0; wide <= 2; wide++)
            for (const Case& c : cases) {
                plat::limitPictureRows(wide);
                CountedRows rows;
                rows.order = order;
                rows.pad = c.pad;
                ShownWindow window(c.width, c.height, rows);
                Surface frame(c.width, c.height, 8);  // the halftone table: the window's colours
                scribble(frame, uint32_t(c.width * 31 + c.height));
                plat::bitBlt(window.dc, 0, 0, c.width, c.height, frame.dc, 0, 0, plat::RopSrcCopy);
                EXPECT_EQ(rows.locks, 1) << c.width << " x " << c.height;
                EXPECT_TRUE(rows.show(window.picture)) << c.width << " x " << c.height << ", width " << wide;
                for (int y = 0; y < c.height; y++)
                    ASSERT_EQ(std::memcmp(window.row(y), frame.row(y), size_t(c.width)), 0) << "row " << y;
                // Nothing drawn since: the present has nothing to convert.
                EXPECT_TRUE(plat::updatePictureRows(window.picture, rows));
                EXPECT_EQ(rows.locks, 1);
            }
    plat::limitPictureRows(2);
}

// The picture is still written by the copy: once the next frame's engine
// has drawn half of its surface, a screenshot shows the frame painted,
// and so do the rows.
TEST(ShownRows, AScreenshotAfterThePaintShowsThePaintedFrameNotTheNextHalfDrawn) {
    DisplayScope display(plat::DisplayPalette);
    CountedRows rows;
    ShownWindow window(97, 40, rows);
    Surface frame(97, 40, 8);
    scribble(frame, 7);
    plat::Bitmap* painted = plat::createWindowPicture(97, 40);
    plat::Dc* paintedDc = plat::createWindowDc(painted);
    plat::showWindowPictureIn(nullptr);
    plat::bitBlt(paintedDc, 0, 0, 97, 40, frame.dc, 0, 0, plat::RopSrcCopy);
    plat::showWindowPictureIn(&rows);
    plat::bitBlt(window.dc, 0, 0, 97, 40, frame.dc, 0, 0, plat::RopSrcCopy);
    // The next frame, half drawn through the surface's own memory.
    for (int y = 0; y < 20; y++) std::memset(frame.row(y), 215, 97);
    std::string shot = ::testing::TempDir() + "shown-rows-shot.png", expected = ::testing::TempDir() + "painted.png";
    ASSERT_TRUE(plat::writePng(window.picture, nullptr, shot.c_str()));
    ASSERT_TRUE(plat::writePng(painted, nullptr, expected.c_str()));
    EXPECT_EQ(fileBytes(shot), fileBytes(expected));
    EXPECT_TRUE(plat::updatePictureRows(window.picture, rows));
    EXPECT_EQ(rows.locks, 1);
    EXPECT_TRUE(rows.show(painted));
    std::remove(shot.c_str());
    std::remove(expected.c_str());
    plat::deleteDc(paintedDc);
    plat::deleteBitmap(painted);
}

// Drawn into after the copy, in other colours, or only partly copied: the
// present converts the picture as it is.
TEST(ShownRows, WhatTheCopyDidNotShowIsConvertedByThePresent) {
    DisplayScope display(plat::DisplayPalette);
    struct Case {
        const char* what;
        void (*after)(plat::Dc* window, Surface& frame);
        int copies;  // conversions by the copy and the present
    };
    const Case cases[] = {
        {"text drawn over", [](plat::Dc* w, Surface&) { plat::textOut(w, 2, 2, "PAUSE", -1); }, 2},
        {"a fill", [](plat::Dc* w, Surface&) { plat::patBlt(w, 0, 0, 5, 5, plat::RopWhiteness); }, 2},
        {"a pixel", [](plat::Dc* w, Surface&) { plat::setPixel(w, 3, 3, plat::rgb(255, 0, 0)); }, 2},
        {"a line",
         [](plat::Dc* w, Surface&) {
             plat::Pen* pen = plat::createPen(plat::PenSolid, 1, plat::rgb(255, 255, 255));
             plat::Pen* old = plat::selectPen(w, pen);
             plat::moveTo(w, 0, 0, nullptr);
             plat::lineTo(w, 30, 10);
             plat::selectPen(w, old);
             plat::deletePen(pen);
         },
         2},
        {"a partial copy", [](plat::Dc* w, Surface& f) { plat::bitBlt(w, 1, 0, 10, 10, f.dc, 0, 0, plat::RopSrcCopy); },
         2},
        {"another palette realized",
         [](plat::Dc* w, Surface&) {
             plat::PaletteEntry entries[256];
             for (int i = 0; i < 256; i++) entries[i] = {uint8_t(255 - i), uint8_t(i), uint8_t(i / 2), 0};
             plat::Palette* p = plat::createPalette(entries, 256);
             plat::Palette* old = plat::selectPalette(w, p, false);
             plat::realizePalette(w);
             plat::selectPalette(w, old, false);
             plat::deletePalette(p);
         },
         2},
        {"the next frame's engine writes", [](plat::Dc*, Surface& f) { std::memset(f.row(0), 9, 40); }, 1},
    };
    for (const Case& c : cases) {
        CountedRows rows;
        ShownWindow window(40, 30, rows);
        Surface frame(40, 30, 8);
        scribble(frame, 3);
        plat::bitBlt(window.dc, 0, 0, 40, 30, frame.dc, 0, 0, plat::RopSrcCopy);
        c.after(window.dc, frame);
        EXPECT_TRUE(plat::updatePictureRows(window.picture, rows)) << c.what;
        EXPECT_EQ(rows.locks, c.copies) << c.what;
        EXPECT_TRUE(rows.show(window.picture)) << c.what;
        plat::resetSystemPalette();
    }
    // A source in colours of its own goes through the palette, not as it
    // is: the present converts what it became.
    plat::RgbQuad own[256];
    for (int i = 0; i < 256; i++) own[i] = {uint8_t(i), 0, uint8_t(255 - i), 0};
    CountedRows rows;
    ShownWindow window(20, 10, rows);
    Surface other(20, 10, 8, own);
    scribble(other, 5);
    plat::bitBlt(window.dc, 0, 0, 20, 10, other.dc, 0, 0, plat::RopSrcCopy);
    EXPECT_EQ(rows.locks, 0);
    EXPECT_TRUE(plat::updatePictureRows(window.picture, rows));
    EXPECT_TRUE(rows.show(window.picture));
    // A new picture of the same size is converted afresh.
    plat::Bitmap* resized = plat::resizeWindowPicture(plat::createWindowPicture(20, 10), 20, 10);
    EXPECT_TRUE(plat::updatePictureRows(resized, rows));
    EXPECT_EQ(rows.locks, 2);
    EXPECT_TRUE(rows.show(resized));
    plat::deleteBitmap(resized);
}
