/*
 * Checks the engine's rotation matrices and the calls built on them. The helpers multiply
 * elementary turns in double precision, and the order tests compare the engine's closed forms with
 * those products. Later tests use the forms as the reference for cameras, and check directions and
 * aiming by where the nose lands. Angles are integers with 4096 to a full turn. Vectors are rows
 * placed before the matrix, so its first row is where the x axis, the nose, ends up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/internal/matrices.h"
#include "engine/rotation.h"
#include "engine/truncate.h"
#include "engine_fixture.h"

using namespace pelikor;
using namespace pelikor::engine_state;

namespace {

struct Mat3 {
    double m[3][3];
};

// The signs suit row vectors: at a quarter turn the second row is (0, 0, -1), so y goes to minus
// z. Sine and cosine come from the engine's own functions, so their table steps do not count as
// errors.
Mat3 rotX(int a) {
    double s = sinOf(a), c = cosOf(a);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat3 rotY(int b) {
    double s = sinOf(b), c = cosOf(b);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat3 rotZ(int c) {
    double s = sinOf(c), k = cosOf(c);
    return {{{k, s, 0}, {-s, k, 0}, {0, 0, 1}}};
}

Mat3 mul(const Mat3& a, const Mat3& b) {
    // Must start at zero, since the loop adds three products into each element. With row vectors
    // the left factor acts first: mul(a, b) turns by a, then by b.
    Mat3 r{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < 3; k++) r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

Vec3 apply(const Matrix& m, Vec3 v) {
    Vec3 out;
    TransformVectors(&out, m, &v, 1);
    return out;
}

// Compares the 3x3 part only; the fourth row and column need checks of their own.
void expectNear(const Matrix& m, const Mat3& e, double tolerance = 1e-5) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_NEAR(m.m[i][j], e.m[i][j], tolerance) << i << "," << j;
}

void expectVec(Vec3 v, double x, double y, double z, double tolerance = 1e-5) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

class Rotation : public ::testing::Test {
protected:
    void SetUp() override {
        engine_test::resetLayers();
        engine_test::useSurface(64, 48, true);
    }
    void TearDown() override { engine_test::resetLayers(); }
};

using Builder = void (*)(Matrix&, int, int, int);

// Pairs an engine function with the product it must equal. The lambdas capture nothing, so they
// convert to plain function pointers and call sinOf and cosOf only once a test runs.
struct OrderCase {
    const char* name;
    Builder build;
    Mat3 (*expected)(int a, int b, int c);
};

const OrderCase orderCases[] = {
    {"0 ZYX", rotateOrder0, [](int a, int b, int c) { return mul(mul(rotZ(c), rotY(b)), rotX(a)); }},
    {"1 ZXY", rotateOrder1, [](int a, int b, int c) { return mul(mul(rotZ(c), rotX(a)), rotY(b)); }},
    {"2 YZX", rotateOrder2, [](int a, int b, int c) { return mul(mul(rotY(b), rotZ(c)), rotX(a)); }},
    {"3 YXZ", rotateOrder3, [](int a, int b, int c) { return mul(mul(rotY(b), rotX(a)), rotZ(c)); }},
    {"4 XZY", rotateOrder4, [](int a, int b, int c) { return mul(mul(rotX(a), rotZ(c)), rotY(b)); }},
    {"5 XYZ", rotateOrder5, [](int a, int b, int c) { return mul(mul(rotX(a), rotY(b)), rotZ(c)); }},
    {"6 XYZ", rotateOrder6, [](int a, int b, int c) { return mul(mul(rotX(a), rotY(b)), rotZ(c)); }},
};

}  // namespace

TEST_F(Rotation, ClosedFormsMatchTheProductsOfElementaryRotations) {
    std::mt19937 random(7);
    for (const OrderCase& order : orderCases) {
        for (int trial = 0; trial < 50; trial++) {
            // From -10000 to 9999, more than two turns each way, so negative angles and wrapping
            // are covered. The fixed seed repeats the same angles in each run.
            int a = int(random() % 20000) - 10000, b = int(random() % 20000) - 10000, c = int(random() % 20000) - 10000;
            Matrix m;
            // Filled with a pattern so that an element the builder does not write shows up,
            // including the zeros and the final 1 of the fourth row and column.
            std::memset(&m, 0x55, sizeof m);
            order.build(m, a, b, c);
            SCOPED_TRACE(order.name);
            expectNear(m, order.expected(a, b, c));
            for (int i = 0; i < 3; i++) EXPECT_EQ(m.m[i][3], 0.0f);
            EXPECT_EQ(m.m[3][0], 0.0f);
            EXPECT_EQ(m.m[3][1], 0.0f);
            EXPECT_EQ(m.m[3][2], 0.0f);
            EXPECT_EQ(m.m[3][3], 1.0f);
        }
    }
}

TEST_F(Rotation, AnglesWrapAtAFullTurn) {
    EXPECT_EQ(sinOf(4096), sinOf(0));
    EXPECT_EQ(cosOf(-1), cosOf(4095));
    EXPECT_EQ(sinOf(-1024), sinOf(3072));
    Matrix a, b;
    // 4106 wraps to 10, -1 to 4095 and 8492, two turns on, to 300; the matrices must then agree
    // bit for bit.
    rotateOrder5(a, 4096 + 10, -1, 8192 + 300);
    rotateOrder5(b, 10, 4095, 300);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST_F(Rotation, PositiveAngleZTurnsTheNoseTowardPlusYUnderOrder5) {
    Matrix m;
    rotateOrder5(m, 0, 0, 1024);
    expectVec(apply(m, {1, 0, 0}), 0, 1, 0);
    rotateOrder5(m, 0, 1024, 0);
    expectVec(apply(m, {1, 0, 0}), 0, 0, 1);
}

TEST_F(Rotation, Order6IsExactlyOrder5) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 100; trial++) {
        int a = int(random() % 4096), b = int(random() % 4096), c = int(random() % 4096);
        Matrix m5, m6;
        rotateOrder5(m5, a, b, c);
        rotateOrder6(m6, a, b, c);
        EXPECT_EQ(std::memcmp(&m5, &m6, sizeof m5), 0);
    }
}

TEST_F(Rotation, Order3AtZeroIsTheIdentityAndAlwaysOrthonormal) {
    Matrix m;
    rotateOrder3(m, 0, 0, 0);
    expectNear(m, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 0);
    std::mt19937 random(5);
    for (int trial = 0; trial < 100; trial++) {
        // The compiler may draw the three arguments in whichever order it likes. That does no
        // harm, because the rows must be orthonormal for whatever angles come out.
        rotateOrder3(m, int(random() % 4096), int(random() % 4096), int(random() % 4096));
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                double d = 0;
                for (int k = 0; k < 3; k++) d += double(m.m[i][k]) * m.m[j][k];
                EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-5);
            }
    }
}

TEST_F(Rotation, CameraOfOrder0IsTheInverseOfAnObjectOfOrder5) {
    SceneObject camera{};
    camera.rotationOrder = 0;
    camera.angleX = 300, camera.angleY = -700, camera.angleZ = 1500;
    SceneObject object = camera;
    object.rotationOrder = 5;
    Matrix k, o, product;
    // The object matrix is X(a)Y(b)Z(c), whose inverse is Z(-c)Y(-b)X(-a). That is order 0 with
    // negated angles, so the camera has to negate its angles for the product to be the identity.
    ASSERT_TRUE(cameraRotation(k, camera));
    ASSERT_TRUE(objectRotation(o, object));
    multiplyMatrix(product, o, k);
    expectNear(product, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
}

TEST_F(Rotation, Order7ObjectFollowsItsDirection) {
    Matrix m;
    // A zero direction has no heading, so the identity comes back and the turn of 500 is ignored.
    rotateToward(m, {0, 0, 0}, 500);
    expectNear(m, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, 0);
    rotateToward(m, {0, 0, 5}, 0);
    expectVec(apply(m, {1, 0, 0}), 0, 0, 1, 0);
    rotateToward(m, {0, 0, -5}, 700);
    expectVec(apply(m, {1, 0, 0}), 0, 0, -1, 0);
    // Any direction: the nose lands on it, and the turn keeps it there.
    Vec3 u = {3, -4, 12};
    float l = 13;
    for (int theta : {0, 333, 2048}) {
        rotateToward(m, u, theta);
        expectVec(apply(m, {1, 0, 0}), 3 / l, -4 / l, 12 / l);
    }
    // With no turn it equals Y(pitch) Z(heading), unrounded.
    rotateToward(m, u, 0);
    double heading = std::atan2(-4.0, 3.0), pitch = std::atan2(12.0, 5.0);
    double ch = std::cos(heading), sh = std::sin(heading), cp = std::cos(pitch), sp = std::sin(pitch);
    Mat3 y = {{{cp, 0, sp}, {0, 1, 0}, {-sp, 0, cp}}};
    Mat3 z = {{{ch, sh, 0}, {-sh, ch, 0}, {0, 0, 1}}};
    expectNear(m, mul(y, z));
}

TEST_F(Rotation, Order7CameraLooksStraightDownForEitherVertical) {
    Matrix up, down, expected;
    cameraToward(up, {0, 0, 1}, 100);
    cameraToward(down, {0, 0, -1}, 100);
    // Both verticals give a pitch of +1024, which looks down, so an upward direction does not make
    // the camera look up. The turn of 100 enters negated.
    rotateOrder0(expected, -100, 1024, 0);
    EXPECT_EQ(std::memcmp(&up, &expected, sizeof up), 0);
    EXPECT_EQ(std::memcmp(&down, &expected, sizeof up), 0);
    // The viewing axis is the camera matrix's first column.
    EXPECT_NEAR(up.m[0][0], 0, 1e-6);
    EXPECT_NEAR(up.m[1][0], 0, 1e-6);
    EXPECT_NEAR(up.m[2][0], -1, 1e-6);
}

TEST_F(Rotation, Order7CameraTruncatesHeadingAndElevation) {
    // Heading -511.7 becomes -511 and elevation -401.4 becomes -401.
    Matrix m, expected;
    cameraToward(m, {1, 0.999f, 1}, 0);
    // The cut is toward zero: rounding down would give -512 and -402 instead.
    rotateOrder0(expected, 0, -401, -511);
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
}

TEST_F(Rotation, AimObject) {
    SceneObject o{};
    o.position = {10, 20, 30};
    o.angleX = 99;
    o.rotationOrder = 5;
    Vec3 above = {10, 20, 500};
    // Straight above, the heading is undefined and becomes 0, the pitch is a quarter turn, and the
    // old angleX of 99 is cleared.
    KvAimObject(&o, &above);
    EXPECT_EQ(o.angleZ, 0);
    EXPECT_EQ(o.angleY, 1024);
    EXPECT_EQ(o.angleX, 0);
    Vec3 same = o.position;
    o.angleX = 5;
    KvAimObject(&o, &same);
    EXPECT_EQ(o.angleZ, 0);
    EXPECT_EQ(o.angleY, 0);
    EXPECT_EQ(o.angleX, 0);
    // Under order 5 the nose points at the target (to a table step).
    Vec3 target = {-200, 140, -60};
    KvAimObject(&o, &target);
    EXPECT_EQ(o.rotationOrder, 5);
    Matrix m;
    objectRotation(m, o);
    Vec3 nose = apply(m, {1, 0, 0});
    Vec3 d = {target.x - o.position.x, target.y - o.position.y, target.z - o.position.z};
    float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // One step is 2 pi / 4096, about 0.0015, and heading and pitch can both be off by a step,
    // hence 3e-3.
    expectVec(nose, d.x / l, d.y / l, d.z / l, 3e-3);
}

TEST_F(Rotation, InvertRotation) {
    Matrix m, inverse;
    rotateOrder2(m, 123, 2000, -777);
    std::memset(&inverse, 0, sizeof inverse);
    InvertRotation(m, inverse);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_NEAR(inverse.m[i][j], m.m[j][i], 1e-6);
    // A singular matrix keeps its cofactors undivided.
    Matrix flat{};
    flat.m[0][0] = 2, flat.m[1][1] = 3;
    // The determinant 2 * 3 * 0 is 0, so there is nothing to divide by; the cofactor at [2][2] is
    // 2 * 3 = 6.
    InvertRotation(flat, inverse);
    EXPECT_EQ(inverse.m[2][2], 6.0f);
    EXPECT_EQ(inverse.m[0][0], 0.0f);
}

TEST_F(Rotation, RotateVectorsUsesOrder0WithAnglesZYX) {
    // The first entry is the z angle. Read as x, it would leave the first vector in place and turn
    // the second.
    const int angles[3] = {1024, 0, 0};
    Vec3 in[2] = {{1, 0, 0}, {0, 0, 2}}, out[2];
    KvRotateVectors(out, angles, in, 2);
    expectVec(out[0], 0, 1, 0);
    expectVec(out[1], 0, 0, 2);
}

TEST_F(Rotation, SetObjectStoresNineValuesAndNothingElse) {
    SceneObject o{};
    o.rotationOrder = 7;
    o.direction = {1, 2, 3};
    o.directionAngle = 44;
    Model model{};
    // The angles are passed in the order z, y, x, so 10 lands in angleZ and 30 in angleX.
    KvSetObject(&o, 1, 1, 1.5f, 2.5f, 3.5f, 10, 20, 30, &model);
    EXPECT_EQ(o.visible, 1);
    EXPECT_EQ(o.lit, 1);
    EXPECT_EQ(o.position.y, 2.5f);
    EXPECT_EQ(o.angleZ, 10);
    EXPECT_EQ(o.angleY, 20);
    EXPECT_EQ(o.angleX, 30);
    EXPECT_EQ(o.model, &model);
    EXPECT_EQ(o.rotationOrder, 7);
    EXPECT_EQ(o.direction.z, 3.0f);
    EXPECT_EQ(o.directionAngle, 44);
    KvSetObject(nullptr, 1, 1, 0, 0, 0, 0, 0, 0, nullptr);
}

// 2147483648.0 is one above the largest int and gives INT_MIN, as do NaN and infinity.
// -2147483648.9 still fits, because truncation drops its fraction first.
TEST(Truncate, TowardZeroAndMostNegativeOutOfRange) {
    struct Case {
        double in;
        int out;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.999, 0},
        {-0.5, 0},
        {2147483647.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {2147483648.0, INT_MIN},
        {3e9, INT_MIN},
        {-1e30, INT_MIN},
        {std::nan(""), INT_MIN},
        {HUGE_VAL, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(truncInt(c.in), c.out) << c.in;
    // The 16-bit form keeps the low 16 bits: 70000 becomes 4464 and 40000 becomes -25536.
    EXPECT_EQ(truncInt16(70000.7), int16_t(70000 - 65536));
    EXPECT_EQ(truncInt16(-1.9), -1);
    EXPECT_EQ(truncInt16(40000.0), int16_t(40000 - 65536));
}
