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
#include "game/enemy_params.h"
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
    shipContact(HitBullet, player.shipAlive == 1 && dx < 10 && dx > -100 && std::abs(truncInt(dy)) < 35, b.onShip, now);
}

}  // namespace

void destroyShip(uint32_t now) {
    playSound(PEXPLODE, 1);
    player.shipAlive = 0;
    player.deathTick = now;
    tracePlay("ship-hit", "");
}

void updateEnemyBullets(float frameScale, uint32_t now) {
    const Vec3& ship = Scene[1].position;
    bool beamSeen = false;
    for (EnemyBullet& b : field.enemyBullets) {
        if (b.active == 0) continue;
        SceneObject& e = Scene[b.object];
        switch (b.kind) {
        case BulletPlain:
            e.position.x += b.vx * frameScale;
            e.position.y += b.vy * frameScale;
            e.angleZ += truncInt16(frameScale * 1024);
            testHit(b, e, now);
            break;
        case BulletLaser:
            e.position.x += b.vx * frameScale;
            e.position.y += b.vy * frameScale;
            testHit(b, e, now);
            break;
        case BulletSeeker: {
            steerSeeker(b.ax, b.ay, b.vx, b.vy, ship.x - e.position.x, ship.y - e.position.y, frameScale);
            e.position.x += b.vx * frameScale;
            e.position.y += b.vy * frameScale;
            e.angleZ += truncInt16(frameScale * 1024);
            testHit(b, e, now);
            break;
        }
        case BulletBeam:
            // A segment lives for two frames, and on both it burns the
            // middle of the field wherever it stands.
            if (beamFrames(b) == 1.0f) {
                b.active = 0;
                e.visible = 0;
            }
            beamFrames(b) += 1.0f;
            e.angleZ = 2048;
            beamSeen = true;
            shipContact(HitBeam, player.shipAlive == 1 && std::abs(truncInt(ship.y)) < 100, player.beamOnShip, now);
            break;
        default: break;
        }
        if (e.position.x > 2000 || e.position.x < -200 || e.position.y > 660 || e.position.y < -660) {
            b.active = 0;
            e.visible = 0;
        }
    }
    // The segments of one beam are one contact for as long as it lasts.
    if (!beamSeen) player.beamOnShip = 0;
}

void advanceSegmentForm(int slot, uint32_t now) {
    Enemy& core = field.enemies[0];
    Enemy& member = field.enemies[slot];
    ThirdBossCoreParams params(core);
    if (float(thirdBossForm(member.kind)) == params.form) {
        member.kind += ThirdBossFormStep;
        Scene[member.object].model = &models[enemyModel(member.kind)];
        member.hitPoints = 2;
        params.segmentsLeft -= 1.0f;
    }
    if (params.segmentsLeft == 0.0f) finishThirdBossForm(now);
}

void finishThirdBossForm(uint32_t now) {
    Enemy& core = field.enemies[0];
    ThirdBossCoreParams params(core);
    params.segmentsLeft = 8.0f;
    params.form += 1.0f;
    if (params.form == 3.0f) {
        destroyEnemy(0, now);
    } else {
        core.kind += ThirdBossFormStep;
        Scene[core.object].model = &models[enemyModel(core.kind)];
    }
}

}  // namespace pelikor
