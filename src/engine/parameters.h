// The renderer's tunable parameters.
#pragma once
#include "engine/rotation.h"

namespace pelikor {

void KvSetRenderStyle(int style);
int KvGetRenderStyle();
// Only f > 0 is taken.
void KvSetFocalLength(float f);
float KvGetFocalLength();
// Only d > 0 is taken.
void KvSetNearClip(float d);
float KvGetNearClip();
void KvSetScreenOffset(float dx, float dy);
void KvGetScreenOffset(float* dx, float* dy);
// A null or zero-length direction keeps the light's direction; an ambient
// outside 0..1 keeps the ambient.
void KvSetLight(const Vec3* direction, float ambient);
void KvGetLight(Vec3* direction, float* ambient);

}  // namespace pelikor
