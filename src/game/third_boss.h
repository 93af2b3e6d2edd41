// The third stage's boss: a core with two tentacles of four segments, bent
// by a keyframed animation; beaten over three forms (see advanceSegmentForm).
#pragma once
#include <cstdint>

namespace pelikor {

constexpr int ThirdBossPoseCount = 66;
// The pose held for three seconds while the core fires its laser stream.
constexpr int ThirdBossHoldPose = 65;

// A keyframe: the time taken to reach it from the row before (row 65 for
// row 0), the core's angleZ offset from 2048 and the bends of slots 1 to 8.
struct ThirdBossPose {
    int ms;
    int angle[9];
};
extern const ThirdBossPose thirdBossPoses[ThirdBossPoseCount];

// Each segment hangs from its parent at a joint in the parent's frame; its
// centre lies at an offset from the joint in its own frame.
struct ThirdBossLimb {
    int parent;
    float jointX, jointY;
    float centreX, centreY;
};
// Rows for slots 1 to 8.
extern const ThirdBossLimb thirdBossLimbs[8];

// KindThirdBossCoreA, KindThirdBossCoreB and KindThirdBossCoreC, always slot 0; also moves the eight
// segments.
void updateThirdBossCore(int slot, int object, float frameScale, uint32_t now);

}  // namespace pelikor
