// The matrices behind the rotations: a builder per rotation order, the
// scene entries' object and camera rotations, inversion and transforms.
#pragma once
#include "engine/rotation.h"

namespace pelikor {

struct SceneObject;

// Row-major, used with row vectors: p' = p * M. Rows 0..2 rotate, row 3
// translates.
struct Matrix {
    float m[4][4];
};

// Builders for orders 0..6 take (a = angleX, b = angleY, c = angleZ).
void rotateOrder0(Matrix& m, int a, int b, int c);  // Z(c) Y(b) X(a)
void rotateOrder1(Matrix& m, int a, int b, int c);  // Z(c) X(a) Y(b)
void rotateOrder2(Matrix& m, int a, int b, int c);  // Y(b) Z(c) X(a)
void rotateOrder3(Matrix& m, int a, int b, int c);  // Y(b) X(a) Z(c)
void rotateOrder4(Matrix& m, int a, int b, int c);  // X(a) Z(c) Y(b)
void rotateOrder5(Matrix& m, int a, int b, int c);  // X(a) Y(b) Z(c)
void rotateOrder6(Matrix& m, int a, int b, int c);  // same as 5
// The nose (+X) onto the direction, then turned by angle about it.
void rotateToward(Matrix& m, const Vec3& direction, int angle);
// The camera that looks along the direction, rolled by angle.
void cameraToward(Matrix& m, const Vec3& direction, int angle);

// Object and camera rotation of a scene entry. Returns 0 (and leaves m
// alone) for a rotation order outside 0..7.
int objectRotation(Matrix& m, const SceneObject& object);
int cameraRotation(Matrix& m, const SceneObject& camera);

void multiplyMatrix(Matrix& out, const Matrix& a, const Matrix& b);
void InvertRotation(const Matrix& in, Matrix& out);
void TransformVectors(Vec3* out, const Matrix& m, const Vec3* in, int count);

}  // namespace pelikor
