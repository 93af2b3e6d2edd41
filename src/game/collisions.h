// Enemy bullets against the ship, and the third stage's boss worn down by
// forms rather than hit points.
#pragma once
#include <cstdint>

namespace pelikor {

void updateEnemyBullets(float frameScale, uint32_t now);
void advanceSegmentForm(int slot, uint32_t now);
// The current form is complete: the next one begins, or after the third the
// core goes up.
void finishThirdBossForm(uint32_t now);
// The ship is hit: its explosion and the rest follow in the ship update.
void destroyShip(uint32_t now);

}  // namespace pelikor
