// Pixels, lines, rectangles and polygons.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "draw_support.h"

using namespace draw_test;

// Draws pixels, lines, rectangles and polygons into small in-memory surfaces, then reads the pixel
// memory back to see which ones changed. Where a pen or brush is needed, it is selected into the
// surface's DC, and the tool it displaced is selected back before the new one is deleted. Results
// are judged by pixel counts, bounding boxes and single values. Lines are also compared with
// referenceLine, a walk that visits each step, and coordinates at the ends of the int range check
// that clipping does not overflow.
TEST(DrawShapes, SetPixelOnAPaletteSurfaceTakesTheNearestEntry) {
    Surface s(4, 1, 8);
    EXPECT_EQ(plat::setPixel(s.dc, 0, 0, plat::rgb(255, 255, 255)), plat::rgb(255, 255, 255));
    // The return value is the colour of the entry used, while the surface itself stores that
    // entry's index.
    EXPECT_EQ(s.value(0, 0), 255u);
    EXPECT_EQ(plat::setPixel(s.dc, 1, 0, plat::rgb(250, 2, 1)), plat::rgb(255, 0, 0));
    EXPECT_EQ(s.value(1, 0), 249u);
    // With a width of 4, x runs from 0 to 3, so 4 and -1 are both outside and the call answers
    // with all bits set instead of a colour.
    EXPECT_EQ(plat::setPixel(s.dc, 4, 0, plat::rgb(255, 255, 255)), 0xFFFFFFFFu) << "outside";
    EXPECT_EQ(plat::setPixel(s.dc, -1, 0, plat::rgb(255, 255, 255)), 0xFFFFFFFFu);

    // The same colour in a surface of other colours, and back: each takes
    // its own table's entry.
    plat::RgbQuad reversed[256];
    halftoneTable(reversed);
    // Reversing moves entry i to 255 - i, so white goes from 255 to 0 and pure red from 249 to 6,
    // the two indices expected below.
    std::reverse(reversed, reversed + 256);
    Surface other(4, 1, 8, reversed);
    EXPECT_EQ(plat::setPixel(other.dc, 0, 0, plat::rgb(255, 255, 255)), plat::rgb(255, 255, 255));
    EXPECT_EQ(other.value(0, 0), 0u);
    EXPECT_EQ(plat::setPixel(other.dc, 1, 0, plat::rgb(250, 2, 1)), plat::rgb(255, 0, 0));
    EXPECT_EQ(other.value(1, 0), 6u);
    // Returning to the first surface shows that a match found in the other table is not reused
    // here: white must be 255 again, not 0.
    EXPECT_EQ(plat::setPixel(s.dc, 2, 0, plat::rgb(255, 255, 255)), plat::rgb(255, 255, 255));
    EXPECT_EQ(s.value(2, 0), 255u);
}

TEST(DrawShapes, LineToLeavesOutTheEndPointAndMovesThePosition) {
    Surface s(10, 10, 32);
    // Width 0 draws a line one pixel thick.
    plat::Pen* pen = plat::createPen(plat::PenSolid, 0, plat::rgb(255, 255, 255));
    plat::Pen* previous = plat::selectPen(s.dc, pen);
    plat::Point before;
    plat::moveTo(s.dc, 2, 3, nullptr);
    plat::lineTo(s.dc, 7, 3);
    // x from 2 to 6 makes five pixels; the end point at 7 stays black.
    EXPECT_EQ(s.count(0xFFFFFF), 5);
    EXPECT_EQ(s.value(2, 3), 0xFFFFFFu);
    EXPECT_EQ(s.value(7, 3), 0u);
    plat::lineTo(s.dc, 7, 8);
    EXPECT_EQ(s.value(7, 3), 0xFFFFFFu) << "drawn by the next line";
    EXPECT_EQ(s.value(7, 8), 0u);
    // The position is the end of the last line even though that pixel was not drawn, and moveTo
    // hands it back through its last argument.
    plat::moveTo(s.dc, 0, 0, &before);
    EXPECT_EQ(before.x, 7);
    EXPECT_EQ(before.y, 8);
    // A polyline closed by repeating its first point outlines it whole.
    s.fill(0);
    const plat::Point square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
    plat::polyline(s.dc, square, 5);
    // Each side spans 4 pixels and leaves its end corner to the next side, so 4 * 4 = 16 with no
    // corner missed or counted twice.
    EXPECT_EQ(s.count(0xFFFFFF), 16);
    // This displaces the white pen, not the DC's first one; previous still holds that one for the
    // end of the test.
    plat::selectPen(s.dc, plat::stockPen(plat::StockNullPen));
    s.fill(0);
    plat::polyline(s.dc, square, 5);
    EXPECT_EQ(s.count(0xFFFFFF), 0) << "the null pen draws nothing";
    plat::selectPen(s.dc, previous);
    plat::deletePen(pen);
}

