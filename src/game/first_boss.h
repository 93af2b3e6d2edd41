// The first stage's boss: a core that wanders the field on courses drawn
// from the fixed random table, and a part that rides on it until it has
// arrived, then rushes the ship.
#pragma once
#include <cstdint>

namespace pelikor {

// KindFirstBossCore, always slot 0: the part reads its phase and position.
void updateFirstBossCore(int slot, int object, float frameScale, uint32_t now);
// KindFirstBossPart.
void updateFirstBossPart(int slot, int object, float frameScale, uint32_t now);

}  // namespace pelikor
