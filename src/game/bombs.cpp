// The bombs: launching from the stock, the projectiles' damage and the
// flash each one throws over the frame.
#include "game/bombs.h"

#include <cstdlib>
#include <string>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/collisions.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/explosions.h"
#include "game/stage_state.h"
#include "platform/window.h"
#include "shared/controls.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

// A palette-relative colour, as the flash was always given.
plat::ColorRef flashColour(int r, int g, int b) { return 0x02000000u | plat::rgb(r, g, b); }

// The colours come from integer ramps over t, the ticks since launch. From 300 on no branch sets
// the background, so it keeps its last value until something else changes it.
void setFlashColour(BombKind bomb, uint32_t t) {
    int v;
    switch (bomb) {
    case BombFlash:
        if (t < 100) {
            // Each ramp falls from 255 toward 0: at t 50 this gives (25500 - 12750) / 100 = 127.
            // Red goes first, then green, then blue, so white passes through cyan and blue to near
            // black.
            v = (25500 - 255 * int(t)) / 100;
            stage.backgroundColour = flashColour(v, 255, 255);
        } else if (t < 200) {
            v = (51000 - 255 * int(t)) / 100;
            stage.backgroundColour = flashColour(0, v, 255);
        } else if (t < 300) {
            v = (76500 - 255 * int(t)) / 100;
            stage.backgroundColour = flashColour(0, 0, v);
        }
        break;
    case BombPower:
        if (t < 100) {
            // Blue fades first, then green, then red: white, yellow, red, near black.
            v = (25500 - 255 * int(t)) / 100;
            stage.backgroundColour = flashColour(255, 255, v);
        } else if (t < 200) {
            v = (51000 - 255 * int(t)) / 100;
            stage.backgroundColour = flashColour(255, v, 0);
        } else if (t < 300) {
            v = (76500 - 255 * int(t)) / 100;
            stage.backgroundColour = flashColour(v, 0, 0);
        }
        break;
    case BombSide:
        if (t < 150) {
            // Two ramps of 150 ticks instead of three of 100: red and blue fade together to leave
            // green, then green fades.
            v = (38250 - 255 * int(t)) / 150;
            stage.backgroundColour = flashColour(v, 255, v);
        } else if (t < 300) {
            v = (76500 - 255 * int(t)) / 150;
            stage.backgroundColour = flashColour(0, v, 0);
        }
        break;
    default: break;
    }
}

bool thirdBossOnField() { return stage.stageIndex == 2 && stage.bossPhase == 1; }

// For the flash bomb the core itself must still be there in one of its
// forms: once it has gone up, bossPhase stays 1 through the clear but its
// slot is an explosion, whose param holds spin rates, not a form.
bool thirdBossCoreOnField() {
    const Enemy& core = field.enemies[0];
    return thirdBossOnField() && core.active == 1 &&
           (core.kind == KindThirdBossCoreA || core.kind == KindThirdBossCoreB || core.kind == KindThirdBossCoreC);
}

// An explosion still occupies an active slot, so the kind has to be tested too; otherwise a
// destroyed enemy could be hit again.
bool inReach(const Enemy& e) { return e.active == 1 && e.kind != KindExplosion; }

// The flash bomb completes the third boss's current form at once.
void completeForm(uint32_t now) {
    Enemy& core = field.enemies[0];
    // In phase 0 the form is left as it is, though launchFlash has already taken the bomb and
    // cleared the bullets.
    if (core.phase == 0) return;
    for (int i = 1; i < EnemySlots; i++) {
        Enemy& member = field.enemies[i];
        // Slots whose kind belongs to another form than the core's are skipped; the core itself,
        // slot 0, is not in this loop.
        if (float(thirdBossForm(member.kind)) != ThirdBossCoreParams(core).form) continue;
        member.kind += ThirdBossFormStep;
        // The model is looked up from the kind just stepped, so the two lines cannot be swapped.
        Scene[member.object].model = &models[enemyModel(member.kind)];
        member.hitPoints = 2;
    }
    finishThirdBossForm(now);
}

