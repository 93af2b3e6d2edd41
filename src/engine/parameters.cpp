// The renderer's parameters and their setters.
#include "engine/parameters.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/recording.h"

namespace pelikor {

using namespace engine_state;

namespace engine_state {

int activeStyle = 3;
float focalLength = 300.0f;
float nearClip = 30.0f;
float screenOffsetX = 0.0f;
float screenOffsetY = 0.0f;
Vec3 lightDirection = {220.0f, 50.0f, -255.0f};
float ambient = 0.4f;
const float specularPower = 40.0f;
std::FILE* recordFile = nullptr;
long long recordingSizeCap = RecordingSizeCap;

}  // namespace engine_state

namespace {

bool normalised(const Vec3& v, Vec3& out) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.0f)) return false;
    out = {v.x / length, v.y / length, v.z / length};
    return true;
}

}  // namespace

void engine_state::normaliseLight() { normalised(lightDirection, lightDirection); }

void KvSetRenderStyle(int style) { activeStyle = style; }
int KvGetRenderStyle() { return activeStyle; }

void KvSetFocalLength(float f) {
    if (f > 0.0f) focalLength = f;
}
float KvGetFocalLength() { return focalLength; }

void KvSetNearClip(float d) {
    if (d > 0.0f) nearClip = d;
}
float KvGetNearClip() { return nearClip; }

void KvSetScreenOffset(float dx, float dy) {
    screenOffsetX = dx;
    screenOffsetY = dy;
}
void KvGetScreenOffset(float* dx, float* dy) {
    if (dx) *dx = screenOffsetX;
    if (dy) *dy = screenOffsetY;
}

void KvSetLight(const Vec3* direction, float a) {
    if (direction) normalised(*direction, lightDirection);
    if (a >= 0.0f && a <= 1.0f) ambient = a;
}
void KvGetLight(Vec3* direction, float* a) {
    if (direction) *direction = lightDirection;
    if (a) *a = ambient;
}

}  // namespace pelikor
