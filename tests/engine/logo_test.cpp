// The maker logo: stream layouts and their conversion, the player's frames,
// the reveal and fade bands through the mask, and streams that are damaged
// or missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/internal/recording.h"
#include "engine/logo.h"
#include "engine/logo_testing.h"
#include "engine/rasterizer.h"
#include "engine/stream.h"
#include "engine_fixture.h"
#include "platform/draw_testing.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "platform/resources_testing.h"
#include "platform/window.h"

using namespace pelikor;
using namespace pelikor::engine_state;

namespace {

// These tests follow a logo stream from raw bytes to pixels. The stream tests read or convert byte
// vectors directly, moving an offset from item to item. The Logo tests load a stream with a mask
// bitmap, then call the player once per frame and look at the surface and the window. They share
// the engine's global logo and surface state, so loading comes first, then play until it returns
// 0, then fade until it returns 0.
constexpr int W = 640, H = 480;

// Bytes of a logo stream, built item by item.
struct StreamBuilder {
    std::vector<uint8_t> bytes;
    // Starting with the header makes StreamHeaderSize the offset of the first item in whatever is
    // built.
    StreamBuilder() { bytes.assign(RecordingHeader, RecordingHeader + StreamHeaderSize); }
    // An item is a count byte, a shade byte, then x and y of each point as 16-bit values, low byte
    // first: -5 becomes FB FF. The shade is written unmasked, so a test can set high bits that the
    // reader has to drop.
    StreamBuilder& polygon(int shade, std::vector<plat::Point> points) {
        bytes.push_back(uint8_t(points.size()));
        bytes.push_back(uint8_t(shade));
        for (auto p : points) {
            for (int v : {p.x, p.y}) {
                bytes.push_back(uint8_t(v & 255));
                bytes.push_back(uint8_t((v >> 8) & 255));
            }
        }
        return *this;
    }
    // FF cannot be taken for a point count, because a polygon of the logo stream has at most nine
    // points.
    StreamBuilder& end() {
        bytes.push_back(0xFF);
        return *this;
    }
};

// A square of the logo space, corners clockwise from the top left.
std::vector<plat::Point> square(int x, int y, int size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

// A 640 x 110 bitmap, white where shape says so.
plat::Bitmap* logoBitmap(bool (*white)(int x, int y)) {
    // Entries left at zero are black, so index 1 is the only white one. The negative height makes
    // the rows run from the top down, and rows lie a stride apart, which may be more than the
    // width.
    plat::RgbQuad colours[256] = {};
    colours[1] = {255, 255, 255, 0};
    void* bits = nullptr;
    plat::Bitmap* b = plat::createDibSection(nullptr, LogoBitmapWidth, -LogoBitmapHeight, 8, colours, &bits);
    const plat::BitmapDesc* d = plat::describeBitmap(b);
    for (int y = 0; y < LogoBitmapHeight; y++)
        for (int x = 0; x < LogoBitmapWidth; x++) d->pixels[y * d->stride + x] = white(x, y) ? 1 : 0;
    return b;
}
bool allWhite(int, int) { return true; }

class Logo : public ::testing::Test {
protected:
    plat::Dc* window = nullptr;
    plat::Bitmap* windowBitmap = nullptr;
    // Held by the fixture so that the bytes given to loadLogoParts outlive load() and are still
    // there for the play calls after it.
    std::vector<uint8_t> stream;

    void SetUp() override {
        engine_test::resetLayers();
        // The surface has to exist before the window bitmap is made below, which borrows its
        // colour table. With one table for both, a pixel index means the same colour in each and
        // the tests can compare indices directly.
        engine_test::useSurface(W, H, true);
        engine_test::defaultParameters();
        // The window: a second palette surface the player copies into.
        window = plat::createCompatibleDc(nullptr);
        void* bits = nullptr;
        windowBitmap = plat::createDibSection(nullptr, W, -H, 8, surface.surfaceInfo.bmiColors, &bits);
        plat::selectBitmap(window, windowBitmap);
    }
    void TearDown() override {
        // The device context goes first, so the bitmap is no longer selected anywhere when it is
        // deleted.
        plat::deleteDc(window);
        plat::deleteBitmap(windowBitmap);
        engine_test::resetLayers();
    }
    // The failing ASSERT leaves only this helper, not the test that called it. The bitmap is
    // handed over to loadLogoParts and is not deleted here.
    void load(const StreamBuilder& s, bool (*white)(int, int) = allWhite) {
        stream = s.bytes;
        ASSERT_EQ(loadLogoParts(stream.data(), stream.size(), logoBitmap(white)), 1);
    }
    // Returns 1 while more frames follow and 0 together with the last reveal frame, or at once
    // when no logo is loaded. FadeLogo answers the same way for the fade.
    int play() { return PlayLogo(window, surface.surfaceDC, W, H); }
    int fade() { return FadeLogo(window, surface.surfaceDC, W, H); }
    // Reads what was copied to the window, which can differ from the surface: the reveal shows
    // only part of what is drawn.
    uint8_t windowPixel(int x, int y) {
        const plat::BitmapDesc* d = plat::describeBitmap(windowBitmap);
        return d->pixels[y * d->stride + x];
    }
    // The palette index the halftone fill puts at (x, y) for a colour.
    static uint8_t halftoneAt(plat::ColorRef colour, int x, int y) {
        uint8_t pattern[16];
        buildHalftonePattern(colour, pattern);
        // The pattern is a 4 x 4 tile repeated from the surface's origin, stored row by row. Pixel
        // (101, 102) uses row 2, column 1, so entry 9.
        return pattern[(y % 4) * 4 + x % 4];
    }
    // Plays until the reveal begins; returns the animation's frame count.
    int playAnimation() {
        int frames = 0;
        // The limit ends the loop if the phase never changes, so a stuck player fails a test
        // instead of hanging it.
        while (logo.phase == LogoAnimation && frames < 100000) {
            EXPECT_EQ(play(), 1);
            frames++;
        }
        return frames;
    }
};

TEST(LogoSpace, PointsScaleByTheWidthAboutTheCentreLine) {
    struct Case {
        plat::Point in;
        int width, height;
        plat::Point out;
    };
    // clang-format off
    const Case cases[] = {
        {{320, 150}, 640, 480, {320, 240}},
        {{320, 150}, 800, 600, {400, 300}},
        {{0, 0}, 640, 480, {0, 90}},
        {{639, 397}, 640, 423, {639, 211 + 247}},
        // Divisions truncate toward zero on both sides of the centre line.
        {{1, 149}, 800, 600, {1, 299}},
        {{1, 151}, 800, 600, {1, 301}},
    };
    // clang-format on
    for (const Case& c : cases) {
        plat::Point p = logoToScreen(c.in, c.width, c.height);
        EXPECT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y << " on " << c.width;
        EXPECT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y << " on " << c.width;
    }
}

TEST(LogoStream, ReadsPolygonsAndFrameEndsAndStopsAtDamage) {
    StreamBuilder s;
    s.polygon(0x3A, square(1, 2, 3)).end();
    // The reader moves this offset past each item it accepts: 18 bytes for the square's count,
    // shade and four points, then one byte for the frame end.
    size_t offset = StreamHeaderSize;
    LogoPolygon p;
    ASSERT_EQ(readLogoItem(s.bytes.data(), s.bytes.size(), offset, p), StreamPolygon);
    EXPECT_EQ(p.pointCount, 4);
    EXPECT_EQ(p.shade, 0xA) << "only the low four bits";
    // Point 2 is the corner opposite the first: 1 + 3 and 2 + 3.
    EXPECT_EQ(p.points[2].x, 4);
    EXPECT_EQ(p.points[2].y, 5);
    EXPECT_EQ(readLogoItem(s.bytes.data(), s.bytes.size(), offset, p), StreamFrameEnd);
    EXPECT_EQ(readLogoItem(s.bytes.data(), s.bytes.size(), offset, p), StreamEnd);
    // Reaching the end consumes nothing, so the offset stays at the size and never runs beyond it.
    EXPECT_EQ(offset, s.bytes.size());

    // Negative coordinates are signed 16-bit.
    StreamBuilder n;
    // -300 is stored as D4 FE. Read as unsigned it would come back as 65236.
    n.polygon(1, {{-5, -300}, {10, 0}, {0, 10}});
    offset = StreamHeaderSize;
    ASSERT_EQ(readLogoItem(n.bytes.data(), n.bytes.size(), offset, p), StreamPolygon);
    EXPECT_EQ(p.points[0].x, -5);
    EXPECT_EQ(p.points[0].y, -300);

    // Each item breaks one rule. The one cut off in the points announces three points, which need
    // 2 + 12 bytes, and has 13, so it is a single byte short.
    struct Bad {
        const char* what;
        std::vector<uint8_t> item;
    };
    // clang-format off
    const Bad bad[] = {
        {"no points", {0, 5}},
        {"more than nine points", {10, 5}},
        {"cut off in the points", {3, 5, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6}},
        {"cut off after the count", {4}},
    };
    // clang-format on
    for (const Bad& b : bad) {
        std::vector<uint8_t> bytes(RecordingHeader, RecordingHeader + StreamHeaderSize);
        bytes.insert(bytes.end(), b.item.begin(), b.item.end());
        offset = StreamHeaderSize;
        EXPECT_EQ(readLogoItem(bytes.data(), bytes.size(), offset, p), StreamDamaged) << b.what;
        // A damaged item leaves the offset where it was. Reading again would therefore give the
        // same answer, and a loop over items has to stop on damage by itself.
        EXPECT_EQ(offset, StreamHeaderSize) << b.what;
    }
}

TEST(RecordedStream, ConvertsToTheLogoLayout) {
    // One frame: a quad in a 1280 x 846 recording, then an empty frame.
    std::vector<uint8_t> rec(RecordingHeader, RecordingHeader + StreamHeaderSize);
    // Recordings hold coordinates as 32-bit values, low byte first, where the logo stream has 16
    // bits.
    auto put32 = [&](int32_t v) {
        for (int i = 0; i < 4; i++) rec.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    // A recorded polygon starts with its point count and three colour bytes. The converter reduces
    // these to one shade: 200 / 16 is 12.5, rounded up to 13.
    rec.insert(rec.end(), {4, 10, 200, 100});
    for (plat::Point p : std::vector<plat::Point>{{0, 0}, {1280, 0}, {1280, 423}, {-2, 846}}) put32(p.x), put32(p.y);
    // A recorded frame ends with two FF bytes. The first pair closes the quad's frame and the
    // second an empty frame, which must survive as a frame end of its own.
    rec.insert(rec.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    // With no output buffer the converter only measures. The size is the header, 2 + 16 bytes for
    // the quad and one byte for each of the two frame ends.
    size_t need = convertRecordedToLogo(rec.data(), rec.size(), 1280, 846, nullptr, 0);
    ASSERT_EQ(need, StreamHeaderSize + 2 + 16 + 1 + 1);
    std::vector<uint8_t> out(need);
    ASSERT_EQ(convertRecordedToLogo(rec.data(), rec.size(), 1280, 846, out.data(), out.size()), need);
    EXPECT_EQ(std::memcmp(out.data(), RecordingHeader, StreamHeaderSize), 0);
    size_t offset = StreamHeaderSize;
    LogoPolygon p;
    ASSERT_EQ(readLogoItem(out.data(), out.size(), offset, p), StreamPolygon);
    EXPECT_EQ(p.shade, 13) << "the brightest channel, 200, to the nearest sixteenth";
    // The recording is twice as wide as the logo space, so distances are halved about its middle
    // line, 423. The top is 423 above it; 211.5 is cut to 211, and 150 - 211 gives -61. The bottom
    // gives 150 + 211 = 361.
    const plat::Point want[] = {{0, -61}, {640, -61}, {640, 150}, {-1, 361}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p.points[i].x, want[i].x) << i;
        EXPECT_EQ(p.points[i].y, want[i].y) << i;
    }
    EXPECT_EQ(readLogoItem(out.data(), out.size(), offset, p), StreamFrameEnd);
    EXPECT_EQ(readLogoItem(out.data(), out.size(), offset, p), StreamFrameEnd);
    EXPECT_EQ(readLogoItem(out.data(), out.size(), offset, p), StreamEnd);
}

TEST(RecordedStream, OutlinesOfMoreThanNinePointsBecomeFans) {
    std::vector<uint8_t> rec(RecordingHeader, RecordingHeader + StreamHeaderSize);
    rec.insert(rec.end(), {12, 0, 0, 255});
    // Point i is (100 + i, 200 + i), so x - 100 names the original point. A recording 640 wide and
    // 300 high has the logo's scale and its centre line at 150, so no coordinate changes.
    for (int i = 0; i < 12; i++)
        for (int32_t v : {100 + i, 200 + i})
            for (int b = 0; b < 4; b++) rec.push_back(uint8_t(uint32_t(v) >> (8 * b)));
    rec.insert(rec.end(), {0xFF, 0xFF});
    std::vector<uint8_t> out(convertRecordedToLogo(rec.data(), rec.size(), 640, 300, nullptr, 0));
    // An empty result means the recording was refused, and the loop below would then have no
    // buffer to read.
    ASSERT_FALSE(out.empty());
    convertRecordedToLogo(rec.data(), rec.size(), 640, 300, out.data(), out.size());
    size_t offset = StreamHeaderSize;
    LogoPolygon p;
    std::vector<std::vector<int>> pieces;
    while (readLogoItem(out.data(), out.size(), offset, p) == StreamPolygon) {
        std::vector<int> xs;
        for (int i = 0; i < p.pointCount; i++) {
            xs.push_back(p.points[i].x - 100);
            EXPECT_EQ(p.points[i].y, 200 + p.points[i].x - 100) << "y keeps its place: the recording is 300 high";
        }
        pieces.push_back(xs);
    }
    // The second piece begins with point 0 and the last point of the first piece, so the two share
    // the edge from 0 to 8 and together cover the whole outline. Twelve points become nine and
    // five.
    std::vector<std::vector<int>> want = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 8, 9, 10, 11}};
    EXPECT_EQ(pieces, want);
}

TEST(RecordedStream, DamagedRecordingsAreRefused) {
    std::vector<uint8_t> head(RecordingHeader, RecordingHeader + StreamHeaderSize);
    auto with = [&](std::vector<uint8_t> tail) {
        std::vector<uint8_t> v = head;
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    // The tail is a correct frame end, so the changed header byte is the only reason left for
    // refusing this one.
    std::vector<uint8_t> wrongHeader = with({0xFF, 0xFF});
    wrongHeader[0] = 't';
    // A recorded outline has three to twelve points, and a recording has to finish on a full FF FF
    // mark. One fault refuses everything: in the last case the frame before the unfinished one is
    // good, and the result is still 0.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"shorter than the header", std::vector<uint8_t>(head.begin(), head.begin() + 10)},
        {"another header", wrongHeader},
        {"two points", with({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF})},
        {"thirteen points", with({13, 0, 0, 0})},
        {"cut off record", with({3, 1, 2, 3, 0, 0, 0, 0})},
        {"half an end mark", with({0xFF})},
        {"end mark of FF 00", with({0xFF, 0x00})},
        {"last frame unfinished", with({0xFF, 0xFF, 3, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 1, 0, 0, 0})},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(convertRecordedToLogo(c.bytes.data(), c.bytes.size(), 640, 424, nullptr, 0), 0u) << c.what;
    std::vector<uint8_t> empty = head;
    // A valid but empty recording gives the header size and a refused one gives 0, so a caller can
    // tell them apart.
    EXPECT_EQ(convertRecordedToLogo(empty.data(), empty.size(), 640, 424, nullptr, 0), StreamHeaderSize)
        << "a recording of no frames is a header alone";
}

// The brightest channel is divided by 16 and rounded to the nearest step, then held to 15. 7 gives
// 0 and 8 gives 1; 120 is 7.5 steps and gives 8; 255 would round to 16 and stays at 15.
TEST(RecordedStream, ShadesComeFromTheBrightestChannel) {
    struct Case {
        plat::ColorRef colour;
        int shade;
    };
    // clang-format off
    const Case cases[] = {
        {plat::rgb(0, 0, 0), 0},     {plat::rgb(7, 0, 0), 0},     {plat::rgb(0, 8, 0), 1},
        {plat::rgb(0, 16, 16), 1},   {plat::rgb(0, 240, 240), 15}, {plat::rgb(255, 255, 255), 15},
        {plat::rgb(10, 20, 120), 8},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(shadeOfColour(c.colour), c.shade) << std::hex << c.colour;
}

TEST_F(Logo, EachCallDrawsOneFrameOnBlackAndShowsIt) {
    StreamBuilder s;
    s.polygon(10, square(100, 100, 40)).end().polygon(15, square(300, 100, 40)).end();
    load(s);
    // Filling the surface with 7 shows that play() itself clears it, since black can't then be
    // left over from the setup.
    std::memset(surface.pixels, 7, size_t(engine_test::stride()) * H);
    ASSERT_EQ(play(), 1);
    plat::Point inFirst = logoToScreen({120, 120}, W, H), inSecond = logoToScreen({320, 120}, W, H);
    // A shade is turned back into a colour by multiplying by 16: 10 gives green and blue of 160,
    // and 15 below gives 240.
    EXPECT_EQ(engine_test::pixelAt(inFirst.x, inFirst.y), halftoneAt(plat::rgb(0, 160, 160), inFirst.x, inFirst.y));
    EXPECT_EQ(engine_test::pixelAt(inSecond.x, inSecond.y), 0);
    EXPECT_EQ(engine_test::pixelAt(5, 5), 0) << "the frame starts from black";
    EXPECT_EQ(windowPixel(inFirst.x, inFirst.y), engine_test::pixelAt(inFirst.x, inFirst.y)) << "and is shown";
    EXPECT_EQ(logo.phase, LogoAnimation);
    ASSERT_EQ(play(), 1);
    EXPECT_EQ(engine_test::pixelAt(inFirst.x, inFirst.y), 0);
    EXPECT_EQ(engine_test::pixelAt(inSecond.x, inSecond.y), halftoneAt(plat::rgb(0, 240, 240), inSecond.x, inSecond.y));
    // The phase changes in the same call that draws the last frame, so no extra black frame comes
    // between the animation and the reveal.
    EXPECT_EQ(logo.phase, LogoReveal) << "the stream is used up";
}

TEST_F(Logo, TheWholeSequenceTakesTheFramesOfTheStreamThenTwentySixThenSixteen) {
    StreamBuilder s;
    for (int i = 0; i < 5; i++) s.polygon(8, square(10 * i, 100, 30)).end();
    // Counted before load() makes the mask bitmap, so the comparison at the end covers everything
    // the logo creates.
    int before = plat::liveBitmapCount();
    load(s);
    EXPECT_EQ(playAnimation(), 5);
    // The last frame of a phase is drawn by the call that returns 0, so one fewer than
    // LogoRevealFrames calls return 1. The fade counts the same way.
    for (int f = 0; f < LogoRevealFrames - 1; f++) EXPECT_EQ(play(), 1) << f;
    EXPECT_EQ(play(), 0);
    for (int f = 0; f < LogoFadeFrames - 1; f++) EXPECT_EQ(fade(), 1) << f;
    EXPECT_EQ(fade(), 0);
    // The final fade frame releases the logo itself; the test makes no call to releaseLogo.
    EXPECT_EQ(logo.loaded, 0);
    EXPECT_EQ(plat::liveBitmapCount(), before + 0) << "the mask and the logo bitmap are released";
}

TEST_F(Logo, HoldingEnterShowsOneBlackFrameThenTheReveal) {
    StreamBuilder s;
    for (int i = 0; i < 50; i++) s.polygon(12, square(200, 100, 100)).end();
    load(s);
    // The key is never let go, so it is down during the reveal and the fade too.
    plat::headless::keyDown(plat::KeyReturn);
    std::memset(surface.pixels, 7, size_t(engine_test::stride()) * H);
    ASSERT_EQ(play(), 1);
    // Steps of 7 pass through all four remainders of 4 in both directions, so the sample meets
    // every cell of the 4 x 4 halftone tile.
    for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 7) ASSERT_EQ(engine_test::pixelAt(x, y), 0) << x << "," << y;
    EXPECT_EQ(logo.phase, LogoReveal);
    // The reveal and the fade are not cut short by Enter.
    int frames = 1;
    while (play() == 1) frames++;
    // Counting starts at one to include the call that returns 0, which also draws a frame.
    EXPECT_EQ(frames, LogoRevealFrames);
    frames = 1;
    while (fade() == 1) frames++;
    EXPECT_EQ(frames, LogoFadeFrames);
}

// Brightness of band i in reveal frame f, and in fade frame f.
struct BandCase {
    // The bands are numbered 0 to 15 from the top down, and brightness is the value given to both
    // green and blue.
    int frame;
    int band;
    int brightness;
};

TEST_F(Logo, RevealAndFadeBandsHaveTheirBrightness) {
    StreamBuilder s;
    // A single frame end makes one empty frame, so the bands are drawn after a black picture.
    s.end();
    load(s);
    playAnimation();
    const int lh = W * 110 / 640, ls = W * 56 / 640, lx = W * 108 / 640, top = (H - lh) / 2;
    auto checkBand = [&](int band, int brightness, const char* what, int frame) {
        plat::ColorRef c = plat::rgb(0, brightness, brightness);
        // The middle line of the band, in the emblem's part and in the strip.
        int y = top + (2 * band + 1) * lh / 32;
        EXPECT_EQ(engine_test::pixelAt(lx / 2, y), halftoneAt(c, lx / 2, y)) << what << frame << " band " << band;
        int ys = top + lh - ls + (2 * band + 1) * ls / 32;
        EXPECT_EQ(engine_test::pixelAt(lx + 50, ys), halftoneAt(c, lx + 50, ys)) << what << frame << " band " << band;
    };
    // clang-format off
    const BandCase reveal[] = {
        {0, 0, 255}, {10, 0, 255}, {10, 15, 255}, {11, 0, 247}, {25, 0, 135}, {25, 7, 240}, {25, 8, 255}, {25, 15, 150},
    };
    // clang-format on
    for (int f = 0; f < LogoRevealFrames; f++) {
        // Up to frame 10 the bands are at 255. After it each loses its distance from band 8 with
        // every frame: in frame 25 band 0 is at 255 - 8 * 15 = 135 and band 7 at 255 - 15 = 240.
        play();
        for (const BandCase& b : reveal)
            if (b.frame == f) checkBand(b.band, b.brightness, "reveal frame ", f);
    }
    // clang-format off
    const BandCase fadeCases[] = {
        {0, 0, 127}, {0, 7, 239}, {0, 8, 255}, {0, 15, 143}, {8, 8, 127}, {15, 0, 7}, {15, 7, 14}, {15, 8, 15}, {15, 15, 8},
    };
    // clang-format on
    for (int f = 0; f < LogoFadeFrames; f++) {
        // The fade starts one step beyond the last reveal frame, with band 0 at 255 - 8 * 16 =
        // 127, and scales by (16 - frame) / 16, cut to a whole number. In frame 15 band 7 is at
        // 239 / 16, which is 14.
        fade();
        for (const BandCase& b : fadeCases)
            if (b.frame == f) checkBand(b.band, b.brightness, "fade frame ", f);
    }
}

bool leftHalfWhite(int x, int) { return x < 320; }

TEST_F(Logo, TheMaskKeepsTheBandsInsideTheShapesAndTheWindowKeepsTheRest) {
    StreamBuilder s;
    s.polygon(15, square(0, -200, 639)).end();  // the whole picture lit
    load(s, leftHalfWhite);
    playAnimation();
    uint8_t lastFrame = windowPixel(600, 10);
    // The pixel has to be lit here. If it were black, the checks below could not tell a window
    // left alone from one that was cleared.
    ASSERT_NE(lastFrame, 0);
    play();
    const int lh = W * 110 / 640, top = (H - lh) / 2, y = top + lh - 5;
    EXPECT_EQ(engine_test::pixelAt(100, y), halftoneAt(plat::rgb(0, 255, 255), 100, y)) << "inside a shape";
    EXPECT_EQ(engine_test::pixelAt(500, y), 0) << "outside the shapes";
    EXPECT_EQ(windowPixel(500, y), 0) << "the logo's rectangle is shown";
    EXPECT_EQ(windowPixel(600, 10), lastFrame) << "above it the last animation frame stays";
    // One line above the rectangle is also untouched, so the copy to the window starts exactly at
    // the logo's top.
    EXPECT_EQ(windowPixel(600, top - 1), windowPixel(600, 10));
}

TEST_F(Logo, DamagedStreamsEndTheAnimationWithoutReadingPastTheEnd) {
    struct Case {
        const char* what;
        std::vector<uint8_t> tail;
        // The call that meets the damage still returns 1 and counts as a frame. A good frame
        // before it therefore makes 2, and an empty stream makes 1.
        int framesBeforeReveal;
    };
    const std::vector<uint8_t> good = [] {
        StreamBuilder s;
        s.polygon(9, square(10, 10, 20)).end();
        // The header is dropped because each case below puts its own in front.
        return std::vector<uint8_t>(s.bytes.begin() + StreamHeaderSize, s.bytes.end());
    }();
    auto after = [&](std::vector<uint8_t> bad) {
        std::vector<uint8_t> v = good;
        v.insert(v.end(), bad.begin(), bad.end());
        return v;
    };
    // clang-format off
    const Case cases[] = {
        {"a count of zero", after({0, 9, 1, 0}), 2},
        {"a count of ten", after({10, 9}), 2},
        {"a record cut off", after({4, 9, 10, 0, 10, 0, 30}), 2},
        {"a frame without its end", after({4, 9, 10, 0, 10, 0, 30, 0, 10, 0, 30, 0, 30, 0, 10, 0, 30, 0}), 2},
        {"nothing after the header", {}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(RecordingHeader, RecordingHeader + StreamHeaderSize);
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        // Exactly sized on the heap, so a sanitizer sees any over-read.
        std::vector<uint8_t> exact(bytes);
        ASSERT_EQ(loadLogoParts(exact.data(), exact.size(), logoBitmap(allWhite)), 1);
        EXPECT_EQ(playAnimation(), c.framesBeforeReveal) << c.what;
        EXPECT_LE(logo.offset, exact.size()) << c.what;
        int frames = 1;
        while (play() == 1) frames++;
        EXPECT_EQ(frames, LogoRevealFrames) << c.what;
        // The fade, which would release the logo, is not played here, so each case lets go of its
        // own before the next load.
        releaseLogo();
    }
    // A stream shorter than its header: the reveal at once.
    std::vector<uint8_t> stub(RecordingHeader, RecordingHeader + 5);
    // A header cut short does not fail the load. It is treated like a stream without frames.
    ASSERT_EQ(loadLogoParts(stub.data(), stub.size(), logoBitmap(allWhite)), 1);
    EXPECT_EQ(playAnimation(), 1);
}

TEST_F(Logo, WithoutStreamOrBitmapTheSequenceIsSkipped) {
    int before = plat::liveBitmapCount();
    // loadLogoParts takes over the bitmap even when it refuses the stream, so the caller must not
    // delete it.
    EXPECT_EQ(loadLogoParts(nullptr, 0, logoBitmap(allWhite)), 0);
    EXPECT_EQ(plat::liveBitmapCount(), before) << "the bitmap is let go";
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(fade(), 0);
    StreamBuilder s;
    s.end();
    stream = s.bytes;
    EXPECT_EQ(loadLogoParts(stream.data(), stream.size(), nullptr), 0);
    EXPECT_EQ(play(), 0);

    struct Hidden {
        const char* name;
    };
    for (Hidden h : {Hidden{"aniTESSLOGO"}, Hidden{"bmpTESSLOGO"}}) {
        plat::hideResource(h.name, true);
        EXPECT_EQ(LoadLogo(), 0) << h.name;
        EXPECT_EQ(play(), 0) << h.name;
        // Shown again before the next round, so that each failure comes from one missing resource
        // alone.
        plat::hideResource(h.name, false);
    }
    // With only the stream hidden, the bitmap can still be found; whichever half is missing,
    // nothing may stay behind.
    EXPECT_EQ(plat::liveBitmapCount(), before);
}

TEST_F(Logo, TheShippedLogoIsASoundStream) {
    ASSERT_EQ(LoadLogo(), 1);
    const plat::Resource* r = plat::findResource("ANITESSLOGO", plat::ResourceRaw);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(hasStreamHeader(r->data, r->size));
    const plat::BitmapDesc* d = plat::describeBitmap(logo.logoBitmap);
    EXPECT_EQ(d->width, LogoBitmapWidth);
    EXPECT_EQ(d->height, LogoBitmapHeight);
    EXPECT_EQ(d->bitsPerPixel, 8);
    size_t offset = StreamHeaderSize;
    LogoPolygon p;
    int frames = 0, inFrame = 0;
    for (;;) {
        StreamRead item = readLogoItem(r->data, r->size, offset, p);
        // This has to be an ASSERT: damage does not move the offset, so carrying on would read the
        // same item forever.
        ASSERT_NE(item, StreamDamaged) << "at " << offset;
        if (item == StreamEnd) break;
        if (item == StreamFrameEnd) {
            EXPECT_GE(inFrame, 1) << "frame " << frames;
            frames++;
            inFrame = 0;
            continue;
        }
        inFrame++;
        // Shade 0 would be black on the black the frame starts from, and so invisible.
        EXPECT_GE(p.shade, 1);
        for (int i = 0; i < p.pointCount; i++) {
            EXPECT_GE(p.points[i].x, 0);
            EXPECT_LT(p.points[i].x, 640);
        }
    }
    EXPECT_EQ(inFrame, 0) << "the last frame ends with its mark";
    EXPECT_GE(frames, 60);
    // The player must count the same frames as the plain reading above, one for each frame end.
    EXPECT_EQ(playAnimation(), frames);
}

// Recording, converting and playing must lose nothing. A view of 640 x 480 has the logo's own
// scale, and 176 is 11 * 16, so shade 11 gives the cube's colour back exactly.
TEST_F(Logo, ARecordedFramePlaysBackAsTheSamePolygons) {
    // A lit-free cube in the logo's own cyan, recorded by the renderer.
    engine_test::TestModel cube({{-50, -50, -50},
                                 {50, -50, -50},
                                 {50, 50, -50},
                                 {-50, 50, -50},
                                 {-50, -50, 50},
                                 {50, -50, 50},
                                 {50, 50, 50},
                                 {-50, 50, 50}},
                                {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}},
                                {0, 0, 176, 176});
    engine_test::clearScene();
    engine_test::place(1, &cube.model, 300, 40, -30);
    Scene[1].angleZ = 300;
    Scene[1].angleY = 200;
    // The recording goes to the current folder, so the test moves into one of its own. The process
    // number in the name keeps parallel runs apart.
    auto dir = std::filesystem::temp_directory_path() / ("pelikor-logo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::remove(RecordingFileName);
    KvSetRenderStyle(4);
    std::memset(surface.pixels, 0, size_t(engine_test::stride()) * H);
    int count = KvRenderScene(1, Scene);
    // The recording has to be closed before the file is read back below.
    closeRecording();
    KvSetRenderStyle(3);
    // A copy is needed because play() draws over the same surface later.
    std::vector<uint8_t> rendered(engine_test::surfaceBytes(),
                                  engine_test::surfaceBytes() + size_t(engine_test::stride()) * H);
    std::ifstream in(RecordingFileName, std::ios::binary);
    std::vector<uint8_t> rec((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();  // Windows removes no file that is open
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    // Checked only now that the old folder is restored, since a failing ASSERT leaves the test at
    // once and later tests would run in the wrong place.
    ASSERT_GE(count, 3);

    std::vector<uint8_t> out(convertRecordedToLogo(rec.data(), rec.size(), W, H, nullptr, 0));
    ASSERT_FALSE(out.empty());
    convertRecordedToLogo(rec.data(), rec.size(), W, H, out.data(), out.size());
    // Polygon by polygon, the same points.
    size_t ro = StreamHeaderSize, lo = StreamHeaderSize;
    RecordedPolygon rp;
    LogoPolygon lp;
    int polygons = 0;
    while (readRecordedItem(rec.data(), rec.size(), ro, rp) == StreamPolygon) {
        ASSERT_EQ(readLogoItem(out.data(), out.size(), lo, lp), StreamPolygon);
        ASSERT_EQ(lp.pointCount, rp.pointCount);
        // The shade has to lead back to the recorded colour, not just to one near it.
        EXPECT_EQ(logoShadeColour(lp.shade), rp.colour);
        for (int i = 0; i < rp.pointCount; i++) {
            plat::Point p = logoToScreen(lp.points[i], W, H);
            EXPECT_EQ(p.x, rp.points[i].x);
            EXPECT_EQ(p.y, rp.points[i].y);
        }
        polygons++;
    }
    // The renderer's own count shows that the recording holds each polygon it drew and that the
    // loop did not stop early.
    EXPECT_EQ(polygons, count);
    // And the player draws exactly the picture the renderer drew.
    stream = out;
    ASSERT_EQ(loadLogoParts(stream.data(), stream.size(), logoBitmap(allWhite)), 1);
    ASSERT_EQ(play(), 1);
    std::vector<uint8_t> played(engine_test::surfaceBytes(),
                                engine_test::surfaceBytes() + size_t(engine_test::stride()) * H);
    // Compares the whole surface, so order, fill and halftone must match as well as the points.
    EXPECT_TRUE(played == rendered);
}

}  // namespace
