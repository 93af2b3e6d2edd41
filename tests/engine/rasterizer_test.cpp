/*
 * Tests polygon filling at two levels: the fillers that write straight into a byte buffer, and the
 * drawing calls that clip to the current surface first. Random convex polygons are checked pixel
 * by pixel against distances computed in floating point, with a tolerance for rounding. Fixed
 * shapes cover clipping, colour indices, dither patterns and extreme sizes. The surface is shared
 * state that the fixture resets around each test; a test that draws several shapes and checks each
 * alone must clear it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/rasterizer.h"
#include "engine/surface.h"
#include "engine_fixture.h"

using namespace pelikor;
using namespace pelikor::engine_state;
using plat::Point;

namespace {

class Rasterizer : public ::testing::Test {
protected:
    // The third argument selects a surface of 8-bit colour indices; with false the surface holds
    // true colour.
    void SetUp() override {
        engine_test::resetLayers();
        engine_test::useSurface(640, 480, true);
    }
    void TearDown() override { engine_test::resetLayers(); }

    // Index 0 counts as untouched, and the loop bounds fit only the 640 by 480 surface from SetUp.
    int filledCount() {
        int n = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) n += engine_test::pixelAt(x, y) != 0;
        return n;
    }
};

// Distance from (px, py) to a convex polygon (0 inside), and the signed
// depth inside it (positive inside).
double insideDepth(const std::vector<Point>& p, double px, double py) {
    // Takes the smallest signed distance from the point to the lines through the edges. For the
    // square (0,0) (10,0) (10,10) (0,10) and the point (5, 2) the distances are 2, 5, 8 and 5, so
    // the depth is 2.
    double depth = 1e30;
    double area = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The sign of the area tells which way round the points run. Multiplying by it makes the
    // inside positive for both directions.
    double sign = area > 0 ? 1 : -1;
    for (size_t i = 0; i < p.size(); i++) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        double ex = b.x - a.x, ey = b.y - a.y, l = std::hypot(ex, ey);
        // Rounding can put two neighbouring points on the same pixel; such an edge has no
        // direction and would divide by zero.
        if (l == 0) continue;
        depth = std::min(depth, sign * (ex * (py - a.y) - ey * (px - a.x)) / l);
    }
    return depth;
}

// Outside, the distance to the edge lines is not enough: beyond a corner it comes out too small.
// So this measures to the edge segments, clamping t so that past an end the corner itself counts.
double distanceOutside(const std::vector<Point>& p, double px, double py) {
    if (insideDepth(p, px, py) >= 0) return 0;
    double best = 1e30;
    for (size_t i = 0; i < p.size(); i++) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        double ex = b.x - a.x, ey = b.y - a.y, l2 = ex * ex + ey * ey;
        double t = l2 == 0 ? 0 : std::clamp(((px - a.x) * ex + (py - a.y) * ey) / l2, 0.0, 1.0);
        best = std::min(best, std::hypot(px - (a.x + t * ex), py - (a.y + t * ey)));
    }
    return best;
}

// Picks 3 to 8 points on an ellipse in order of angle, which makes the outline convex, then turns
// it by a random phase. Rounding to whole pixels can spoil that, so callers still test with
// isConvex. The centre may lie up to 100 pixels off the surface.
std::vector<Point> randomConvex(std::mt19937& random, int width, int height) {
    int n = 3 + int(random() % 6);
    double cx = std::uniform_real_distribution<double>(-100, width + 100)(random);
    double cy = std::uniform_real_distribution<double>(-100, height + 100)(random);
    // The exponent is what is uniform, so radii run from 1 to about 245 and small polygons come up
    // as often as large ones.
    double rx = std::exp(std::uniform_real_distribution<double>(0, 5.5)(random));
    double ry = rx * std::uniform_real_distribution<double>(0.05, 1.5)(random);
    double phase = std::uniform_real_distribution<double>(0, 6.3)(random);
    std::vector<double> angles;
    for (int i = 0; i < n; i++) angles.push_back(std::uniform_real_distribution<double>(0, 2 * M_PI)(random));
    std::sort(angles.begin(), angles.end());
    std::vector<Point> p;
    for (double a : angles) {
        double x = rx * std::cos(a), y = ry * std::sin(a);
        p.push_back({int(std::lround(cx + x * std::cos(phase) - y * std::sin(phase))),
                     int(std::lround(cy + x * std::sin(phase) + y * std::cos(phase)))});
    }
    // Reverses about half of the outlines so that both directions are filled.
    if (random() % 2) std::reverse(p.begin(), p.end());
    return p;
}

}  // namespace

// Convex means that the turns at the corners never go both ways. Straight corners and repeated
// points give a turn of 0 and are allowed, but an outline with no area is refused.
bool isConvex(const std::vector<Point>& p) {
    double area = 0;
    int positive = 0, negative = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const Point &a = p[i], &b = p[(i + 1) % p.size()], &c = p[(i + 2) % p.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
        double turn = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
        positive += turn > 0;
        negative += turn < 0;
    }
    return area != 0 && (positive == 0 || negative == 0);
}

// Every pixel that a fill sets lies within `slack` of the polygon, and
// every pixel deeper inside than `depth` is set.
void checkCoverage(const std::vector<Point>& p, double slack, double depth, int trial) {
    int x0 = 639, x1 = 0, y0 = 479, y1 = 0;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // Two pixels of margin leave room for the slack, and clamping keeps the box on the surface
    // when the polygon runs off it.
    x0 = std::max(x0 - 2, 0), y0 = std::max(y0 - 2, 0), x1 = std::min(x1 + 2, 639), y1 = std::min(y1 + 2, 479);
    // Nothing at all is set outside the box.
    int everywhere = 0, inBox = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) everywhere += engine_test::pixelAt(x, y) == 255;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) inBox += engine_test::pixelAt(x, y) == 255;
    // Equal counts prove that no pixel lies outside the box, so the slower distance checks need to
    // visit only the box. A failed ASSERT leaves this helper only; the calling test goes on to its
    // next trial.
    ASSERT_EQ(everywhere, inBox) << "trial " << trial;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // Between the two limits either result passes. With slack 0.5 and depth 1.0, a pixel
            // 0.8 deep may be set or not, one 1.2 deep must be set, and one 0.7 outside must not
            // be.
            bool filled = engine_test::pixelAt(x, y) == 255;
            if (filled)
                ASSERT_LE(distanceOutside(p, x, y), slack + 1e-9) << "trial " << trial << " at " << x << "," << y;
            else
                ASSERT_LT(insideDepth(p, x, y), depth) << "trial " << trial << " hole at " << x << "," << y;
        }
}

TEST_F(Rasterizer, FillerCoversRandomConvexPolygonsToHalfAPixel) {
    std::mt19937 random(2024);
    int tried = 0;
    // Only accepted polygons count towards the 300, so rejected ones do not thin out the test.
    for (int trial = 0; tried < 300; trial++) {
        std::vector<Point> p = randomConvex(random, 640, 480);
        bool inside = true;
        // FillPolygonSolid is given no width or height and cannot clip, so every point must
        // already be on the surface.
        for (const Point& q : p) inside &= q.x >= 0 && q.x < 640 && q.y >= 0 && q.y < 480;
        // Rounding to whole points may fold a thin polygon; the filler
        // takes convex outlines only.
        if (!inside || !isConvex(p)) continue;
        tried++;
        // Clears by stride, as a row may be longer than its 640 pixels. Pixels left from the last
        // trial would count as strays.
        std::memset(engine_test::surfaceBytes(), 0, size_t(engine_test::stride()) * 480);
        FillPolygonSolid(engine_test::surfaceBytes(), engine_test::stride(), p.data(), int(p.size()), 255);
        checkCoverage(p, 0.5, 1.0, trial);
    }
}

TEST_F(Rasterizer, ClippedRandomPolygonsStayWithinAPixel) {
    // The slab crossings are rounded to whole pixels: half a pixel more.
    std::mt19937 random(77);
    // Here skipped outlines do use up a trial, so fewer than 300 may be checked.
    for (int trial = 0; trial < 300; trial++) {
        std::vector<Point> p = randomConvex(random, 640, 480);
        if (!isConvex(p)) continue;
        std::memset(engine_test::surfaceBytes(), 0, size_t(engine_test::stride()) * 480);
        KvDrawPolygonSolid(p.data(), int(p.size()), plat::rgb(255, 255, 255));
        checkCoverage(p, 1.0, 1.5, trial);
    }
}

TEST_F(Rasterizer, PolygonWhollyLeftOfTheSurfaceDrawsNothing) {
    // The right side is at x = -1, one pixel short of the surface, so an error of one pixel would
    // show in column 0.
    Point p[] = {{-50, 10}, {-1, 10}, {-1, 100}, {-50, 100}};
    KvDrawPolygonSolid(p, 4, plat::rgb(255, 255, 255));
    KvDrawPolygonHalftone(p, 4, plat::rgb(255, 255, 255));
    EXPECT_EQ(filledCount(), 0);
}

TEST_F(Rasterizer, TriangleAcrossTheLeftEdgeIsClippedToAQuadOnXZero) {
    Point p[] = {{-10, 10}, {50, 10}, {20, 40}};
    Point out[4 * MaxFillPoints];
    // The corner at x = -10 is replaced by two crossings, giving (0, 10), (50, 10), (20, 40) and
    // (0, 20).
    int n = clipPolygonToSurface(p, 3, 640, 480, out);
    ASSERT_EQ(n, 4);
    int onZero = 0;
    for (int i = 0; i < n; i++) onZero += out[i].x == 0;
    EXPECT_EQ(onZero, 2);
    // (-10, 10) -> (20, 40) crosses x = 0 at y = 10 + 30 * 10 / 30 = 20.
    bool found = false;
    for (int i = 0; i < n; i++) found |= out[i].x == 0 && out[i].y == 20;
    EXPECT_TRUE(found);
    KvDrawPolygonSolid(p, 3, plat::rgb(255, 255, 255));
    // On column 0 the clipped shape runs from y = 10 to 20, so 15 is inside and 25 is below it.
    EXPECT_EQ(engine_test::pixelAt(0, 15), 255);
    EXPECT_EQ(engine_test::pixelAt(0, 25), 0);
}

TEST_F(Rasterizer, CrossingsRoundToTheNearestPixel) {
    // (-1, 0) -> (2, 2) crosses x = 0 at y = 2 / 3: rounds to 1.
    Point p[] = {{-1, 0}, {2, 2}, {2, 0}};
    Point out[4 * MaxFillPoints];
    // Cutting off the fraction would give y = 0 here, the same point as the crossing of the edge
    // along y = 0.
    int n = clipPolygonToSurface(p, 3, 640, 480, out);
    bool found = false;
    for (int i = 0; i < n; i++) found |= out[i].x == 0 && out[i].y == 1;
    EXPECT_TRUE(found);
}

TEST_F(Rasterizer, FlatAndOneLinePolygonsDrawNothing) {
    // All three points share one row, so the outline has no area. Filled shapes do include their
    // last row, so this case needs its own answer.
    Point flat[] = {{10, 50}, {200, 50}, {100, 50}};
    KvDrawPolygonSolid(flat, 3, plat::rgb(255, 255, 255));
    EXPECT_EQ(filledCount(), 0);
}

TEST_F(Rasterizer, ColourIndices) {
    Point p[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    KvDrawPolygonSolid(p, 4, plat::rgb(255, 255, 255));
    EXPECT_EQ(engine_test::pixelAt(20, 20), 255);
    KvDrawPolygonHalftone(p, 4, plat::rgb(255, 255, 255));
    // White must dither to the same index in every cell, with no darker dots.
    for (int y = 10; y < 30; y++)
        for (int x = 10; x < 30; x++) ASSERT_EQ(engine_test::pixelAt(x, y), 255);
    // One step below white already gets another index, so 255 stands for exact white only.
    KvDrawPolygonSolid(p, 4, plat::rgb(254, 254, 254));
    EXPECT_EQ(engine_test::pixelAt(20, 20), 188);
}

TEST_F(Rasterizer, MidGreyDithersSevenCellsUpAndNineDown) {
    uint8_t pattern[16];
    buildHalftonePattern(plat::rgb(128, 128, 128), pattern);
    // An index is built from three levels weighted 1, 6 and 36, so equal levels of 2 give entry 86
    // and equal levels of 3 give entry 129. Mid grey lies between these two.
    const int level2 = HalftoneIndex[2 + 6 * 2 + 36 * 2], level3 = HalftoneIndex[3 + 6 * 3 + 36 * 3];
    int up = 0;
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(pattern[i], DitherMatrix[i] < 8 ? level3 : level2) << i;
        up += pattern[i] == level3;
    }
    EXPECT_EQ(up, 7);
}

TEST_F(Rasterizer, ElevenPixelSpanFillsExactlyItsPixels) {
    // The background is 7, not 0, so a stray write of any other value shows up.
    std::vector<uint8_t> buffer(16 * 8, 7);
    // Both ends are filled: columns 3 to 13 are eleven pixels and rows 2 to 5 are four.
    Point p[] = {{3, 2}, {13, 2}, {13, 5}, {3, 5}};
    FillPolygonSolid(buffer.data(), 16, p, 4, 200);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++)
            EXPECT_EQ(buffer[y * 16 + x], (y >= 2 && y <= 5 && x >= 3 && x <= 13) ? 200 : 7) << x << "," << y;
    uint8_t pattern[16];
    // Sixteen different values show which cell each pixel took. The pattern is anchored to the
    // buffer, not to the polygon: the corner pixel (3, 2) takes cell 2 * 4 + 3 = 11, value 111.
    for (int i = 0; i < 16; i++) pattern[i] = uint8_t(100 + i);
    FillPolygonPattern(buffer.data(), 16, p, 4, pattern);
    for (int y = 2; y <= 5; y++)
        for (int x = 3; x <= 13; x++) EXPECT_EQ(buffer[y * 16 + x], 100 + (y % 4) * 4 + x % 4);
    EXPECT_EQ(buffer[2 * 16 + 2], 7);
    EXPECT_EQ(buffer[2 * 16 + 14], 7);
}

TEST_F(Rasterizer, AdjacentHalftonePolygonsMeetWithoutASeam) {
    plat::ColorRef colour = plat::rgb(90, 160, 30);
    Point a[] = {{100, 100}, {300, 120}, {180, 300}};
    // Shares the edge from (300, 120) to (180, 300) with the first triangle. Both may fill pixels
    // along it, because the pattern depends on position only and gives the same value twice.
    Point b[] = {{300, 120}, {320, 310}, {180, 300}};
    KvDrawPolygonHalftone(a, 3, colour);
    KvDrawPolygonHalftone(b, 3, colour);
    uint8_t pattern[16];
    buildHalftonePattern(colour, pattern);
    // The outline of both triangles together. It is convex, as insideDepth needs.
    std::vector<Point> quad = {{100, 100}, {300, 120}, {320, 310}, {180, 300}};
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            uint8_t v = engine_test::pixelAt(x, y);
            // 0 is read as unfilled, so the chosen colour must not have index 0 in its pattern.
            if (v) {
                ASSERT_EQ(v, pattern[(y % 4) * 4 + x % 4]) << x << "," << y;
            }
            if (insideDepth(quad, x, y) >= 1.0) {
                ASSERT_NE(v, 0) << "seam at " << x << "," << y;
            }
        }
}

// The halftone filler keeps the last colour's pattern: each change of
// colour, and a return to an earlier one, must still dither its own colour.
TEST_F(Rasterizer, EachHalftoneColourInARunDithersItsOwnPattern) {
    // The run repeats a colour, changes it, returns to it and then changes red alone by 10, so a
    // pattern kept too long shows up in at least one step.
    const plat::ColorRef colours[] = {plat::rgb(90, 160, 30), plat::rgb(90, 160, 30), plat::rgb(200, 20, 120),
                                      plat::rgb(90, 160, 30), plat::rgb(100, 160, 30)};
    Point p[] = {{10, 10}, {60, 12}, {40, 50}};
    for (plat::ColorRef colour : colours) {
        // Each triangle is drawn over the last one without clearing, so a pixel not rewritten
        // would keep the earlier pattern.
        KvDrawPolygonHalftone(p, 3, colour);
        uint8_t pattern[16];
        buildHalftonePattern(colour, pattern);
        for (int y = 10; y <= 50; y++)
            for (int x = 10; x <= 60; x++)
                if (insideDepth({p, p + 3}, x, y) >= 1.0) {
                    ASSERT_EQ(engine_test::pixelAt(x, y), pattern[(y % 4) * 4 + x % 4]) << x << "," << y;
                }
    }
}

TEST_F(Rasterizer, TrueColourFillsTheExactColour) {
    engine_test::useSurface(64, 48, false);
    Point p[] = {{5, 5}, {40, 8}, {30, 40}};
    KvDrawPolygonSolid(p, 3, plat::rgb(123, 45, 67));
    std::vector<uint32_t> rgb = engine_test::rgbPixels();
    // The pixel at (25, 20), with red in the high byte: 123, 45, 67 is 7B, 2D, 43.
    EXPECT_EQ(rgb[20 * 64 + 25], 0x7B2D43u);
    // In true colour the halftone call must not dither; it gives the exact colour too.
    KvDrawPolygonHalftone(p, 3, plat::rgb(1, 2, 3));
    rgb = engine_test::rgbPixels();
    EXPECT_EQ(rgb[20 * 64 + 25], 0x010203u);
    EXPECT_EQ(rgb[0], 0u);
}

TEST_F(Rasterizer, TallSurfacesAreFilledToTheBottomAndLongOutlinesAreRefused) {
    engine_test::useSurface(64, 1300, true);
    // The shape overshoots the top and bottom, so rows 0 and 1299 are filled only if clipping
    // keeps the full height.
    Point p[] = {{10, -5}, {50, -5}, {50, 1400}, {10, 1400}};
    KvDrawPolygonSolid(p, 4, plat::rgb(255, 255, 255));
    EXPECT_EQ(engine_test::pixelAt(30, 0), 255);
    EXPECT_EQ(engine_test::pixelAt(30, 1250), 255);
    EXPECT_EQ(engine_test::pixelAt(30, 1299), 255);
    std::vector<Point> many;
    // One point more than the limit, on a circle round (32, 600). Column 32 runs through its
    // middle, so any fill would be counted there.
    for (int i = 0; i < MaxFillPoints + 1; i++)
        many.push_back({int(32 + 20 * std::cos(i * 0.3)), int(600 + 20 * std::sin(i * 0.3))});
    // The first polygon covered column 32, so it has to be wiped before counting.
    std::memset(engine_test::surfaceBytes(), 0, size_t(engine_test::stride()) * 1300);
    KvDrawPolygonSolid(many.data(), int(many.size()), plat::rgb(255, 255, 255));
    int filled = 0;
    for (int y = 0; y < 1300; y++) filled += engine_test::pixelAt(32, y) != 0;
    EXPECT_EQ(filled, 0);
}

TEST_F(Rasterizer, FarOffPointsAreClippedNotOverrun) {
    // Differences such as INT_MAX - INT_MIN do not fit in an int, so clipping has to work them out
    // in a wider type. No pixel is checked: the test passes when both calls return.
    Point p[] = {{INT_MIN, INT_MIN}, {INT_MAX, 100}, {300, INT_MAX}};
    KvDrawPolygonSolid(p, 3, plat::rgb(255, 255, 255));
    KvDrawPolygonHalftone(p, 3, plat::rgb(255, 255, 255));
    SUCCEED();
}
