// Rotation builders in closed form, the camera's inverse builders, order 7
// (rotation from a direction), inversion and vector transforms.
#include "engine/rotation.h"

#include <cmath>
#include <numbers>

#include "engine/internal/engine_state.h"
#include "engine/internal/matrices.h"
#include "engine/scene.h"
#include "engine/truncate.h"

namespace pelikor {

using namespace engine_state;

// Builds rotation matrices from integer angles and applies them to row vectors, so in a product
// the left factor acts first and a translation sits in row 3. The angle mask wraps whole turns and
// negative values: -1024 reads entry 3072. The tables in buffers must be filled before any builder
// runs. objectRotation and cameraRotation choose a builder by rotationOrder, or aim by direction
// for order 7; the renderer then joins the results with multiplyMatrix and uses InvertRotation to
// go back into object space.
float sinOf(int angle) { return buffers.sineTable[angle & 4095]; }
float cosOf(int angle) { return buffers.cosineTable[angle & 4095]; }

namespace {

// Zero translation and the homogeneous column; the rotation rows are
// written by the caller.
void clearFrame(Matrix& m) {
    // multiplyMatrix reads all 16 entries, so these must be set even for a pure rotation. Callers
    // may write a translation into row 3 afterwards.
    for (int i = 0; i < 3; i++) m.m[i][3] = 0.0f;
    m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
    m.m[3][3] = 1.0f;
}

void setRotation(Matrix& m, const float r[3][3]) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) m.m[i][j] = r[i][j];
    clearFrame(m);
}

// out must be a different array from a and b, since it is written while they are still being read.
void multiply3(float out[3][3], const float a[3][3], const float b[3][3]) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

}  // namespace

// Turns about Z by c, then Y by b, then X by a. In all the builders a belongs to X, b to Y and c
// to Z; just the sequence differs. Each is the product of the three single-axis matrices written
// out, so a sign changed in one entry makes the matrix stop being a rotation.
void rotateOrder0(Matrix& m, int a, int b, int c) {
    float sa = sinOf(a), ca = cosOf(a), sb = sinOf(b), cb = cosOf(b), sc = sinOf(c), cc = cosOf(c);
    m.m[0][0] = cb * cc;
    m.m[0][1] = ca * sc + cc * sa * sb;
    m.m[0][2] = ca * cc * sb - sa * sc;
    m.m[1][0] = -cb * sc;
    m.m[1][1] = ca * cc - sa * sb * sc;
    m.m[1][2] = -ca * sb * sc - cc * sa;
    m.m[2][0] = -sb;
    m.m[2][1] = cb * sa;
    m.m[2][2] = ca * cb;
    clearFrame(m);
}

// Z first, then X, then Y.
void rotateOrder1(Matrix& m, int a, int b, int c) {
    float sa = sinOf(a), ca = cosOf(a), sb = sinOf(b), cb = cosOf(b), sc = sinOf(c), cc = cosOf(c);
    m.m[0][0] = cb * cc + sa * sb * sc;
    m.m[0][1] = ca * sc;
    m.m[0][2] = cc * sb - cb * sa * sc;
    m.m[1][0] = cc * sa * sb - cb * sc;
    m.m[1][1] = ca * cc;
    m.m[1][2] = -cb * cc * sa - sb * sc;
    m.m[2][0] = -ca * sb;
    m.m[2][1] = sa;
    m.m[2][2] = ca * cb;
    clearFrame(m);
}

// Y first, then Z, then X.
void rotateOrder2(Matrix& m, int a, int b, int c) {
    float sa = sinOf(a), ca = cosOf(a), sb = sinOf(b), cb = cosOf(b), sc = sinOf(c), cc = cosOf(c);
    m.m[0][0] = cb * cc;
    m.m[0][1] = ca * cb * sc + sa * sb;
    m.m[0][2] = ca * sb - cb * sa * sc;
    m.m[1][0] = -sc;
    m.m[1][1] = ca * cc;
    m.m[1][2] = -cc * sa;
    m.m[2][0] = -cc * sb;
    m.m[2][1] = cb * sa - ca * sb * sc;
    m.m[2][2] = ca * cb + sa * sb * sc;
    clearFrame(m);
}

