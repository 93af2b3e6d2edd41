// The enemy table: every enemy on the field and every destructible part of a
// boss is a slot with a Scene entry of its own.
#pragma once
#include <cstdint>

#include "game/enemy_kinds.h"

namespace pelikor {

struct Enemy {
    int active;
    int object;
    int kind;  // an EnemyKind
    uint32_t eventTick;
    uint32_t nextFireTick;
    int hitPoints;
    int phase;
    float param[5];
    int scoreValue;
    int itemKind;
    int onShip;  // ramming the ship in its last frame
};
constexpr int EnemySlots = 9;

void updateEnemies(float frameScale, uint32_t now);
// Fires the pattern when nextFireTick is past, then draws the next fire time.
void fireOnTimer(int slot, const char* pattern, uint32_t now);

}  // namespace pelikor
