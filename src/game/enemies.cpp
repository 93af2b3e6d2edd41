// The enemy table and the frame's pass over its slots:
// behaviour, ramming the ship, leaving the field.
#include "game/enemies.h"

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "game/bullets.h"
#include "game/invulnerable.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

void fireOnTimer(int slot, const char* pattern, uint32_t now) {
    Enemy& e = field.enemies[slot];
    if (e.nextFireTick < now) {
        fireBulletPattern(Scene[e.object].position, pattern);
        e.nextFireTick = now + uint32_t(rand() % enemyKinds[e.kind].fireInterval[stage.loopIndex]);
    }
}

namespace {

bool isStageEnemy(int kind) { return (kind >= KindFil && kind <= KindQb) || kind == KindHeavyTk; }

// Only on the field's level: an enemy above or below it never rams.
bool rams(int kind, const Vec3& p) {
    const HitBox& box = enemyKinds[kind].hitBox;
    const Vec3& ship = Scene[1].position;
    return p.x + box.xMin < ship.x + 10 && p.x + box.xMax > ship.x - 100 && p.y + box.yMax > ship.y - 35 &&
           p.y + box.yMin < ship.y + 35 && p.z == 0;
}

}  // namespace

void updateEnemies(float frameScale, uint32_t now) {
    for (int slot = 0; slot < EnemySlots; slot++) {
        Enemy& e = field.enemies[slot];
        if (e.active != 0 && e.kind >= 0 && e.kind < EnemyKindCount && enemyKinds[e.kind].behaviour)
            enemyKinds[e.kind].behaviour(slot, e.object, frameScale, now);
        // A free slot touches nothing, so its next enemy starts a contact of its own.
        if (e.active == 0) {
            e.onShip = 0;
            continue;
        }
        const Vec3& p = Scene[e.object].position;
        // Ramming: the enemy flies on, only the ship is lost.
        shipContact(HitRam, player.shipAlive != 0 && e.kind != KindExplosion && rams(e.kind, p), e.onShip, now);
        // Only script enemies leave; bosses and their parts stay to the end.
        if (isStageEnemy(e.kind) && (p.x > 2000 || p.x < -200 || p.y > 560 || p.y < -560)) {
            e.active = 0;
            e.onShip = 0;
            Scene[e.object].visible = 0;
        }
    }
}

}  // namespace pelikor