TEST(DrawShapes, RectanglesOutlineWithThePenAndFillWithTheBrush) {
    struct Case {
        bool nullPen, nullBrush;
        plat::Rect ink;  // where anything is drawn
        // The 6 by 4 box has a border of 2 * 6 + 2 * 4 - 4 = 16 pixels and an inside of 4 * 2 = 8.
        // With a null pen the box is 5 by 3 and all of it is fill, 15.
        int outline, fill;
    };
    // Rectangle(2, 2, 8, 6): right and bottom are outside.
    // clang-format off
    const Case cases[] = {
        {false, false, {2, 2, 8, 6}, 16, 8},
        {false, true, {2, 2, 8, 6}, 16, 0},
        {true, false, {2, 2, 7, 5}, 0, 15},  // a null pen leaves it a pixel short
    };
    // clang-format on
    for (const Case& c : cases) {
        Surface s(10, 8, 32);
        plat::Pen* pen = plat::createPen(plat::PenSolid, 0, plat::rgb(255, 0, 0));
        plat::Brush* brush = plat::createSolidBrush(plat::rgb(0, 0, 255));
        plat::Pen* p = plat::selectPen(s.dc, c.nullPen ? plat::stockPen(plat::StockNullPen) : pen);
        plat::Brush* b = plat::selectBrush(s.dc, c.nullBrush ? plat::stockBrush(plat::StockNullBrush) : brush);
        plat::rectangle(s.dc, 2, 2, 8, 6);
        plat::Rect r = s.boundsNot(0);
        EXPECT_EQ(r.left, c.ink.left);
        EXPECT_EQ(r.top, c.ink.top);
        EXPECT_EQ(r.right, c.ink.right);
        EXPECT_EQ(r.bottom, c.ink.bottom);
        // A 32-bit pixel reads as red, green, blue from high to low, so rgb(255, 0, 0) is counted
        // as 0xFF0000.
        EXPECT_EQ(s.count(0xFF0000), c.outline);
        EXPECT_EQ(s.count(0x0000FF), c.fill);
        plat::selectPen(s.dc, p);
        plat::selectBrush(s.dc, b);
        // Both tools are created in each case, even when a stock one took their place in the DC,
        // so both are deleted whichever way the case went.
        plat::deletePen(pen);
        plat::deleteBrush(brush);
    }
}

