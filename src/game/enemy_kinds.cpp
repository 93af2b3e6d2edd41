// The stage enemies and the first stage's boss, one behaviour per kind.
#include "game/enemy_kinds.h"

#include <cstdlib>

#include "engine/rotation.h"
#include "engine/truncate.h"
#include "game/boss2.h"
#include "game/boss3.h"
#include "game/boss4.h"
#include "game/boss5.h"
#include "game/bullets.h"
#include "game/explosions.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

namespace {

float signOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

const Vec3& shipPosition() { return Scene[1].position; }

// FIL: swoop in, cross over, leave.
void updateFil(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    switch (e.phase) {
    case 0:
        o.position.x -= 600 * fs;
        e.param[0] = signOf(o.position.y);
        if (o.position.x < 1000) e.phase = 1;
        break;
    case 1:
        o.position.x -= 600 * fs;
        o.position.y -= e.param[0] * 600 * fs;
        o.angleX -= truncInt16(e.param[0] * 2048 * fs);
        if (o.position.x < 200) e.phase = 2;
        break;
    case 2:
        o.position.x += 1200 * fs;
        o.position.y -= e.param[0] * 200 * fs;
        o.angleX -= truncInt16(e.param[0] * 2048 * fs);
        break;
    default:
        break;
    }
    if (loopIndex >= 1) fireOnTimer(slot, "N", now);
}

// TK: weave about the centre line it came in on.
void updateTk(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    e.param[1] += signOf(e.param[0] - o.position.y) * 400 * fs;
    o.position.y += e.param[1] * fs;
    o.position.x -= 300 * fs;
    o.angleX = truncInt(e.param[0] - o.position.y);
    if (e.kind == KindHeavyTk) {
        // The heavy one fires on a fixed beat.
        if (e.nextFireTick < now) {
            fireBulletPattern(o.position, "N");
            e.nextFireTick = now + uint32_t(fireInterval[KindHeavyTk][loopIndex]);
        }
    } else if (loopIndex >= 1) {
        fireOnTimer(slot, "N", now);
    }
}

// XF: dashes aside when it comes in line with the ship.
void updateXf(int slot, int object, float fs, uint32_t) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    if (e.param[0] == 0) {
        o.position.x -= 600 * fs;
        if (std::abs(truncInt(shipPosition().y - o.position.y)) < 100) {
            e.param[0] = rand() % 2 != 0 ? -1.0f : 1.0f;
            e.param[1] = 300;
            fireBulletPattern(o.position, "Chj");
        }
        return;
    }
    o.position.x -= 600 * fs;
    o.position.y += e.param[0] * 600 * fs;
    if (o.position.y > 560) o.position.y = 560;
    if (o.position.y < -560) o.position.y = -560;
    // The bank rises to 512 at mid-dash and falls back.
    if (e.param[1] > 150)
        o.angleX = truncInt16(e.param[0] * (300 - e.param[1]) * 512 / 150);
    else
        o.angleX = truncInt16(e.param[0] * e.param[1] * 512 / 150);
    e.param[1] -= std::abs(truncInt(e.param[0] * 600 * fs));
    if (e.param[1] < 0) {
        o.position.y += e.param[1] * e.param[0];
        o.angleX = 0;
        e.param[0] = 0;
    }
}

// VF: wanders on a course that turns one way, then the other.
void updateVf(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    o.position.x += cosOf(o.angleZ) * 400 * fs - 200 * fs;
    o.position.y += sinOf(o.angleZ) * 400 * fs;
    float d = e.param[0] * 2048 * fs;
    o.angleZ += truncInt16(d);
    e.param[1] -= std::abs(truncInt(d));
    if (e.param[1] < 0) {
        e.param[0] = -e.param[0];
        e.param[1] = float(rand() % 4096);
    }
    fireOnTimer(slot, "N", now);
}

// HF: charges, fires its fan when in line with the ship, brakes and recoils.
void updateHf(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    if (e.param[1] == 0) {
        o.position.x -= 600 * fs;
        o.position.y += e.param[0] * 100 * fs;
        if (std::abs(truncInt(shipPosition().y - o.position.y)) < 100) {
            e.param[1] = -600 * fs;
            fireBulletPattern(o.position, "Cihjgk");
        }
    } else {
        // A step per frame, not per second: the recoil depends on the frame rate.
        o.position.x += e.param[1];
        o.position.y += e.param[0] * 100 * fs;
        e.param[1] += 100 * fs;
        fireOnTimer(slot, "N", now);
    }
    KvAimObject(&o, &Scene[1].position);
}

