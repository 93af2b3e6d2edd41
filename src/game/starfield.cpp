// The starfield: stars fly at the ship's cruising speed and wrap 2000 units
// ahead, projected through the stage camera (rotation order 0).
#include "game/starfield.h"

#include "engine/parameters.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/stage_state.h"
#include "platform/draw.h"
#include "shared/random.h"
#include "shared/view.h"

namespace pelikor {

// Works in three steps: advance and recycle every star, build the inverse of the camera's rotation
// and position, then plot each star by perspective division.
void drawStarfield(float frameScale, uint32_t) {
    float f = KvGetFocalLength();
    for (Star& s : tables.stars) {
        s.x -= 600 * frameScale;
        // Adding 2000 keeps the overshoot, so -210 becomes 1790, and the new y and z keep a star
        // from retracing its old line.
        if (s.x < -200) {
            s.x += 2000;
            s.y = float(rand() % 2000 - 1000);
            s.z = float(rand() % 1120 - 560);
        }
    }
    const SceneObject& camera = Scene[0];
    // Negated angles undo the camera's own turn.
    int a = -camera.angleZ, b = -camera.angleY, c = -camera.angleX;
    float ca = cosOf(a), sa = sinOf(a), cb = cosOf(b), sb = sinOf(b), cc = cosOf(c), sc = sinOf(c);
    // clang-format off
    float m[3][4] = {
        {ca * cb, -sa * cb, -sb, 0},
        {sa * cc + sc * ca * sb, ca * cc - sc * sa * sb, cb * sc, 0},
        {cc * ca * sb - sc * sa, -sc * ca - cc * sa * sb, cb * cc, 0},
    };
    // clang-format on
    const Vec3& p = camera.position;
    // Turns the camera's position into the row's offset: a star with w 1 at the camera comes out
    // as 0 in all three rows.
    for (auto& row : m) row[3] = -(row[0] * p.x + row[1] * p.y + row[2] * p.z);
    // Without a surface the stars have still moved.
    if (!view.backBufferDC) return;
    for (const Star& s : tables.stars) {
        float dp = m[0][0] * s.x + m[0][1] * s.y + m[0][2] * s.z + m[0][3] * s.w;
        float lf = m[1][0] * s.x + m[1][1] * s.y + m[1][2] * s.z + m[1][3] * s.w;
        float up = m[2][0] * s.x + m[2][1] * s.y + m[2][2] * s.z + m[2][3] * s.w;
        int sx = truncInt(view.viewWidth / 2 - f * lf / dp);
        int sy = truncInt(view.viewHeight / 2 - f * up / dp);
        plat::setPixel(view.backBufferDC, sx, sy, 0xFFFFFF);
    }
}

}  // namespace pelikor
