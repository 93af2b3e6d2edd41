// The renderer's parameters and their setters.
#include "engine/parameters.h"

#include <cmath>

#include "engine/internal/engine_state.h"

namespace pelikor {

using namespace engine_state;

// Keeps the renderer's settings in one shared record that the setters change and the getters read.
// Focal length, near clip and light ignore unusable values and keep the previous ones; style and
// screen offset are stored unchecked.
engine_state::EngineParameters engine_state::parameters;

namespace {

bool normalised(const Vec3& v, Vec3& out) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negation so that NaN fails along with zero; out is then untouched. Both
    // arguments may be the same vector, as in normaliseLight: (3, 4, 0) becomes (0.6, 0.8, 0).
    if (!(length > 0.0f)) return false;
    out = {v.x / length, v.y / length, v.z / length};
    return true;
}

}  // namespace

void engine_state::normaliseLight() { normalised(parameters.lightDirection, parameters.lightDirection); }

void KvSetRenderStyle(int style) { parameters.activeStyle = style; }
int KvGetRenderStyle() { return parameters.activeStyle; }

void KvSetFocalLength(float f) {
    if (f > 0.0f) parameters.focalLength = f;
}
float KvGetFocalLength() { return parameters.focalLength; }

void KvSetNearClip(float d) {
    if (d > 0.0f) parameters.nearClip = d;
}
float KvGetNearClip() { return parameters.nearClip; }

void KvSetScreenOffset(float dx, float dy) {
    parameters.screenOffsetX = dx;
    parameters.screenOffsetY = dy;
}
void KvGetScreenOffset(float* dx, float* dy) {
    if (dx) *dx = parameters.screenOffsetX;
    if (dy) *dy = parameters.screenOffsetY;
}

// Direction and ambient are judged separately, so one can be taken while the other is refused.
void KvSetLight(const Vec3* direction, float a) {
    if (direction) normalised(*direction, parameters.lightDirection);
    if (a >= 0.0f && a <= 1.0f) parameters.ambient = a;
}
void KvGetLight(Vec3* direction, float* a) {
    if (direction) *direction = parameters.lightDirection;
    if (a) *a = parameters.ambient;
}

}  // namespace pelikor
