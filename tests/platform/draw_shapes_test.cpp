// Pixels, lines, rectangles and polygons.
#include "draw_support.h"

using namespace draw_test;

TEST(DrawShapes, SetPixelOnAPaletteSurfaceTakesTheNearestEntry) {
    Surface s(4, 1, 8);
    EXPECT_EQ(plat::setPixel(s.dc, 0, 0, plat::rgb(255, 255, 255)), plat::rgb(255, 255, 255));
    EXPECT_EQ(s.value(0, 0), 255u);
    EXPECT_EQ(plat::setPixel(s.dc, 1, 0, plat::rgb(250, 2, 1)), plat::rgb(255, 0, 0));
    EXPECT_EQ(s.value(1, 0), 249u);
    EXPECT_EQ(plat::setPixel(s.dc, 4, 0, plat::rgb(255, 255, 255)), 0xFFFFFFFFu) << "outside";
    EXPECT_EQ(plat::setPixel(s.dc, -1, 0, plat::rgb(255, 255, 255)), 0xFFFFFFFFu);
}

TEST(DrawShapes, LineToLeavesOutTheEndPointAndMovesThePosition) {
    Surface s(10, 10, 32);
    plat::Pen* pen = plat::createPen(plat::PenSolid, 0, plat::rgb(255, 255, 255));
    plat::Pen* previous = plat::selectPen(s.dc, pen);
    plat::Point before;
    plat::moveTo(s.dc, 2, 3, nullptr);
    plat::lineTo(s.dc, 7, 3);
    EXPECT_EQ(s.count(0xFFFFFF), 5);
    EXPECT_EQ(s.value(2, 3), 0xFFFFFFu);
    EXPECT_EQ(s.value(7, 3), 0u);
    plat::lineTo(s.dc, 7, 8);
    EXPECT_EQ(s.value(7, 3), 0xFFFFFFu) << "drawn by the next line";
    EXPECT_EQ(s.value(7, 8), 0u);
    plat::moveTo(s.dc, 0, 0, &before);
    EXPECT_EQ(before.x, 7);
    EXPECT_EQ(before.y, 8);
    // A polyline closed by repeating its first point outlines it whole.
    s.fill(0);
    const plat::Point square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
    plat::polyline(s.dc, square, 5);
    EXPECT_EQ(s.count(0xFFFFFF), 16);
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
        plat::Rect ink;   // where anything is drawn
        int outline, fill;
    };
    // Rectangle(2, 2, 8, 6): right and bottom are outside.
    const Case cases[] = {
        {false, false, {2, 2, 8, 6}, 16, 8},
        {false, true, {2, 2, 8, 6}, 16, 0},
        {true, false, {2, 2, 7, 5}, 0, 15},  // a null pen leaves it a pixel short
    };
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
        EXPECT_EQ(s.count(0xFF0000), c.outline);
        EXPECT_EQ(s.count(0x0000FF), c.fill);
        plat::selectPen(s.dc, p);
        plat::selectBrush(s.dc, b);
        plat::deletePen(pen);
        plat::deleteBrush(brush);
    }
}

TEST(DrawShapes, APolygonOverTheWholeViewFillsItExactly) {
    Surface s(12, 9, 32);
    plat::Brush* brush = plat::createSolidBrush(plat::rgb(0, 255, 0));
    plat::Brush* b = plat::selectBrush(s.dc, brush);
    plat::Pen* p = plat::selectPen(s.dc, plat::stockPen(plat::StockNullPen));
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
    EXPECT_EQ(r.top, 9);
    EXPECT_EQ(r.bottom, 12);
    plat::selectPen(s.dc, p);
    plat::deletePen(thick);
}
