// Destroyed enemies: scored, turned into a nine-frame explosion, their item
// dropped; a boss's core ends the stage.
#pragma once
#include <cstdint>

namespace pelikor {

void destroyEnemy(int slot, uint32_t now);
// The behaviour of KindExplosion.
void updateExplosion(int slot, int object, float frameScale, uint32_t now);

}  // namespace pelikor
