// The enemy table, its per-kind data, and the frame's pass over the slots:
// behaviour, ramming the ship, leaving the field.
#include "game/enemies.h"

#include "engine/models.h"
#include "engine/rotation.h"
#include "game/bullets.h"
#include "game/collisions.h"
#include "game/enemy_kinds.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

Enemy enemies[EnemySlots];

const int fireInterval[EnemyKindCount][2] = {
    {30000, 4000}, {30000, 4000}, {1, 1},         {4000, 2000},  {10000, 5000}, {4000, 1000},
    {4000, 2000},  {2000, 1500},  {10000, 4000},  {1, 1},        {3000, 1000},  {1, 1},
    {5000, 2000},  {1, 1},        {30000, 30000}, {2500, 1250},  {1, 1},        {30000, 30000},
    {2500, 1250},  {1, 1},        {30000, 30000}, {2500, 1250},  {1, 1},        {30000, 30000},
    {2500, 1250},  {2000, 1000},  {10000, 7000},  {500, 500},    {12000, 8000}, {3000, 2000},
    {3000, 2000},  {1, 1},        {1, 1},         {500, 100},
};

const HitBox hitBoxes[EnemyKindCount] = {
    {-90, -90, 90, 90},     {-90, -90, 90, 90},     {-90, -90, 90, 90},     {-90, -90, 90, 90},
    {-90, -90, 90, 90},     {-90, -90, 90, 90},     {-90, -90, 90, 90},     {-90, -90, 90, 90},
    {-200, -200, 200, 200}, {0, -60, 100, 60},      {-160, -160, 160, 160}, {-50, -50, 50, 50},
    {-30, -30, 30, 30},     {-180, -180, 180, 180}, {-60, -60, 60, 60},     {-70, -70, 70, 70},
    {-180, -180, 180, 180}, {-60, -60, 60, 60},     {-70, -70, 70, 70},     {-180, -180, 180, 180},
    {-60, -60, 60, 60},     {-70, -70, 70, 70},     {-180, -180, 180, 180}, {-60, -60, 60, 60},
    {-70, -70, 70, 70},     {-180, -180, 180, 180}, {-120, -160, 120, 160}, {-80, -100, 100, 100},
    {-80, -100, 100, 100},  {-40, -100, 100, 100},  {-40, -100, 100, 100},  {-10, -10, 10, 10},
    {0, 0, 0, 0},           {-90, -90, 90, 90},
};

int enemyModel(int kind) {
    if (kind == KindHeavyTk) return ModelTk;
    if (kind == KindExplosion) return ModelExplode1;
    return ModelFil + kind;
}

void fireOnTimer(int slot, const char* pattern, uint32_t now) {
    Enemy& e = enemies[slot];
    if (e.nextFireTick < now) {
        fireBulletPattern(Scene[e.object].position, pattern);
        e.nextFireTick = now + uint32_t(rand() % fireInterval[e.kind][loopIndex]);
    }
}

namespace {

bool isStageEnemy(int kind) { return (kind >= 0 && kind <= 7) || kind == KindHeavyTk; }

}  // namespace

void updateEnemies(float fs, uint32_t now) {
    for (int slot = 0; slot < EnemySlots; slot++) {
        Enemy& e = enemies[slot];
        if (e.active == 0) continue;
        if (e.kind >= 0 && e.kind < EnemyKindCount && enemyBehaviours[e.kind])
            enemyBehaviours[e.kind](slot, e.object, fs, now);
        if (e.active == 0) continue;
        const Vec3& p = Scene[e.object].position;
        // Ramming: the enemy flies on, only the ship is lost.
        if (shipAlive != 0 && e.kind != KindExplosion) {
            const HitBox& box = hitBoxes[e.kind];
            const Vec3& ship = Scene[1].position;
            if (p.x + box.xMin < ship.x + 10 && p.x + box.xMax > ship.x - 100 && p.y + box.yMax > ship.y - 35 &&
                p.y + box.yMin < ship.y + 35 && p.z == 0)
                destroyShip(now);
        }
        // Only script enemies leave; bosses and their parts stay to the end.
        if (isStageEnemy(e.kind) && (p.x > 2000 || p.x < -200 || p.y > 560 || p.y < -560)) {
            e.active = 0;
            Scene[e.object].visible = 0;
        }
    }
}

}  // namespace pelikor