TEST(DrawShapes, APolygonOverTheWholeViewFillsItExactly) {
    Surface s(12, 9, 32);
    plat::Brush* brush = plat::createSolidBrush(plat::rgb(0, 255, 0));
    plat::Brush* b = plat::selectBrush(s.dc, brush);
    plat::Pen* p = plat::selectPen(s.dc, plat::stockPen(plat::StockNullPen));
    // The corners lie one past the last column and row, so the fill has to reach x = 11 and y = 8
    // and stop there.
    const plat::Point view[] = {{0, 0}, {12, 0}, {12, 9}, {0, 9}};
    plat::polygon(s.dc, view, 4);
    EXPECT_EQ(s.count(0x00FF00), 12 * 9);
    // Two triangles sharing an edge cover a square once, no gaps.
    s.fill(0);
    const plat::Point upper[] = {{0, 0}, {8, 0}, {0, 8}};
    const plat::Point lower[] = {{8, 0}, {8, 8}, {0, 8}};
    plat::polygon(s.dc, upper, 3);
    int first = s.count(0x00FF00);
    plat::polygon(s.dc, lower, 3);
    EXPECT_EQ(s.count(0x00FF00), 64);
    // Half the square is 32 pixels. Which triangle gets the pixels on the shared diagonal is left
    // open, so the first may have 25 to 39, but after the second no pixel of the 64 may be
    // missing.
    EXPECT_GT(first, 24);
    EXPECT_LT(first, 40);
    // Far outside the surface: clipped, no harm.
    const plat::Point huge[] = {{-100000, -5}, {100000, -5}, {0, 100000}};
    EXPECT_TRUE(plat::polygon(s.dc, huge, 3));
    plat::selectBrush(s.dc, b);
    plat::selectPen(s.dc, p);
    plat::deleteBrush(brush);
}

TEST(DrawShapes, ThickPensCoverASquareAboutEachPoint) {
    Surface s(20, 20, 32);
    plat::Pen* thick = plat::createPen(plat::PenSolid, 3, plat::rgb(255, 255, 255));
    plat::Pen* p = plat::selectPen(s.dc, thick);
    plat::moveTo(s.dc, 5, 10, nullptr);
    plat::lineTo(s.dc, 15, 10);
    plat::Rect r = s.boundsNot(0);
    // A width of 3 about row 10 covers rows 9, 10 and 11; the bottom of the box is exclusive,
    // hence 12.
    EXPECT_EQ(r.top, 9);
    EXPECT_EQ(r.bottom, 12);
    plat::selectPen(s.dc, p);
    plat::deletePen(thick);
}

