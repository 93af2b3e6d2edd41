// The fourth stage's boss: one craft that flies in from behind the camera,
// then patrols the edge of the field facing the ship, its magenta glowing.
#pragma once
#include <cstdint>

namespace pelikor {

// The behaviour of KindFourthBoss.
void updateFourthBoss(int slot, int object, float frameScale, uint32_t now);

// The glow's level at a tick: up over two seconds, down over the next two.
int fourthBossGlow(uint32_t now);

}  // namespace pelikor