void launchFlash(uint32_t now) {
    player.activeBomb = BombFlash;
    stage.bombCount[0] -= 1;
    player.bombStartTick = now;
    playSound(FLASHBOM, 0);
    tracePlay("bomb", std::to_string(int(BombFlash)));
    for (EnemyBullet& b : field.enemyBullets) {
        if (b.active != 1) continue;
        Scene[b.object].visible = 0;
        b.active = 0;
    }
    if (thirdBossCoreOnField()) {
        completeForm(now);
        return;
    }
    for (int i = 0; i < EnemySlots; i++) {
        Enemy& e = field.enemies[i];
        if (!inReach(e)) continue;
        // An enemy with 3 hit points is left with 1; one with 2 or fewer is destroyed.
        e.hitPoints -= 2;
        if (e.hitPoints <= 0) destroyEnemy(i, now);
    }
}

void launchPower(uint32_t now) {
    // The entry is found before anything changes, so a full scene table costs no bomb and leaves
    // none active.
    int j = findFreeEntry();
    if (j < 0) return;
    player.activeBomb = BombPower;
    stage.bombCount[1] -= 1;
    player.bombStartTick = now;
    playSound(POWERBOM, 0);
    tracePlay("bomb", std::to_string(int(BombPower)));
    field.bombProjectiles[0] = {1, j, 40};
    const Vec3& ship = Scene[1].position;
    KvSetObject(&Scene[j], 1, 1, ship.x, ship.y, ship.z, 0, 0, 0, &models[ModelPowerBom]);
}

void launchSide(uint32_t now) {
    int j1 = findFreeEntry();
    if (j1 < 0) return;
    // The first entry is marked visible during the second search so that findFreeEntry does not
    // return it again. The mark is taken back at once, so a failed second search leaves no entry
    // held.
    Scene[j1].visible = 1;
    int j2 = findFreeEntry();
    Scene[j1].visible = 0;
    if (j2 < 0) return;
    player.activeBomb = BombSide;
    stage.bombCount[2] -= 1;
    player.bombStartTick = now;
    playSound(SIDEBOM, 0);
    tracePlay("bomb", std::to_string(int(BombSide)));
    field.bombProjectiles[0] = {1, j1, 30};
    field.bombProjectiles[1] = {1, j2, 30};
    const Vec3& ship = Scene[1].position;
    // The sign of the angle also tells updateSideProjectile which way to fly: above 0 toward
    // larger y, otherwise toward smaller. 1024 is a quarter of the 4096-step turn.
    KvSetObject(&Scene[j1], 1, 1, ship.x, ship.y + 1, ship.z, 1024, 0, 0, &models[ModelSideBom]);
    KvSetObject(&Scene[j2], 1, 1, ship.x, ship.y - 1, ship.z, -1024, 0, 0, &models[ModelSideBom]);
}

// A projectile's hit on a slot; true when the projectile is spent.
bool projectileHit(BombProjectile& p, int slot, uint32_t now) {
    Enemy& e = field.enemies[slot];
    if (thirdBossOnField()) {
        // The core falls with its forms: stepping it too would leave a
        // segment behind and the fight could never end.
        if (slot == 0) return false;
        // A segment is advanced without regard to hit points or power, and one such hit uses up
        // the projectile.
        advanceSegmentForm(slot, now);
        return true;
    }
    if (e.hitPoints < p.power) {
        // The projectile flies on with what is left: 40 against 15 hit points goes on with 25. The
        // subtraction comes first, while the slot still holds the enemy's own count.
        p.power -= e.hitPoints;
        destroyEnemy(slot, now);
        return false;
    }
    if (e.hitPoints == p.power) {
        // Destroyed while the projectile still holds its entry: the item it
        // drops takes another, and a side projectile's remaining tests of
        // this frame run from the projectile's own place.
        destroyEnemy(slot, now);
        return true;
    }
    e.hitPoints -= p.power;
    return true;
}

void updatePower(float frameScale, uint32_t now, uint32_t t) {
    BombProjectile& p = field.bombProjectiles[0];
    SceneObject& e = Scene[p.object];
    float x0 = e.position.x;
    e.position.x = x0 + 2000 * frameScale;
    // The midpoint of this frame's travel stands for the projectile in the test along x, so a long
    // step is judged by its middle rather than its end.
    float m = (x0 + e.position.x) / 2;
    // A hit that spends the projectile clears activeBomb, which ends the loop before another enemy
    // is tested.
    for (int i = 0; i < EnemySlots && player.activeBomb == BombPower; i++) {
        const Enemy& enemy = field.enemies[i];
        if (!inReach(enemy)) continue;
        const Vec3& q = Scene[enemy.object].position;
        if (float(std::abs(truncInt(q.x - m - 90))) < m / 2 + 100 && std::abs(truncInt(q.y - e.position.y)) < 190 &&
            std::abs(truncInt(q.z)) < 100) {
            if (projectileHit(p, i, now)) {
                e.visible = 0;
                player.activeBomb = BombNone;
            }
        }
    }
    setFlashColour(BombPower, t);
    if (e.position.x > 2000) {
        e.visible = 0;
        p.active = 0;
        player.activeBomb = BombNone;
    }
}

