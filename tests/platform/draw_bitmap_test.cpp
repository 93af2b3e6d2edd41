// BMP reading, RGB read-back and PNG output.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "draw_support.h"
#include "platform/draw_testing.h"

using namespace draw_test;

namespace {

// Overwrites two bytes in place, low byte first, as BMP fields are stored. Nothing checks the
// offset, so the vector must already reach at + 1; makeBmp sizes it before the first call.
void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
}
// Low byte first again: 0x00FF0000 is stored as 00 00 FF 00, so a colour written as 0xRRGGBB lands
// in the blue, green, red, reserved order of a BMP colour table.
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; i++) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

// A bottom-up BMP of the given depth, its rows given top first.
std::vector<uint8_t> makeBmp(int width, int height, int bits, const std::vector<uint32_t>& colours,
                             const std::vector<std::vector<uint8_t>>& rowsTopFirst) {
    // Rows are padded to whole 32-bit words: 3 pixels at 8 bits give (24 + 31) / 32 = 1 word, so 4
    // bytes, and 10 pixels at 1 bit also give 4.
    int stride = ((width * bits + 31) / 32) * 4;
    size_t table = colours.size() * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. The zero fill matters:
    // it leaves the compression field at 0 and supplies the padding after each row.
    std::vector<uint8_t> v(54 + table + size_t(stride) * size_t(height), 0);
    v[0] = 'B';
    v[1] = 'M';
    put32(v, 2, uint32_t(v.size()));
    put32(v, 10, uint32_t(54 + table));
    put32(v, 14, 40);
    put32(v, 18, uint32_t(width));
    put32(v, 22, uint32_t(height));
    put16(v, 26, 1);
    put16(v, 28, uint32_t(bits));
    // The number of table entries present, which lets an 8-bit file carry fewer than 256 colours;
    // with 4 of them the pixels begin at 54 + 16 = 70.
    put32(v, 46, uint32_t(colours.size()));
    for (size_t i = 0; i < colours.size(); i++) put32(v, 54 + 4 * i, colours[i]);
    for (int y = 0; y < height; y++) {
        // A positive height means the bottom row is stored first, so with height 2 the file's row
        // 0 is rowsTopFirst[1]. A row may be shorter than the stride but must not be longer, or it
        // would spill into the next one.
        const auto& row = rowsTopFirst[size_t(height - 1 - y)];
        std::copy(row.begin(), row.end(), v.begin() + long(54 + table + size_t(y) * size_t(stride)));
    }
    return v;
}

}  // namespace

