// The second stage's boss: a body that drops in, sways and fires aimed
// shots, two laser emitters riding on it, and four pods out at the corners.
#pragma once
#include <cstdint>

namespace pelikor {

// Kind 10, always slot 0: the other members read its phase and position.
void updateSecondBossBody(int slot, int object, float frameScale, uint32_t now);
// Kind 11, slots 1 and 2.
void updateSecondBossEmitter(int slot, int object, float frameScale, uint32_t now);
// Kind 12, slots 3 to 6.
void updateSecondBossPod(int slot, int object, float frameScale, uint32_t now);

}  // namespace pelikor
