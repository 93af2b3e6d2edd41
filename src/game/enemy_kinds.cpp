// The behaviours of the stage enemies, and the table of what is fixed for
// each kind.
#include "game/enemy_kinds.h"

#include <cstdlib>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/explosions.h"
#include "game/first_boss.h"
#include "game/fourth_boss.h"
#include "game/internal/sign.h"
#include "game/last_boss.h"
#include "game/second_boss.h"
#include "game/stage_state.h"
#include "game/third_boss.h"
#include "shared/random.h"

namespace pelikor {

namespace {

const Vec3& shipPosition() { return Scene[1].position; }

// FIL: swoop in, cross over, leave.
void updateFil(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    FilParams fil(e);
    switch (e.phase) {
    case 0:
        o.position.x -= 600 * frameScale;
        fil.side = signOf(o.position.y);
        if (o.position.x < 1000) e.phase = 1;
        break;
    case 1:
        o.position.x -= 600 * frameScale;
        o.position.y -= fil.side * 600 * frameScale;
        o.angleX -= truncInt16(fil.side * 2048 * frameScale);
        if (o.position.x < 200) e.phase = 2;
        break;
    case 2:
        o.position.x += 1200 * frameScale;
        o.position.y -= fil.side * 200 * frameScale;
        o.angleX -= truncInt16(fil.side * 2048 * frameScale);
        break;
    default: break;
    }
    if (stage.loopIndex >= 1) fireOnTimer(slot, "N", now);
}

// TK: weave about the centre line it came in on.
void updateTk(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    TkParams tk(e);
    tk.sideSpeed += signOf(tk.centreY - o.position.y) * 400 * frameScale;
    o.position.y += tk.sideSpeed * frameScale;
    o.position.x -= 300 * frameScale;
    o.angleX = truncInt(tk.centreY - o.position.y);
    if (e.kind == KindHeavyTk) {
        // The heavy one fires on a fixed beat.
        if (e.nextFireTick < now) {
            fireBulletPattern(o.position, "N");
            e.nextFireTick = now + uint32_t(enemyKinds[KindHeavyTk].fireInterval[stage.loopIndex]);
        }
    } else if (stage.loopIndex >= 1) {
        fireOnTimer(slot, "N", now);
    }
}

// XF: dashes aside when it comes in line with the ship.
void updateXf(int slot, int object, float frameScale, uint32_t) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    XfParams xf(e);
    if (xf.dashDirection == 0) {
        o.position.x -= 600 * frameScale;
        if (std::abs(truncInt(shipPosition().y - o.position.y)) < 100) {
            xf.dashDirection = rand() % 2 != 0 ? -1.0f : 1.0f;
            xf.dashLeft = 300;
            fireBulletPattern(o.position, "Chj");
        }
        return;
    }
    o.position.x -= 600 * frameScale;
    o.position.y += xf.dashDirection * 600 * frameScale;
    if (o.position.y > 560) o.position.y = 560;
    if (o.position.y < -560) o.position.y = -560;
    // The bank rises to 512 at mid-dash and falls back.
    if (xf.dashLeft > 150)
        o.angleX = truncInt16(xf.dashDirection * (300 - xf.dashLeft) * 512 / 150);
    else
        o.angleX = truncInt16(xf.dashDirection * xf.dashLeft * 512 / 150);
    xf.dashLeft -= std::abs(truncInt(xf.dashDirection * 600 * frameScale));
    if (xf.dashLeft < 0) {
        // Takes back the overshoot.
        o.position.y += xf.dashLeft * xf.dashDirection;
        o.angleX = 0;
        xf.dashDirection = 0;
    }
}

// VF: wanders on a course that turns one way, then the other.
void updateVf(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    VfParams vf(e);
    o.position.x += cosOf(o.angleZ) * 400 * frameScale - 200 * frameScale;
    o.position.y += sinOf(o.angleZ) * 400 * frameScale;
    float d = vf.turnDirection * 2048 * frameScale;
    o.angleZ += truncInt16(d);
    vf.turnLeft -= std::abs(truncInt(d));
    if (vf.turnLeft < 0) {
        vf.turnDirection = -vf.turnDirection;
        vf.turnLeft = float(rand() % 4096);
    }
    fireOnTimer(slot, "N", now);
}

// HF: charges, fires its fan when in line with the ship, brakes and recoils.
void updateHf(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    HfParams hf(e);
    if (hf.recoilStep == 0) {
        o.position.x -= 600 * frameScale;
        o.position.y += hf.drift * 100 * frameScale;
        if (std::abs(truncInt(shipPosition().y - o.position.y)) < 100) {
            hf.recoilStep = -600 * frameScale;
            fireBulletPattern(o.position, "Cihjgk");
        }
    } else {
        // A step per frame, not per second: the recoil depends on the frame rate.
        o.position.x += hf.recoilStep;
        o.position.y += hf.drift * 100 * frameScale;
        hf.recoilStep += 100 * frameScale;
        fireOnTimer(slot, "N", now);
    }
    KvAimObject(&o, &Scene[1].position);
}

// TF: swerves sideways against a pull.
void updateTf(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    TfParams tf(e);
    o.position.y += tf.sideSpeed * frameScale;
    o.position.x -= 600 * frameScale;
    // Per frame, not scaled by the frame time.
    tf.sideSpeed -= tf.pull * 30;
    o.angleX += truncInt16(tf.sideSpeed * 6 * frameScale);
    fireOnTimer(slot, "N", now);
}

void updateTb(int slot, int object, float frameScale, uint32_t now) {
    SceneObject& o = Scene[object];
    o.position.x -= 100 * frameScale;
    o.angleZ += truncInt16(1024 * frameScale);
    fireOnTimer(slot, "N", now);
}

void updateQb(int slot, int object, float frameScale, uint32_t now) {
    SceneObject& o = Scene[object];
    o.position.x -= 100 * frameScale;
    o.angleZ += truncInt16(512 * frameScale);
    fireOnTimer(slot, "N", now);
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
    {KindFirstBossCore, ModelPs1, updateFirstBossCore, {10000, 4000}, {-200, -200, 200, 200}},
    {KindFirstBossPart, ModelPs2, updateFirstBossPart, {1, 1}, {0, -60, 100, 60}},
    // The second boss: body, laser emitters, pods.
    {KindSecondBossBody, ModelKp1, updateSecondBossBody, {3000, 1000}, {-160, -160, 160, 160}},
    {KindSecondBossEmitter, ModelKp2, updateSecondBossEmitter, {1, 1}, {-50, -50, 50, 50}},
    {KindSecondBossPod, ModelKp3, updateSecondBossPod, {5000, 2000}, {-30, -30, 30, 30}},
    // The third boss, form by form: core, inner segment, end segment. No
    // core reaches the fourth form.
    {KindThirdBossCoreA, ModelSk1a, updateThirdBossCore, {1, 1}, {-180, -180, 180, 180}},
    {KindThirdBossInnerSegmentA, ModelSk2a, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindThirdBossEndSegmentA, ModelSk3a, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    {KindThirdBossCoreB, ModelSk1b, updateThirdBossCore, {1, 1}, {-180, -180, 180, 180}},
    {KindThirdBossInnerSegmentB, ModelSk2b, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindThirdBossEndSegmentB, ModelSk3b, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    {KindThirdBossCoreC, ModelSk1c, updateThirdBossCore, {1, 1}, {-180, -180, 180, 180}},
    {KindThirdBossInnerSegmentC, ModelSk2c, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindThirdBossEndSegmentC, ModelSk3c, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    {KindThirdBossCoreD, ModelSk1d, nullptr, {1, 1}, {-180, -180, 180, 180}},
    {KindThirdBossInnerSegmentD, ModelSk2d, nullptr, {30000, 30000}, {-60, -60, 60, 60}},
    {KindThirdBossEndSegmentD, ModelSk3d, nullptr, {2500, 1250}, {-70, -70, 70, 70}},
    // The fourth boss.
    {KindFourthBoss, ModelPj1, updateFourthBoss, {2000, 1000}, {-180, -180, 180, 180}},
    // The last boss: core, inner arms, outer arms, escort.
    {KindLastBossCore, ModelCa1, updateLastBossCore, {10000, 7000}, {-120, -160, 120, 160}},
    {KindLastBossLeftInnerArm, ModelCa2, nullptr, {500, 500}, {-80, -100, 100, 100}},
    {KindLastBossRightInnerArm, ModelCa3, nullptr, {12000, 8000}, {-80, -100, 100, 100}},
    {KindLastBossLeftOuterArm, ModelCa4, nullptr, {3000, 2000}, {-40, -100, 100, 100}},
    {KindLastBossRightOuterArm, ModelCa5, nullptr, {3000, 2000}, {-40, -100, 100, 100}},
    {KindLastBossEscort, ModelCa6, updateLastBossEscort, {1, 1}, {-10, -10, 10, 10}},
    {KindExplosion, ModelExplode1, updateExplosion, {1, 1}, {0, 0, 0, 0}},
    {KindHeavyTk, ModelTk, updateTk, {500, 100}, {-90, -90, 90, 90}},
};

namespace {

// Every row in kind order, and each kind but the last two drawn with the
// model as far past FIL's as the kind is past KindFil: the model table keeps
// the enemies' models in kind order too.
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