// Y first, then X, then Z.
void rotateOrder3(Matrix& m, int a, int b, int c) {
    float sa = sinOf(a), ca = cosOf(a), sb = sinOf(b), cb = cosOf(b), sc = sinOf(c), cc = cosOf(c);
    m.m[0][0] = cb * cc - sa * sb * sc;
    m.m[0][1] = cb * sc + cc * sa * sb;
    m.m[0][2] = ca * sb;
    m.m[1][0] = -ca * sc;
    m.m[1][1] = ca * cc;
    m.m[1][2] = -sa;
    m.m[2][0] = -cb * sa * sc - cc * sb;
    m.m[2][1] = cb * cc * sa - sb * sc;
    m.m[2][2] = ca * cb;
    clearFrame(m);
}

// X first, then Z, then Y.
void rotateOrder4(Matrix& m, int a, int b, int c) {
    float sa = sinOf(a), ca = cosOf(a), sb = sinOf(b), cb = cosOf(b), sc = sinOf(c), cc = cosOf(c);
    m.m[0][0] = cb * cc;
    m.m[0][1] = sc;
    m.m[0][2] = cc * sb;
    m.m[1][0] = sa * sb - ca * cb * sc;
    m.m[1][1] = ca * cc;
    m.m[1][2] = -ca * sb * sc - cb * sa;
    m.m[2][0] = -ca * sb - cb * sa * sc;
    m.m[2][1] = cc * sa;
    m.m[2][2] = ca * cb - sa * sb * sc;
    clearFrame(m);
}

// X first, then Y, then Z: the reverse sequence of order 0.
void rotateOrder5(Matrix& m, int a, int b, int c) {
    float sa = sinOf(a), ca = cosOf(a), sb = sinOf(b), cb = cosOf(b), sc = sinOf(c), cc = cosOf(c);
    m.m[0][0] = cb * cc;
    m.m[0][1] = cb * sc;
    m.m[0][2] = sb;
    m.m[1][0] = cc * sa * sb - ca * sc;
    m.m[1][1] = ca * cc + sa * sb * sc;
    m.m[1][2] = -cb * sa;
    m.m[2][0] = -ca * cc * sb - sa * sc;
    m.m[2][1] = cc * sa - ca * sb * sc;
    m.m[2][2] = ca * cb;
    clearFrame(m);
}

void rotateOrder6(Matrix& m, int a, int b, int c) { rotateOrder5(m, a, b, c); }

// Carries the x axis onto the direction, then spins about that direction by angle. The direction
// may have any length. For (3, 0, 4) the unit vector is (0.6, 0, 0.8), which becomes row 0 of the
// result whatever the angle.
void rotateToward(Matrix& m, const Vec3& direction, int angle) {
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A zero direction aims nowhere: the result is the identity and the angle is ignored.
    if (length == 0.0f) {
        const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        setRotation(m, identity);
        return;
    }
    float ux = direction.x / length, uy = direction.y / length, uz = direction.z / length;
    float st = sinOf(angle), ct = cosOf(angle);
    float d = std::sqrt(ux * ux + uy * uy);
    // With no horizontal part there is no heading, and the division by d below would fail.
    if (d == 0.0f) {
        // Straight up or down: Y(+-1024) with exact entries, then the turn.
        float s = uz > 0.0f ? 1.0f : -1.0f;
        const float y[3][3] = {{0, 0, s}, {0, 1, 0}, {-s, 0, 0}};
        const float z[3][3] = {{ct, st, 0}, {-st, ct, 0}, {0, 0, 1}};
        float r[3][3];
        multiply3(r, y, z);
        setRotation(m, r);
        return;
    }
    float cx = ux / d, cy = uy / d;
    // h turns the x axis to the heading in the ground plane, t tilts that heading up or down to
    // the direction, and r spins about the direction, which it leaves in place.
    const float h[3][3] = {{cx, cy, 0}, {-cy, cx, 0}, {0, 0, 1}};
    // clang-format off
    const float t[3][3] = {
        {cy * cy + (1 - cy * cy) * d, -cx * cy * (1 - d), cx * uz},
        {-cx * cy * (1 - d), cx * cx + (1 - cx * cx) * d, cy * uz},
        {-cx * uz, -cy * uz, d},
    };
    // clang-format on
    float k = 1 - ct;
    // clang-format off
    const float r[3][3] = {
        {ux * ux + (1 - ux * ux) * ct, ux * uy * k + uz * st, ux * uz * k - uy * st},
        {ux * uy * k - uz * st, uy * uy + (1 - uy * uy) * ct, uy * uz * k + ux * st},
        {ux * uz * k + uy * st, uy * uz * k - ux * st, uz * uz + (1 - uz * uz) * ct},
    };
    // clang-format on
    float ht[3][3], htr[3][3];
    // The order matters: r must come last, because its axis is where h and t have put the x axis.
    multiply3(ht, h, t);
    multiply3(htr, ht, r);
    setRotation(m, htr);
}

