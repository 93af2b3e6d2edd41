// The enemy table: every enemy on the field and every destructible part of a
// boss is a slot with a Scene entry of its own.
#pragma once
#include <cstdint>

namespace pelikor {

struct Enemy {
    int active;
    int object;
    int kind;  // 0..33; 32 is an explosion
    uint32_t eventTick;
    uint32_t nextFireTick;
    int hitPoints;
    int phase;
    float param[5];
    int scoreValue;
    int itemKind;
};
constexpr int EnemySlots = 9;
constexpr int EnemyKindCount = 34;
constexpr int KindExplosion = 32;
// Written as kind 8 in the stage scripts.
constexpr int KindHeavyTk = 33;
extern Enemy enemies[EnemySlots];

struct HitBox {
    int xMin, yMin, xMax, yMax;
};
// Fire interval in ms per kind, first and second play-through.
extern const int fireInterval[EnemyKindCount][2];
extern const HitBox hitBoxes[EnemyKindCount];

// The model an enemy of this kind is drawn with (explosions step on their own).
int enemyModel(int kind);

void updateEnemies(float frameScale, uint32_t now);
// Fires the pattern when nextFireTick is past, then draws the next fire time.
void fireOnTimer(int slot, const char* pattern, uint32_t now);

}  // namespace pelikor
