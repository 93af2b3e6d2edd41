// Vectors and angles: every object and the camera carry three integer
// angles (4096 to a turn) and a rotation order.
#pragma once

namespace pelikor {

struct Vec3 {
    float x, y, z;
};

// Table sine and cosine of an angle (low 12 bits).
float sinOf(int angle);
float cosOf(int angle);

// The vectors turned by angles {Z, Y, X} in rotation order 0.
void KvRotateVectors(Vec3* out, const int angles[3], const Vec3* in, int count);

}  // namespace pelikor