void spendSide(BombProjectile& p) {
    Scene[p.object].visible = 0;
    p.active = 0;
}

void updateSideProjectile(BombProjectile& p, float frameScale, uint32_t now) {
    SceneObject& e = Scene[p.object];
    if (std::abs(truncInt(e.position.y)) < 560) {
        float y0 = e.position.y;
        float d = e.angleZ > 0 ? 1.0f : -1.0f;
        e.position.y = y0 + d * 2000 * frameScale;
        // Stopping at exactly 560 keeps the forward leg at that distance from the centre line and
        // makes the test above fail next frame, which starts that leg.
        if (std::abs(truncInt(e.position.y)) > 560) e.position.y = d * 560;
        // Measured from m, so the window narrows on the right-hand side.
        float m = (e.position.y + y0) / 2;
        for (int i = 0; i < EnemySlots; i++) {
            const Enemy& enemy = field.enemies[i];
            if (!inReach(enemy)) continue;
            const Vec3& q = Scene[enemy.object].position;
            if (std::abs(truncInt(q.x - e.position.x)) < 190 && float(std::abs(truncInt(q.y - m - 50))) < m / 2 + 90 &&
                std::abs(truncInt(q.z)) < 100) {
                if (projectileHit(p, i, now)) spendSide(p);
            }
        }
        return;
    }
    float x0 = e.position.x;
    e.position.x = x0 + 2000 * frameScale;
    // The angle can be cleared now: the outward leg, which reads its sign for the direction, is
    // over.
    e.angleZ = 0;
    float m = (x0 + e.position.x) / 2;
    for (int i = 0; i < EnemySlots; i++) {
        const Enemy& enemy = field.enemies[i];
        if (!inReach(enemy)) continue;
        const Vec3& q = Scene[enemy.object].position;
        if (float(std::abs(truncInt(q.x - m - 50))) < m / 2 + 100 && std::abs(truncInt(q.y - e.position.y)) < 190 &&
            std::abs(truncInt(q.z)) < 100) {
            if (projectileHit(p, i, now)) spendSide(p);
        }
    }
    if (e.position.x > 2000) spendSide(p);
}

}  // namespace

void launchBomb(float, uint32_t now) {
    if (player.activeBomb != BombNone || player.shipAlive != 1) return;
    // Only the first held key counts, even with its stock empty.
    if (actionHeld(ActionFlashBomb)) {
        if (stage.bombCount[0] > 0) launchFlash(now);
        return;
    }
    if (actionHeld(ActionPowerBomb)) {
        if (stage.bombCount[1] > 0) launchPower(now);
        return;
    }
    if (actionHeld(ActionSideBomb)) {
        if (stage.bombCount[2] > 0) launchSide(now);
    }
}

void updateBomb(float frameScale, uint32_t now) {
    if (player.activeBomb == BombNone) return;
    // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a now
    // of 0x10 give 32.
    uint32_t t = now - player.bombStartTick;
    switch (player.activeBomb) {
    case BombFlash:
        setFlashColour(BombFlash, t);
        // The colours end at 300, but the bomb stays active to 800, which holds back the next
        // launch.
        if (t > 800) player.activeBomb = BombNone;
        break;
    case BombPower: updatePower(frameScale, now, t); break;
    case BombSide:
        for (BombProjectile& p : field.bombProjectiles)
            if (p.active != 0) updateSideProjectile(p, frameScale, now);
        // spendSide leaves activeBomb alone because the other projectile may still be flying; the
        // bomb ends here once both are gone.
        if (field.bombProjectiles[0].active == 0 && field.bombProjectiles[1].active == 0) player.activeBomb = BombNone;
        setFlashColour(BombSide, t);
        break;
    default: break;
    }
}

}  // namespace pelikor