// Brings the direction onto +x, the renderer's depth axis. Unlike rotateToward it goes through
// whole table angles, so the aim is accurate to one step of 4096 to a turn.
void cameraToward(Matrix& m, const Vec3& direction, int angle) {
    float d = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (d == 0.0f) {
        // Looks straight down, whichever way the direction points.
        rotateOrder0(m, -angle, 1024, 0);
        return;
    }
    // Negative, because the view has to be turned back by the heading and elevation. Direction (1,
    // 1, 0) has a heading of an eighth of a turn and gives about -512.
    const double toAngle = -4096.0 / (2.0 * std::numbers::pi);
    int heading = truncInt(std::atan2(double(direction.y), double(direction.x)) * toAngle);
    int elevation = truncInt(std::atan2(double(direction.z), double(d)) * toAngle);
    rotateOrder0(m, -angle, elevation, heading);
}

namespace {

using Builder = void (*)(Matrix&, int, int, int);
// Indexed by rotationOrder 0 to 6; order 7 has no entry and must be handled before the lookup.
const Builder builders[7] = {rotateOrder0, rotateOrder1, rotateOrder2, rotateOrder3,
                             rotateOrder4, rotateOrder5, rotateOrder6};

}  // namespace

// Returns 0 for an order outside 0 to 7 and leaves m unwritten, so the result must be checked
// before m is used; collectObject then skips the object.
int objectRotation(Matrix& m, const SceneObject& o) {
    if (o.rotationOrder == 7) {
        rotateToward(m, o.direction, o.directionAngle);
        return 1;
    }
    if (o.rotationOrder < 0 || o.rotationOrder > 7) return 0;
    builders[o.rotationOrder](m, o.angleX, o.angleY, o.angleZ);
    return 1;
}

// Same contract as objectRotation: on 0, m is unwritten, and KvRenderScene collects no objects.
int cameraRotation(Matrix& m, const SceneObject& c) {
    if (c.rotationOrder == 7) {
        cameraToward(m, c.direction, c.directionAngle);
        return 1;
    }
    if (c.rotationOrder < 0 || c.rotationOrder > 7) return 0;
    builders[c.rotationOrder](m, -c.angleX, -c.angleY, -c.angleZ);
    return 1;
}

// Row vectors pass through a first and then b. out must not be a or b, as entries are overwritten
// while still needed.
void multiplyMatrix(Matrix& out, const Matrix& a, const Matrix& b) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
}

// Transposed cofactors over the determinant. Just the 3x3 part of out is written, so row 3 and
// column 3 stay as they were and out cannot go to multiplyMatrix as it is. With a zero determinant
// the cofactors are stored undivided.
void InvertRotation(const Matrix& in, Matrix& out) {
    const auto& a = in.m;
    float cof[3][3];
    cof[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    cof[0][1] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    cof[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    cof[1][0] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    cof[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    cof[1][2] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    cof[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    cof[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    cof[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    float det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) out.m[i][j] = det == 0.0f ? cof[j][i] : cof[j][i] / det;
}

void TransformVectors(Vec3* out, const Matrix& m, const Vec3* in, int count) {
    for (int i = 0; i < count; i++) {
        // The copy lets out and in be the same array, which collectObject relies on.
        Vec3 v = in[i];
        out[i].x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0];
        out[i].y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1];
        out[i].z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2];
    }
}

void KvRotateVectors(Vec3* out, const int angles[3], const Vec3* in, int count) {
    Matrix m;
    // The array runs Z, Y, X while the builder takes X, Y, Z, hence the reversed indices. Angles
    // {1024, 0, 0} turn (1, 0, 0) to (0, 1, 0), within table precision.
    rotateOrder0(m, angles[2], angles[1], angles[0]);
    TransformVectors(out, m, in, count);
}

}  // namespace pelikor
