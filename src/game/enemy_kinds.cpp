// The behaviours of the stage enemies and the first stage's boss, and the
// table of what is fixed for each kind.
#include "game/enemy_kinds.h"

#include <cstdlib>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/boss2.h"
#include "game/boss3.h"
#include "game/boss4.h"
#include "game/boss5.h"
#include "game/bullets.h"
#include "game/enemies.h"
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
    default: break;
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
            e.nextFireTick = now + uint32_t(enemyKinds[KindHeavyTk].fireInterval[loopIndex]);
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
        e.eventTick = now + uint32_t(rand() % enemyKinds[KindPs1].fireInterval[loopIndex]);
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

// One row per kind. Kinds without a behaviour stand where their boss puts
// them; the heavy TK looks like a TK.
constexpr EnemyKindFacts enemyKinds[EnemyKindCount] = {
    {KindFil, ModelFil, updateFil, {30000, 4000}, {-90, -90, 90, 90}},
    {KindTk, ModelTk, updateTk, {30000, 4000}, {-90, -90, 90, 90}},
    {KindXf, ModelXf, updateXf, {1, 1}, {-90, -90, 90, 90}},
    {KindVf, ModelVf, updateVf, {4000, 2000}, {-90, -90, 90, 90}},
    {KindHf, ModelHf, updateHf, {10000, 5000}, {-90, -90, 90, 90}},
    {KindTf, ModelTf, updateTf, {4000, 1000}, {-90, -90, 90, 90}},
    {KindTb, ModelTb, updateTb, {4000, 2000}, {-90, -90, 90, 90}},
    {KindQb, ModelQb, updateQb, {2000, 1500}, {-90, -90, 90, 90}},
    // The first boss: core and detachable part.
    {KindPs1, ModelPs1, updatePs1, {10000, 4000}, {-200, -200, 200, 200}},
    {KindPs2, ModelPs2, updatePs2, {1, 1}, {0, -60, 100, 60}},
    // The second boss: body, laser emitters, pods.
    {KindKp1, ModelKp1, updateSecondBossBody, {3000, 1000}, {-160, -160, 160, 160}},
    {KindKp2, ModelKp2, updateSecondBossEmitter, {1, 1}, {-50, -50, 50, 50}},
    {KindKp3, ModelKp3, updateSecondBossPod, {5000, 2000}, {-30, -30, 30, 30}},
    // The third boss, form by form: core, inner segment, end segment. No
    // core reaches the fourth form.
    {KindSk1a, ModelSk1a, updateThirdBossCore, {1, 1}, {-180, -180, 180, 180}},
    {KindSk2a, ModelSk2a, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindSk3a, ModelSk3a, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    {KindSk1b, ModelSk1b, updateThirdBossCore, {1, 1}, {-180, -180, 180, 180}},
    {KindSk2b, ModelSk2b, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindSk3b, ModelSk3b, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    {KindSk1c, ModelSk1c, updateThirdBossCore, {1, 1}, {-180, -180, 180, 180}},
    {KindSk2c, ModelSk2c, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindSk3c, ModelSk3c, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    {KindSk1d, ModelSk1d, nullptr, {1, 1}, {-180, -180, 180, 180}},
    {KindSk2d, ModelSk2d, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindSk3d, ModelSk3d, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    // The fourth boss.
    {KindPj1, ModelPj1, updateFourthBoss, {2000, 1000}, {-180, -180, 180, 180}},
    // The last boss: core, inner arms, outer arms, escort.
    {KindCa1, ModelCa1, updateLastBossCore, {10000, 7000}, {-120, -160, 120, 160}},
    {KindCa2, ModelCa2, nullptr, {500, 500}, {-80, -100, 100, 100}},
    {KindCa3, ModelCa3, nullptr, {12000, 8000}, {-80, -100, 100, 100}},
    {KindCa4, ModelCa4, nullptr, {3000, 2000}, {-40, -100, 100, 100}},
    {KindCa5, ModelCa5, nullptr, {3000, 2000}, {-40, -100, 100, 100}},
    {KindCa6, ModelCa6, updateLastBossEscort, {1, 1}, {-10, -10, 10, 10}},
    {KindExplosion, ModelExplode1, updateExplosion, {1, 1}, {0, 0, 0, 0}},
    {KindHeavyTk, ModelTk, updateTk, {500, 100}, {-90, -90, 90, 90}},
};

namespace {

// Every row in kind order, and each kind but the last two drawn with the
// model of its own name, which the model table keeps in kind order too.
constexpr bool rowsInKindOrder() {
    for (int k = 0; k < EnemyKindCount; k++) {
        if (enemyKinds[k].kind != k) return false;
        if (k < KindExplosion && enemyKinds[k].model != ModelFil + k) return false;
    }
    return true;
}
static_assert(rowsInKindOrder());

}  // namespace

int enemyModel(int kind) { return enemyKinds[kind].model; }

}  // namespace pelikor
