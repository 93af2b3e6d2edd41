// Destroying an enemy and the explosion it turns into.
#include "game/explosions.h"

#include <string>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/truncate.h"
#include "game/enemies.h"
#include "game/items.h"
#include "game/stage_state.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/screen_mode.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

bool isBossCore(int kind) {
    return kind == KindPs1 || kind == KindKp1 || kind == KindSk1c || kind == KindPj1 || kind == KindCa1;
}

void explode(int slot, uint32_t now) {
    Enemy& e = enemies[slot];
    e.kind = KindExplosion;
    e.eventTick = now;
    Scene[e.object].model = &models[ModelExplode1];
    // Spin rates, drawn in this order.
    e.param[0] = float(rand() % 4096);
    e.param[1] = float(rand() % 4096);
    e.param[2] = float(rand() % 4096);
}

void dropCarriedItem(int slot) {
    const Enemy& e = enemies[slot];
    if (e.itemKind != 0) dropItem(Scene[e.object].position.x, Scene[e.object].position.y, e.itemKind);
}

}  // namespace

void destroyEnemy(int slot, uint32_t now) {
    int kind = enemies[slot].kind;
    if (options.soundEnabled) playSound(EEXPLODE, 0);
    if (bossPhase == 1 && isBossCore(kind)) {
        screen.screenMode = ModeStageClear;
        screen.modeStartTick = now;
        tracePlay("stage-clear", std::to_string(stageIndex + 1));
        // The whole group goes up with its core, unscored; items still drop.
        // A part already exploding has dropped its item and keeps its blast.
        for (int i = 0; i < EnemySlots; i++) {
            if (enemies[i].active != 1 || enemies[i].kind == KindExplosion) continue;
            explode(i, now);
            dropCarriedItem(i);
        }
    }
    explode(slot, now);
    score += enemies[slot].scoreValue;
    dropCarriedItem(slot);
    tracePlay("destroy", std::to_string(kind) + " " + std::to_string(score));
}

void updateExplosion(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    uint32_t t = now - e.eventTick;
    if (t < 900) {
        o.model = &models[ModelExplode1 + t / 100];
        o.angleZ += truncInt16(e.param[0] * fs);
        o.angleY += truncInt16(e.param[1] * fs);
        o.angleX += truncInt16(e.param[2] * fs);
    } else {
        o.visible = 0;
        e.active = 0;
    }
}

}  // namespace pelikor