namespace {

// The plain step-by-step walk, as lines were drawn before the steps off the
// surface were skipped: the reference for the pixels a line draws.
void referenceLine(Surface& s, int x0, int y0, int x1, int y1, int width) {
    auto plot = [&](int x, int y) {
        // Widths 0 and 1 both plot a single pixel. Width 3 covers -1 to +1 about the point, while
        // an even width leans to the upper left: 4 covers -2 to +1.
        int size = width <= 1 ? 1 : width, from = width <= 1 ? 0 : -(width / 2);
        for (int v = y + from; v < y + from + size; v++)
            for (int u = x + from; u < x + from + size; u++)
                if (u >= 0 && v >= 0 && u < s.desc().width && v < s.desc().height) s.set(u, v, 0xFFFFFF);
    };
    // dy is kept negative so that one error term serves both axes and all directions.
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    // An axis without length gets a step of -1, but the tests in the loop then never take it.
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    // The loop ends on reaching the end point without plotting it, as lineTo does, so a line from
    // a point to itself draws nothing.
    while (x != x1 || y != y1) {
        plot(x, y);
        // Doubled once before err changes, so both tests judge the same value and can both step,
        // which gives a diagonal move. From (0, 0) to (3, 1) err starts at 2 and the walk plots
        // (0, 0), (1, 0) and (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The end points and the pen width of one line. The longest case takes about 18 million steps;
// ends near the int limits would overflow the int arithmetic of the reference, so they have their
// own test.
struct LineCase {
    int x0, y0, x1, y1, width;
};

}  // namespace

// Lines inside, crossing and missing the surface, in every direction, draw
// the pixels of the step-by-step walk.
TEST(DrawShapes, LinesOffTheSurfaceDrawThePixelsOfTheStepByStepWalk) {
    // clang-format off
    const LineCase cases[] = {
        {2, 3, 30, 17, 0},         {30, 17, 2, 3, 0},           {5, 2, 9, 28, 0},          {9, 28, 5, 2, 0},
        {-50, -7, 80, 40, 0},      {80, 40, -50, -7, 0},        {-7, -50, 40, 80, 0},      {40, 80, -7, -50, 0},
        {-1000, 12, 1000, 13, 0},  {13, -1000, 14, 1000, 0},    {-600, -611, 600, 589, 0}, {-5, 35, 45, -15, 0},
        {-100, 0, 0, -100, 0},     {40, 100, 100, 40, 0},       {-9000001, -3, 9000002, 30, 0},
        {17, 5000000, 3, -4999999, 0}, {-50, 10, 80, 20, 3},   {10, -50, 20, 80, 4},     {-2, -2, -40, 60, 3},
        {-300, 31, 300, 33, 5},    {0, 0, 0, 0, 0},             {31, 31, 32, 32, 0},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        Surface drawn(32, 32, 32);
        Surface expected(32, 32, 32);
        plat::Pen* pen = plat::createPen(plat::PenSolid, c.width, plat::rgb(255, 255, 255));
        plat::Pen* previous = plat::selectPen(drawn.dc, pen);
        plat::moveTo(drawn.dc, c.x0, c.y0, nullptr);
        plat::lineTo(drawn.dc, c.x1, c.y1);
        plat::selectPen(drawn.dc, previous);
        plat::deletePen(pen);
        referenceLine(expected, c.x0, c.y0, c.x1, c.y1, c.width);
        // Mismatches are summed over the surface so that a failing case reports once, with its end
        // points, and not once for each pixel.
        int differing = 0;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) differing += drawn.value(x, y) != expected.value(x, y);
        EXPECT_EQ(differing, 0) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1 << " width " << c.width;
    }
}

// A point whose conversion gave the most negative integer: the line comes
// from billions of pixels away and still draws its few visible pixels.
TEST(DrawShapes, LinesFromTheEndsOfTheIntegerRangeDrawTheirVisiblePart) {
    Surface s(16, 16, 32);
    plat::Pen* previous = plat::selectPen(s.dc, plat::stockPen(plat::StockWhitePen));
    // The distance from INT_MIN to 10 is 2147483658, more than an int holds.
    plat::moveTo(s.dc, INT_MIN, 5, nullptr);
    plat::lineTo(s.dc, 10, 5);
    EXPECT_EQ(s.count(0xFFFFFF), 10);
    EXPECT_EQ(s.boundsNot(0).left, 0);
    EXPECT_EQ(s.boundsNot(0).right, 10);
    s.fill(0);
    plat::moveTo(s.dc, INT_MIN, INT_MIN, nullptr);
    plat::lineTo(s.dc, 10, 10);
    EXPECT_EQ(s.count(0xFFFFFF), 10) << "the diagonal through (0, 0) to (9, 9)";
    for (int i = 0; i < 10; i++) EXPECT_EQ(s.value(i, i), 0xFFFFFFu) << i;
    s.fill(0);
    // The first four edges run along the borders of the int range, far from the surface. The last
    // goes from corner to corner through x = y, so it is the one that leaves pixels.
    const plat::Point far[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX},
                               {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    plat::polyline(s.dc, far, 6);
    EXPECT_GT(s.count(0xFFFFFF), 0) << "the diagonal crosses the surface";
    plat::selectPen(s.dc, previous);
}

// An edge from the most negative integer: its slope is figured without
// overflow, so the fill stops at the near edge instead of wrapping round.
TEST(DrawShapes, APolygonReachingTheEndOfTheIntegerRangeFillsWhatLiesInside) {
    Surface s(32, 32, 32);
    plat::Brush* brush = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::Brush* previousBrush = plat::selectBrush(s.dc, brush);
    plat::Pen* previousPen = plat::selectPen(s.dc, plat::stockPen(plat::StockNullPen));
    const plat::Point triangle[] = {{INT_MIN, 0}, {20, 0}, {20, 20}};
    plat::polygon(s.dc, triangle, 3);
    plat::Rect r = s.boundsNot(0);
    // At y = 19 the long edge is still about 107 million pixels left of x = 0, so each of the rows
    // 0 to 19 is filled from the surface's left side up to x = 19.
    EXPECT_EQ(s.count(0xFFFFFF), 20 * 20);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 20);
    plat::selectPen(s.dc, previousPen);
    plat::selectBrush(s.dc, previousBrush);
    plat::deleteBrush(brush);
}
