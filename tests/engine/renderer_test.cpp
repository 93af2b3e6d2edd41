/*
 * Draws small hand-made scenes on a headless 640 by 480 surface and checks the polygon list, the
 * returned polygon count and single pixels. Each test places models in the global scene, renders,
 * and then reads the shared buffers, which hold the latest frame only. The expected numbers follow
 * from a camera at the origin looking along +X, a near plane at depth 30 and a projection that
 * multiplies by 300 and divides by depth around the point (320, 240). Together the tests cover
 * culling, near clipping, lighting, draw order, the list's limit and its warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/internal/shading.h"
#include "engine/rasterizer.h"
#include "engine_fixture.h"
#include "platform/headless/headless.h"

using namespace pelikor;
using namespace pelikor::engine_state;
using engine_test::TestModel;

namespace {

// Seen from the camera at the origin along +X, a square facing it.
std::vector<Vec3> squareAt(float s) { return {{0, -s, -s}, {0, -s, s}, {0, s, s}, {0, s, -s}}; }

class Renderer : public ::testing::Test {
protected:
    // Scene, parameters and buffers are globals shared by all tests in the process, so each test
    // starts from a known state. Tests therefore change only what they need, such as the style or
    // showWarnings.
    void SetUp() override {
        engine_test::resetLayers();
        engine_test::useSurface(640, 480, true);
        engine_test::defaultParameters();
        engine_test::clearScene();
    }
    void TearDown() override { engine_test::resetLayers(); }

    // Copies the corners out of the shared list, which the next render overwrites. The index must
    // be below the count that the last render returned; nothing checks it here.
    static std::vector<plat::Point> points(int i) {
        const ScreenPolygon& p = buffers.polygonList[i];
        return std::vector<plat::Point>(p.points, p.points + p.pointCount);
    }
};

// Order and starting corner count too: the same polygon listed from another corner is not equal.
bool samePoints(const std::vector<plat::Point>& a, const std::vector<plat::Point>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

}  // namespace

TEST_F(Renderer, SphereWhollyBehindTheNearPlaneIsCulledAndOneTouchingItIsClipped) {
    TestModel square(squareAt(10), {{0, 1, 2, 3}});
    square.model.radius = 20;
    engine_test::place(1, &square.model, 9.9f, 0, 0);  // D + radius = 29.9
    // 29.9 falls just short of the near plane at 30, so the whole object is rejected by its
    // sphere. The radius is set by hand to get that margin.
    EXPECT_EQ(KvRenderScene(1, Scene), 0);
    engine_test::place(1, &square.model, 50, 0, 0);  // D - radius = 30
    ASSERT_EQ(KvRenderScene(1, Scene), 1);
    EXPECT_EQ(buffers.polygonList[0].depth, 50.0f);
    // 10 units at depth 50 give 300 * 10 / 50 = 60 pixels. World -y goes right and -z goes down,
    // so the first corner (-10, -10) lands at (380, 300).
    EXPECT_TRUE(samePoints(points(0), {{380, 300}, {380, 180}, {260, 180}, {260, 300}}));
}

TEST_F(Renderer, QuadCrossingTheNearPlaneGetsTwoCornersOnThePlane) {
    TestModel floor({{10, -50, -20}, {100, -50, -20}, {100, 50, -20}, {10, 50, -20}}, {{0, 1, 2, 3}});
    engine_test::place(1, &floor.model, 0, 0, 0);
    ASSERT_EQ(KvRenderScene(1, Scene), 1);
    // The crossings at depth 30 come out at 320 +- 300 * 50 / 30 and
    // 240 + 300 * 20 / 30.
    EXPECT_TRUE(samePoints(points(0), {{820, 440}, {470, 300}, {170, 300}, {-180, 440}}));
    // The depth kept is that of the far corners, not the 30 of the crossings nor the mean of 65.
    // The corners at 820 and -180 also show that points are not clamped to the surface's width.
    EXPECT_EQ(buffers.polygonList[0].depth, 100.0f);
}

TEST_F(Renderer, TrianglesAcrossTheNearPlane) {
    struct Case {
        std::vector<Vec3> corners;
        // Each edge that crosses the plane adds a corner: one corner in front plus two crossings
        // makes 3, two in front plus two crossings makes 4. A value of 0 means that the face is
        // dropped, as happens when a corner lies on the plane and none is beyond it.
        int points;
    } cases[] = {
        {{{100, 0, -20}, {10, 50, -20}, {10, -50, -20}}, 3},   // one corner in front
        {{{100, -50, -20}, {100, 50, -20}, {10, 0, -20}}, 4},  // two in front
        {{{30, 0, -20}, {10, 5, -20}, {10, -5, -20}}, 0},      // touching the plane only
        {{{100, 0, -20}, {100, 50, -20}, {40, 0, -20}}, 3},    // all in front
    };
    for (const Case& c : cases) {
        TestModel t(c.corners, {{0, 1, 2}});
        engine_test::place(1, &t.model, 0, 0, 0);
        EXPECT_EQ(KvRenderScene(1, Scene), c.points ? 1 : 0);
        if (c.points) {
            EXPECT_EQ(buffers.polygonList[0].pointCount, c.points);
        }
    }
}

TEST_F(Renderer, DroppedFaceLeavesItsListEntryForTheNext) {
    TestModel touching({{30, 0, -20}, {10, -5, -20}, {10, 5, -20}}, {{0, 2, 1}});
    TestModel square(squareAt(10), {{0, 1, 2, 3}});
    engine_test::place(1, &touching.model, 0, 0, 0);
    engine_test::place(2, &square.model, 77, 0, 0);
    // The first object's face passes the facing test but vanishes in clipping. The count of 1,
    // with the square in entry 0, shows that the dropped face used up no entry and left no gap.
    ASSERT_EQ(KvRenderScene(2, Scene), 1);
    EXPECT_EQ(buffers.polygonList[0].depth, 77.0f);
}

TEST_F(Renderer, EdgeOnFaceIsKeptAndBackFaceIsNot) {
    TestModel edgeOn({{50, -10, 0}, {80, 0, 0}, {50, 10, 0}}, {{0, 1, 2}});
    engine_test::place(1, &edgeOn.model, 0, 0, 0);
    // All corners have z = 0, so the camera lies in the face's own plane and the facing value is
    // exactly zero. Zero counts as visible.
    EXPECT_EQ(KvRenderScene(1, Scene), 1);
    // Reversing the corner order turns the normal away from the camera, which is the only
    // difference from the squares drawn elsewhere.
    TestModel back(squareAt(10), {{3, 2, 1, 0}});
    engine_test::place(1, &back.model, 100, 0, 0);
    EXPECT_EQ(KvRenderScene(1, Scene), 0);
}

TEST_F(Renderer, LitColours) {
    struct Case {
        // The vector is the way the light travels. The square's normal points to -x, back at the
        // camera, so (1, 0, 0) strikes it head on and (-1, 0, 0) comes from behind.
        Vec3 light;
        float specular;
        plat::ColorRef expected;
    } cases[] = {
        {{-1, 0, 0}, 1.0f, plat::rgb(102, 51, 0)},    // turned away: ambient alone, no highlight
        {{1, 0, 0}, 0.0f, plat::rgb(255, 128, 0)},    // full light
        {{1, 0, 0}, 1.0f, plat::rgb(255, 255, 255)},  // full light and highlight: white
    };
    KvSetRenderStyle(2);
    for (const Case& c : cases) {
        TestModel square(squareAt(10), {{0, 1, 2, 3}}, {0, 255, 128, 0}, c.specular);
        engine_test::place(1, &square.model, 100, 0, 0, 1);
        // With ambient 0.4 the turned-away square gets 255 * 0.4 = 102 and 128 * 0.4 = 51.2, cut
        // to 51.
        KvSetLight(&c.light, 0.4f);
        ASSERT_EQ(KvRenderScene(1, Scene), 1);
        EXPECT_EQ(buffers.polygonList[0].color, c.expected);
    }
    // Unlit objects take the face's own colour.
    TestModel square(squareAt(10), {{0, 1, 2, 3}}, {0, 1, 2, 3});
    engine_test::place(1, &square.model, 100, 0, 0, 0);
    KvRenderScene(1, Scene);
    EXPECT_EQ(buffers.polygonList[0].color, plat::rgb(1, 2, 3));
}

TEST(Shade, IntensityToColour) {
    EXPECT_EQ(shadeColour({0, 255, 128, 0}, 0.4f), plat::rgb(102, 51, 0));
    // Up to 1 the colour is scaled, and from 1 to 2 it moves toward white. At 1.5 each channel
    // goes half of the way to 255: 100 + 77.5, 0 + 127.5 and 200 + 27.5, with the fractions
    // dropped.
    EXPECT_EQ(shadeColour({0, 100, 0, 200}, 1.5f), plat::rgb(177, 127, 227));
    EXPECT_EQ(shadeColour({0, 100, 0, 200}, 2.0f), plat::rgb(255, 255, 255));
    EXPECT_EQ(shadeColour({0, 100, 0, 200}, 0.0f), plat::rgb(0, 0, 0));
}

TEST_F(Renderer, FartherPolygonIsDrawnFirstWhateverTheListOrder) {
    TestModel nearSquare(squareAt(10), {{0, 1, 2, 3}}, {0, 255, 0, 0});
    TestModel farSquare(squareAt(20), {{0, 1, 2, 3}}, {0, 0, 0, 255});
    const uint8_t red = HalftoneIndex[5], blue = HalftoneIndex[36 * 5];
    for (int nearFirst = 0; nearFirst < 2; nearFirst++) {
        // Wipes the pixels of the first pass, so the second can't succeed on what the first one
        // drew.
        std::memset(engine_test::surfaceBytes(), 0, size_t(engine_test::stride()) * 480);
        // On the first pass the near square takes slot 2 and the far one slot 1; on the second
        // they change places. The picture must be the same both times.
        engine_test::place(1 + (1 - nearFirst), &nearSquare.model, 100, 0, 0);
        engine_test::place(1 + nearFirst, &farSquare.model, 101, 0, 0);
        ASSERT_EQ(KvRenderScene(2, Scene), 2);
        EXPECT_EQ(engine_test::pixelAt(320, 240), red);
        // The near square ends 30 pixels below the centre, at 270, while the far one reaches 300 *
        // 20 / 101, about 59, so row 290 belongs to it alone.
        EXPECT_EQ(engine_test::pixelAt(320, 290), blue);  // only the far one reaches there
    }
}

TEST_F(Renderer, WireframeOutlinesEveryFaceInSceneOrder) {
    KvSetRenderStyle(1);
    TestModel nearSquare(squareAt(20), {{0, 1, 2, 3}});
    TestModel farSquare(squareAt(10), {{0, 1, 2, 3}});
    engine_test::place(1, &nearSquare.model, 100, 0, 0);
    engine_test::place(2, &farSquare.model, 200, 0, 0);
    ASSERT_EQ(KvRenderScene(2, Scene), 2);
    // Ordered by depth, the 200 would come first. Keeping 100 in front shows that wireframe leaves
    // the list in scene order.
    EXPECT_EQ(buffers.polygonList[0].depth, 100.0f);
    EXPECT_EQ(buffers.polygonList[1].depth, 200.0f);
    auto rgb = engine_test::rgbPixels();
    // The hidden square's outline: 320 +- 15 at 240 +- 15.
    EXPECT_EQ(rgb[225 * 640 + 320], 0xFFFFFFu);
    EXPECT_EQ(rgb[240 * 640 + 335], 0xFFFFFFu);
    // The centre lies inside both outlines and stays black, so neither square was filled.
    EXPECT_EQ(rgb[240 * 640 + 320], 0u);
}

TEST_F(Renderer, StylesOutsideOneToFourDrawNothing) {
    TestModel square(squareAt(10), {{0, 1, 2, 3}});
    engine_test::place(1, &square.model, 100, 0, 0);
    for (int style : {0, 5}) {
        KvSetRenderStyle(style);
        // The polygon is still listed and counted; only the drawing is left out, so the return
        // value doesn't tell whether anything appeared.
        EXPECT_EQ(KvRenderScene(1, Scene), 1);
        EXPECT_EQ(engine_test::rgbPixels()[240 * 640 + 320], 0u);
    }
}

TEST_F(Renderer, UnknownRotationOrderSkipsTheObject) {
    TestModel square(squareAt(10), {{0, 1, 2, 3}});
    engine_test::place(1, &square.model, 100, 0, 0);
    Scene[1].rotationOrder = 8;
    // An order outside the known ones makes the object add no polygons at all, even though it is
    // visible and in front of the camera.
    EXPECT_EQ(KvRenderScene(1, Scene), 0);
    Scene[1].rotationOrder = -1;
    EXPECT_EQ(KvRenderScene(1, Scene), 0);
}

TEST_F(Renderer, ListStopsAtItsEndWithOneWarningPerFrame) {
    // 2600 small triangles facing the camera, twice: more than the list.
    std::vector<Vec3> v;
    std::vector<std::vector<int>> faces;
    const int side = 53;
    for (int i = 0; i < side * side; i++) v.push_back({0, float(i % side) - 26, float(i / side) - 26});
    for (int i = 0; i < 2600; i++) {
        // A row has 53 vertices but only 52 cells, so the row step is 53 while the cell number
        // wraps at 52. With i = 52 this gives b = 53, the first vertex of the second row.
        int b = (i / 52) * side + i % 52;
        faces.push_back({b, b + side, b + 1});
    }
    TestModel many(v, faces);
    engine_test::place(1, &many.model, 300, 0, 0);
    engine_test::place(2, &many.model, 400, 0, 0);
    parameters.showWarnings = 1;
    size_t before = plat::headless::messageBoxes().size();
    // The two objects offer 5200 triangles. The 200 beyond the limit are refused, yet they raise a
    // single message box, not one each.
    EXPECT_EQ(KvRenderScene(2, Scene), MaxPolygons);
    const auto& boxes = plat::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().caption, "KORVAL");
    EXPECT_EQ(boxes.back().text, "１画面に表示できる最大ポリゴン数\n5000を越えました。");
    EXPECT_EQ(boxes.back().icon, plat::IconWarning);
}

TEST_F(Renderer, ThePolygonPeakIsTheFullestSceneSinceItWasLastTaken) {
    TestModel square(squareAt(10), {{0, 1, 2, 3}, {0, 1, 2, 3}});
    engine_test::place(1, &square.model, 50, 0, 0);
    engine_test::place(2, &square.model, 60, 0, 0);
    EXPECT_EQ(KvRenderScene(2, Scene), 4);
    EXPECT_EQ(KvRenderScene(1, Scene), 2);
    // The fuller first frame, with 4 polygons, outlives the later one with 2. Taking the value
    // resets it, so a second call gives 0 until something is rendered again.
    EXPECT_EQ(KvTakePolygonPeak(), 4);
    EXPECT_EQ(KvTakePolygonPeak(), 0);
    KvRenderScene(1, Scene);
    EXPECT_EQ(KvTakePolygonPeak(), 2);
}

// A full list warns only for a polygon that would really be added: a face
// that near clipping drops after the 5000th says nothing.
TEST_F(Renderer, AFullListWarnsOnlyForAPolygonThatWouldBeAdded) {
    std::vector<Vec3> v;
    std::vector<std::vector<int>> faces;
    const int side = 51;
    for (int i = 0; i < side * side; i++) v.push_back({0, float(i % side) - 25, float(i / side) - 25});
    for (int i = 0; i < 2500; i++) {
        // This time 50 by 50 cells make exactly 2500 triangles, so two copies fill the list to its
        // last entry without going over.
        int b = (i / 50) * side + i % 50;
        faces.push_back({b, b + side, b + 1});
    }
    TestModel half(v, faces);
    // Turned toward the camera, touching the near plane only.
    TestModel touching({{30, 0, -20}, {10, -5, -20}, {10, 5, -20}}, {{0, 2, 1}});
    TestModel square(squareAt(10), {{0, 1, 2, 3}});
    engine_test::place(1, &half.model, 300, 0, 0);
    engine_test::place(2, &half.model, 400, 0, 0);
    engine_test::place(3, &touching.model, 0, 0, 0);
    parameters.showWarnings = 1;
    size_t before = plat::headless::messageBoxes().size();
    EXPECT_EQ(KvRenderScene(3, Scene), MaxPolygons);
    EXPECT_EQ(plat::headless::messageBoxes().size(), before) << "the dropped face was never going to be added";
    // This face survives clipping, so it is the first that really needs entry 5001. The touching
    // face is still in the scene and must add no second warning.
    engine_test::place(4, &square.model, 77, 0, 0);
    EXPECT_EQ(KvRenderScene(4, Scene), MaxPolygons);
    EXPECT_EQ(plat::headless::messageBoxes().size(), before + 1);
}

// A face whose facing is not a number is never transformed: it is treated
// as turned away instead of being drawn from another object's corners.
TEST_F(Renderer, AFaceWhoseFacingIsNotANumberIsNotDrawn) {
    TestModel other(squareAt(10), {{0, 1, 2, 3}});
    // Vertices 3 to 5 are used by the second face alone, so no other face of this model would get
    // them transformed.
    TestModel broken({{0, -5, -5}, {0, -5, 5}, {0, 5, 5}, {0, 20, -20}, {0, 20, 20}, {0, 30, 0}},
                     {{0, 1, 2}, {3, 4, 5}});
    // Ordered comparisons with NaN are false, so a test that only rejects faces found to be turned
    // away would let this one pass.
    broken.faces[1].normal = {NAN, 0, 0};
    engine_test::place(1, &other.model, 60, 0, 0);
    engine_test::place(2, &broken.model, 100, 0, 0);
    // One polygon comes from each object: the first face of the broken model is still drawn, and
    // only the face with the bad normal is missing.
    ASSERT_EQ(KvRenderScene(2, Scene), 2);
    EXPECT_EQ(buffers.polygonList[1].depth, 100.0f);
    EXPECT_EQ(buffers.polygonList[1].pointCount, 3);
}

TEST_F(Renderer, CameraTurnAndScreenOffsetMoveTheProjection) {
    TestModel square(squareAt(10), {{0, 1, 2, 3}});
    // The corners are about 14.1 from the centre, so 15 covers them whichever way the square is
    // turned.
    square.model.radius = 15;
    // The square straight to the camera's left, the camera turned to it.
    KvSetObject(&Scene[1], 1, 0, 0, 100, 0, 1024, 0, 0, &square.model);
    Scene[1].rotationOrder = 5;
    // Slot 0 holds the camera. An angle of 1024 is a quarter turn, so a full turn is 4096.
    Scene[0].angleZ = 1024;
    KvSetScreenOffset(5, -7);
    ASSERT_EQ(KvRenderScene(1, Scene), 1);
    EXPECT_NEAR(buffers.polygonList[0].depth, 100.0f, 1e-3);
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    // The bounding box is compared instead of single corners, so the check doesn't depend on which
    // corner comes first after the turns.
    for (const auto& p : points(0)) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The offset moves the centre from (320, 240) to (325, 233). The width stays at 2 * 300 * 10 /
    // 100 = 60, with one pixel allowed for rounding.
    EXPECT_NEAR((minX + maxX) / 2.0, 325, 1);
    EXPECT_NEAR((minY + maxY) / 2.0, 233, 1);
    EXPECT_NEAR(maxX - minX, 60, 1);
}