// TF: swerves sideways against a pull.
void updateTf(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    o.position.y += e.param[0] * fs;
    o.position.x -= 600 * fs;
    e.param[0] -= e.param[1] * 30;
    o.angleX += truncInt16(e.param[0] * 6 * fs);
    fireOnTimer(slot, "N", now);
}

void updateTb(int slot, int object, float fs, uint32_t now) {
    SceneObject& o = Scene[object];
    o.position.x -= 100 * fs;
    o.angleZ += truncInt16(1024 * fs);
    fireOnTimer(slot, "N", now);
}

void updateQb(int slot, int object, float fs, uint32_t now) {
    SceneObject& o = Scene[object];
    o.position.x -= 100 * fs;
    o.angleZ += truncInt16(512 * fs);
    fireOnTimer(slot, "N", now);
}

// The first boss's course comes from the fixed table, so its path is the
// same in every game.
void chooseCourse(Enemy& e) {
    e.param[0] = float(fixedRandom[truncInt(e.param[2]) % 100] % 4096);
    e.param[2] += 1;
    e.param[1] = float(fixedRandom[truncInt(e.param[2]) % 100] % 700);
    e.param[2] += 1;
}

void updatePs1(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    if (e.phase == 0) {
        o.position.x -= 300 * fs;
        if (o.position.x < 1200) {
            e.phase = 1;
            chooseCourse(e);
        }
        return;
    }
    int a = truncInt16(e.param[0]);
    o.position.x += cosOf(a) * 300 * fs;
    o.position.y += sinOf(a) * 300 * fs;
    e.param[1] -= 300 * fs;
    const Vec3& p = o.position;
    if (e.param[1] < 0 || p.x > 2000 || p.x < -200 || p.y > 560 || p.y < -560) {
        o.position.x -= cosOf(a) * 300 * fs;
        o.position.y -= sinOf(a) * 300 * fs;
        chooseCourse(e);
    }
    if (e.eventTick < now) {
        fireBulletPattern(o.position, "N");
        e.eventTick = now + uint32_t(rand() % fireInterval[8][loopIndex]);
    }
    if (e.nextFireTick < now) {
        fireBulletPattern(o.position, "Cimaekocgjlnpbdfh");
        e.nextFireTick = now + 3000;
    }
}

// The part rides on the core until the core has arrived, then rushes the
// ship, homing in sideways; being a boss part it is never removed.
void updatePs2(int, int object, float fs, uint32_t) {
    SceneObject& o = Scene[object];
    if (enemies[0].phase == 0) {
        o.position.x = Scene[enemies[0].object].position.x;
        o.position.y = Scene[enemies[0].object].position.y;
        return;
    }
    const Vec3& ship = shipPosition();
    o.position.x -= 1200 * fs;
    o.position.y += signOf(ship.y - o.position.y) * 300 * fs;
    if (std::abs(truncInt(ship.y - o.position.y)) < 300 * fs) o.position.y = ship.y;
}

}  // namespace

// The bosses of the second to last stage (kinds 10 to 13, 16, 19, 25, 26 and
// 31) get their behaviours here; until then their entries are empty and they
// stand still. Kinds 14, 15, 17, 18, 20 to 24 and 27 to 30 are moved by
// their boss and stay empty.
const EnemyBehaviour enemyBehaviours[EnemyKindCount] = {
    updateFil, updateTk, updateXf, updateVf, updateHf, updateTf, updateTb, updateQb,
    updatePs1, updatePs2,
    updateSecondBossBody,     // 10 second boss, body
    updateSecondBossEmitter,  // 11 second boss, laser emitter
    updateSecondBossPod,      // 12 second boss, pod
    updateThirdBossCore,      // 13 third boss core, first form
    nullptr, nullptr,
    updateThirdBossCore,      // 16 third boss core, second form
    nullptr, nullptr,
    updateThirdBossCore,      // 19 third boss core, third form
    nullptr, nullptr, nullptr, nullptr, nullptr,
    updateFourthBoss,      // 25 fourth boss
    updateLastBossCore,    // 26 last boss, core
    nullptr, nullptr, nullptr, nullptr,
    updateLastBossEscort,  // 31 last boss, escort
    updateExplosion,
    updateTk,  // 33, the heavy TK
};

}  // namespace pelikor
