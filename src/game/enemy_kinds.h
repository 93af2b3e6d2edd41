// What each kind of enemy does in a frame. A boss part that its boss moves,
// and a boss whose behaviour is not in this table yet, has no entry: it
// stands where it is.
#pragma once
#include <cstdint>

#include "game/enemies.h"

namespace pelikor {

using EnemyBehaviour = void (*)(int slot, int object, float frameScale, uint32_t now);
extern const EnemyBehaviour enemyBehaviours[EnemyKindCount];

}  // namespace pelikor
