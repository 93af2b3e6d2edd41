// Destroying an enemy and the explosion it turns into.
#include "game/explosions.h"

#include <string>

#include "engine/models.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/items.h"
#include "game/stage_state.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/screen_mode.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

// Of the third boss's cores only form C counts, so destroying one of its other forms here leaves
// the stage running.
bool isBossCore(int kind) {
    return kind == KindFirstBossCore || kind == KindSecondBossBody || kind == KindThirdBossCoreC ||
           kind == KindFourthBoss || kind == KindLastBossCore;
}

// The explosion takes over the enemy's slot and scene object, overwriting its kind, its eventTick
// (now the start of the blast) and its first three params. Position, itemKind and scoreValue are
// left alone, so callers can still use them afterwards.
void explode(int slot, uint32_t now) {
    Enemy& e = field.enemies[slot];
    e.kind = KindExplosion;
    e.eventTick = now;
    Scene[e.object].model = &models[ModelExplode1];
    // Drawn in this order.
    SpinRates spin = explosionSpin(e);
    spin.aboutZ = float(rand() % 4096);
    spin.aboutY = float(rand() % 4096);
    spin.aboutX = float(rand() % 4096);
}

void dropCarriedItem(int slot) {
    const Enemy& e = field.enemies[slot];
    if (e.itemKind != 0) dropItem(Scene[e.object].position.x, Scene[e.object].position.y, e.itemKind);
}

}  // namespace

void destroyEnemy(int slot, uint32_t now) {
    // Read before explode replaces it with KindExplosion, so the trace at the end still reports
    // what was destroyed.
    int kind = field.enemies[slot].kind;
    if (options.soundEnabled) playSound(EEXPLODE, 0);
    if (stage.bossPhase == 1 && isBossCore(kind)) {
        screen.screenMode = ModeStageClear;
        screen.modeStartTick = now;
        tracePlay("stage-clear", std::to_string(stage.stageIndex + 1));
        // The whole group goes up with its core, unscored; items still drop.
        // A part already exploding has dropped its item and keeps its blast.
        for (int i = 0; i < EnemySlots; i++) {
            if (field.enemies[i].active != 1 || field.enemies[i].kind == KindExplosion) continue;
            explode(i, now);
            dropCarriedItem(i);
        }
    }
    explode(slot, now);
    stage.score += field.enemies[slot].scoreValue;
    dropCarriedItem(slot);
    tracePlay("destroy", std::to_string(kind) + " " + std::to_string(stage.score));
}

void updateExplosion(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    uint32_t t = now - e.eventTick;
    if (t < 900) {
        SpinRates spin = explosionSpin(e);
        // One model per 100 ms: t = 250 shows the third frame, and the 900 limit keeps t / 100 at
        // 8 or less, the ninth.
        o.model = &models[ModelExplode1 + t / 100];
        o.angleZ += truncInt16(spin.aboutZ * frameScale);
        o.angleY += truncInt16(spin.aboutY * frameScale);
        o.angleX += truncInt16(spin.aboutX * frameScale);
    } else {
        // Hiding the object and freeing the slot go together; clearing active alone would leave
        // the last frame marked visible.
        o.visible = 0;
        e.active = 0;
    }
}

}  // namespace pelikor
