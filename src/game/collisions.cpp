// Enemy bullets in flight and against the ship; the third stage's boss,
// worn down form by form.
#include "game/collisions.h"

#include <cmath>
#include <cstdlib>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/explosions.h"
#include "game/invulnerable.h"
#include "game/stage_state.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

// Plain, laser and seeker bullets are not used up by a hit: they fly on.
void testHit(EnemyBullet& b, const SceneObject& e, uint32_t now) {
    const Vec3& ship = Scene[1].position;
    float dx = e.position.x - ship.x;
    float dy = e.position.y - ship.y;
    shipContact(HitBullet, shipAlive == 1 && dx < 10 && dx > -100 && std::abs(truncInt(dy)) < 35, b.onShip, now);
}

}  // namespace

void destroyShip(uint32_t now) {
    playSound(PEXPLODE, 1);
    shipAlive = 0;
    deathTick = now;
    tracePlay("ship-hit", "");
}

void updateEnemyBullets(float fs, uint32_t now) {
    const Vec3& ship = Scene[1].position;
    bool beamSeen = false;
    for (EnemyBullet& b : enemyBullets) {
        if (b.active == 0) continue;
        SceneObject& e = Scene[b.object];
        switch (b.kind) {
        case BulletPlain:
            e.position.x += b.vx * fs;
            e.position.y += b.vy * fs;
            e.angleZ += truncInt16(fs * 1024);
            testHit(b, e, now);
            break;
        case BulletLaser:
            e.position.x += b.vx * fs;
            e.position.y += b.vy * fs;
            testHit(b, e, now);
            break;
        case BulletSeeker: {
            steerSeeker(b.ax, b.ay, b.vx, b.vy, ship.x - e.position.x, ship.y - e.position.y, fs);
            e.position.x += b.vx * fs;
            e.position.y += b.vy * fs;
            e.angleZ += truncInt16(fs * 1024);
            testHit(b, e, now);
            break;
        }
        case BulletBeam:
            // vx counts the segment's frames: it lives for two, and on both
            // it burns the middle of the field wherever it stands.
            if (b.vx == 1.0f) {
                b.active = 0;
                e.visible = 0;
            }
            b.vx += 1.0f;
            e.angleZ = 2048;
            beamSeen = true;
            shipContact(HitBeam, shipAlive == 1 && std::abs(truncInt(ship.y)) < 100, beamOnShip, now);
            break;
        default: break;
        }
        if (e.position.x > 2000 || e.position.x < -200 || e.position.y > 660 || e.position.y < -660) {
            b.active = 0;
            e.visible = 0;
        }
    }
    // The segments of one beam are one contact for as long as it lasts.
    if (!beamSeen) beamOnShip = 0;
}

void advanceSegmentForm(int slot, uint32_t now) {
    Enemy& core = enemies[0];
    Enemy& member = enemies[slot];
    if (float(thirdBossForm(member.kind)) == core.param[1]) {
        member.kind += ThirdBossFormStep;
        Scene[member.object].model = &models[enemyModel(member.kind)];
        member.hitPoints = 2;
        core.param[2] -= 1.0f;
    }
    if (core.param[2] == 0.0f) finishThirdBossForm(now);
}

void finishThirdBossForm(uint32_t now) {
    Enemy& core = enemies[0];
    core.param[2] = 8.0f;
    core.param[1] += 1.0f;
    if (core.param[1] == 3.0f) {
        destroyEnemy(0, now);
    } else {
        core.kind += ThirdBossFormStep;
        Scene[core.object].model = &models[enemyModel(core.kind)];
    }
}

}  // namespace pelikor
