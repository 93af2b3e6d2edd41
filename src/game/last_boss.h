// The last stage's boss: a core with two jointed arms of two segments each
// (slots 0 to 4) and two escorts (slots 5 and 6).
#pragma once
#include <cstdint>

#include "engine/rotation.h"

namespace pelikor {

// The behaviour of KindLastBossCore; it moves the four arm segments (KindLastBossLeftInnerArm to KindLastBossRightOuterArm).
void updateLastBossCore(int slot, int object, float frameScale, uint32_t now);
// The behaviour of KindLastBossEscort.
void updateLastBossEscort(int slot, int object, float frameScale, uint32_t now);

// An arm segment hangs on its parent: offset a on the parent, b on itself,
// both along y.
struct LastBossArm {
    int slot;
    int parent;
    float a, b;
    float swingSign;
};
extern const LastBossArm lastBossArms[4];

// A laser port; it and every later port fall silent once needSlot is free.
struct LastBossLaserPoint {
    Vec3 offset;
    int needSlot;
};
extern const LastBossLaserPoint lastBossLaserPoints[6];

struct LastBossEscortPlace {
    int slot;
    Vec3 offset;   // on the core while flying in, turned with its heading
    Vec3 station;  // where it fights from
};
extern const LastBossEscortPlace lastBossEscortPlaces[2];

// The eye of CA1 that brightens before the beam.
constexpr int LastBossEyeMaterial = 4;

}  // namespace pelikor