TEST(DrawBitmap, EightAndOneBitBmpsKeepTheirOwnColours) {
    auto eight = makeBmp(3, 2, 8, {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF}, {{1, 2, 3}, {0, 0, 1}});
    plat::Bitmap* b = plat::loadBitmapFromMemory(eight.data(), eight.size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(plat::describeBitmap(b)->bitsPerPixel, 8);
    uint32_t out[6];
    plat::readPixelsRgb(b, nullptr, out);
    EXPECT_EQ(out[0], 0xFF0000u) << "top row first";
    EXPECT_EQ(out[1], 0x00FF00u);
    EXPECT_EQ(out[2], 0xFFFFFFu);
    // The read-back is packed row after row, so index 5 is the last pixel of the second row, whose
    // table index 1 is red.
    EXPECT_EQ(out[5], 0xFF0000u);
    plat::deleteBitmap(b);

    // The high bit is the leftmost pixel: 0xA0 is 10100000 and sets pixels 0 and 2, while 0x40 is
    // 01000000 and sets the second pixel of the second byte, pixel 9.
    auto one = makeBmp(10, 1, 1, {0x000000, 0xFFFFFF}, {{0xA0, 0x40}});
    b = plat::loadBitmapFromMemory(one.data(), one.size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(plat::describeBitmap(b)->bitsPerPixel, 1);
    uint32_t mono[10];
    plat::readPixelsRgb(b, nullptr, mono);
    EXPECT_EQ(mono[0], 0xFFFFFFu);
    EXPECT_EQ(mono[1], 0u);
    EXPECT_EQ(mono[2], 0xFFFFFFu);
    EXPECT_EQ(mono[9], 0xFFFFFFu);
    plat::deleteBitmap(b);
}

TEST(DrawBitmap, DamagedBmpsAreRefused) {
    // With two colours and four unpadded rows of 4 bytes this file is 54 + 8 + 16 = 78 bytes, the
    // size that the offset and length cases below are measured against.
    auto good = makeBmp(4, 4, 8, {0, 0xFFFFFF}, {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}});
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        // True writes the value as four bytes, false as two. In the signature case the two-byte
        // write replaces both letters, with 'X' and 0.
        bool wide;
    };
    // clang-format off
    const Case cases[] = {
        {"signature", 0, 'X', false},
        {"pixel offset past the end", 10, 100000, true},
        {"enormous width", 18, 0x7FFFFFFF, true},
        {"zero height", 22, 0, true},
        {"compressed", 30, 1, true},
        {"odd depth", 28, 7, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new copy for each case keeps the damage from piling up, so a refusal is due to this
        // case's field alone.
        auto bad = good;
        if (c.wide)
            put32(bad, c.at, c.value);
        else
            put16(bad, c.at, c.value);
        EXPECT_EQ(plat::loadBitmapFromMemory(bad.data(), bad.size()), nullptr) << c.what;
    }
    // The buffer is intact and only the stated size is one less, 77, which leaves out the last
    // pixel of the last stored row.
    EXPECT_EQ(plat::loadBitmapFromMemory(good.data(), good.size() - 1), nullptr) << "cut short";
    EXPECT_EQ(plat::loadBitmap("NoSuchBitmap"), nullptr);
}

TEST(DrawBitmap, ALoadedBmpBlitsOntoThePaletteSurfaceByNearestColour) {
    auto bmp = makeBmp(2, 1, 8, {0x000000, 0xF00000, 0x00FFFF}, {{1, 2}});
    plat::Bitmap* b = plat::loadBitmapFromMemory(bmp.data(), bmp.size());
    plat::Dc* dc = plat::createCompatibleDc(nullptr);
    // The DC's first bitmap is kept so that it can be selected back before the clean-up; b is then
    // no longer in use by the DC when it is deleted.
    plat::Bitmap* initial = plat::selectBitmap(dc, b);
    Surface surface(2, 1, 8);
    plat::bitBlt(surface.dc, 0, 0, 2, 1, dc, 0, 0, plat::RopSrcCopy);
    EXPECT_EQ(surface.value(0, 0), 249u) << "(240, 0, 0) is nearest to red";
    EXPECT_EQ(surface.value(1, 0), 254u) << "cyan";
    plat::selectBitmap(dc, initial);
    plat::deleteDc(dc);
    plat::deleteBitmap(b);
}

TEST(DrawBitmap, PngOutputOfAnySurface) {
    std::string dir = std::string(PELIKOR_BINARY_DIR) + "/test-output";
    // A picture left by an earlier run would let the checks below pass even if nothing was written
    // now.
    std::remove((dir + "/draw-bitmap.png").c_str());
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code is tested and not the return value, because create_directories also returns
    // false when the folder already exists.
    ASSERT_FALSE(ec) << dir;
    Surface s(5, 3, 8);
    s.fill(249);
    std::string path = dir + "/draw-bitmap.png";
    ASSERT_TRUE(plat::writePng(s.bitmap, nullptr, path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_FALSE(plat::writePng(s.bitmap, nullptr, "/nonexistent-folder/x.png"));
#ifndef _WIN32  // links at a file's name are POSIX's
    // Never through a link at the name.
    std::string link = dir + "/draw-bitmap-link.png", target = dir + "/draw-bitmap-target.txt";
    // symlink fails when its name is taken, so a link from an earlier run has to go first.
    // Removing a link leaves its target alone.
    std::remove(link.c_str());
    std::ofstream(target) << "keep";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(plat::writePng(s.bitmap, nullptr, link.c_str()));
    std::ifstream kept(target);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "keep");
#endif
}

// The window's picture goes to the texture by its own conversion: the same
// pixels as the read-back, in either channel order, at every width of conversion the processor has,
// into rows of the texture's pitch (row starts on and off the cache lines),
// nothing past a row's end touched.
TEST(DrawBitmap, PictureRowsForTheTextureMatchTheReadBack) {
    struct Case {
        int width, height, bits;
        bool topDown, ownPalette;
        int pad;  // bytes past each row
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, 8, true, false, 12},    {7, 3, 8, true, false, 12},   {8, 2, 8, false, false, 12},
        {9, 3, 8, true, true, 12},     {17, 2, 8, false, true, 12},  {63, 2, 8, true, false, 4},
        {64, 3, 8, true, true, 0},     {79, 3, 8, false, false, 4},  {200, 4, 8, true, true, 12},
        {643, 5, 8, true, false, 12},  {1920, 3, 8, true, true, 0},  {5, 3, 32, true, false, 12},
        {640, 4, 32, false, false, 12}, {13, 3, 1, true, false, 12}, {70, 2, 1, false, false, 12},
        // Large enough to be written past the cache; without padding the
        // rows are written as one run, across rows of bitmaps padded or not.
        {1920, 300, 8, true, true, 4}, {1000, 600, 8, false, false, 0}, {1630, 330, 8, false, true, 0},
        {1001, 600, 8, true, false, 0},
    };
    // clang-format on
    plat::PaletteEntry entries[256];
    // The factors 7 and 13 are odd, so each component takes 256 different values over the table,
    // and a wrong index or exchanged channels shows up.
    for (int i = 0; i < 256; i++) entries[i] = {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13), 0};
    plat::Palette* palette = plat::createPalette(entries, 256);
    uint32_t seed = 12345;
    // A fixed seed gives the same pixels on every run. The low 8 bits are dropped because in a
    // generator of this kind they repeat after short periods.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    // Exchanges the outer two channels and keeps green: 0x123456 becomes 0x563412. The top byte is
    // cleared.
    auto swapped = [](uint32_t v) { return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF); };
    for (plat::RowOrder order : {plat::RowsRgb, plat::RowsBgr})
        for (int width = 0; width <= 2; width++)
            for (const Case& c : cases) {
                plat::limitPictureRows(width);
                plat::Bitmap* b = c.bits == 1
                                      ? plat::createMonoBitmap(c.width, c.height)
                                      : plat::createDibSection(nullptr, c.width, c.topDown ? -c.height : c.height,
                                                               c.bits, nullptr, nullptr);
                ASSERT_NE(b, nullptr);
                const plat::BitmapDesc* d = plat::describeBitmap(b);
                // Fills the whole stride, padding included, so a conversion that took padding for
                // pixels would differ from the read-back.
                for (size_t i = 0; i < size_t(d->stride) * size_t(d->height); i++) d->pixels[i] = uint8_t(next());
                const plat::Palette* p = c.ownPalette ? palette : nullptr;
                std::vector<uint32_t> expected(size_t(c.width) * size_t(c.height));
                plat::readPixelsRgb(b, p, expected.data());
                if (order == plat::RowsBgr) std::transform(expected.begin(), expected.end(), expected.begin(), swapped);
                int pitch = c.width * 4 + c.pad;
                // Started 4 bytes into a cache line, as a texture's memory may be.
                std::vector<uint8_t> memory(size_t(pitch) * size_t(c.height) + 68, 0xA5);
                // Subtracting the address's remainder by 64 steps back to a cache line, and 68
                // then goes one line and 4 bytes on. At remainder 16 the offset is 52, and 16 + 52
                // = 64 + 4. The offset is at most 68, hence the extra bytes in the buffer.
                uint8_t* rows = memory.data() + (68 - reinterpret_cast<uintptr_t>(memory.data()) % 64);
                plat::pictureRowsRgb(b, p, rows, pitch, order);
                for (int y = 0; y < c.height; y++) {
                    std::vector<uint32_t> row(size_t(c.width));
                    std::memcpy(row.data(), rows + size_t(y) * size_t(pitch), row.size() * 4);
                    EXPECT_TRUE(std::equal(row.begin(), row.end(), expected.begin() + long(y) * c.width))
                        << c.width << " x " << c.height << " at " << c.bits << " bits, row " << y << ", width " << width
                        << ", order " << order;
                    const uint8_t* past = rows + size_t(y) * size_t(pitch) + size_t(c.width) * 4;
                    // With a pad of 0 the range is empty and the check passes by itself; otherwise
                    // the 0xA5 fill must have survived.
                    EXPECT_TRUE(std::all_of(past, past + c.pad, [](uint8_t v) { return v == 0xA5; }))
                        << c.width << " row " << y;
                }
                plat::deleteBitmap(b);
            }
    plat::limitPictureRows(2);
    plat::deletePalette(palette);

    // The window's own picture, in the system palette's colours.
    plat::Bitmap* picture = plat::createWindowPicture(33, 3);
    const plat::BitmapDesc* d = plat::describeBitmap(picture);
    for (size_t i = 0; i < size_t(d->stride) * size_t(d->height); i++) d->pixels[i] = uint8_t(next());
    std::vector<uint32_t> expected(33 * 3), got(33 * 3);
    plat::readPixelsRgb(picture, nullptr, expected.data());
    // The order is left to its default and the expected pixels are not swapped, so the default has
    // to agree with the read-back. The pitch is exactly 33 * 4, so the whole vectors can be
    // compared at once.
    plat::pictureRowsRgb(picture, nullptr, got.data(), 33 * 4);
    EXPECT_EQ(got, expected);
    plat::deleteBitmap(picture);
}
