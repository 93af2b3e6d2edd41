// One frame of stage play, in a fixed order: later steps see what earlier
// ones changed. The status is drawn before the scene, which may cover it.
#include "game/stage_frame.h"

#include "engine/renderer.h"
#include "engine/scene.h"
#include "game/bombs.h"
#include "game/boss_spawn.h"
#include "game/collisions.h"
#include "game/enemies.h"
#include "game/items.h"
#include "game/ship.h"
#include "game/shots.h"
#include "game/stage_end.h"
#include "game/stage_scripts.h"
#include "game/stage_state.h"
#include "game/starfield.h"
#include "game/status.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "shared/frame_timing.h"
#include "shared/options.h"
#include "shared/text.h"
#include "shared/view.h"
#include "sound/sound.h"

namespace pelikor {

void runStageFrame(plat::Dc* windowDC) {
    uint32_t now = plat::getTickCount();
    float frameScale = float(averageFrameTime());
    stage.backgroundColour = 0;
    // A new ship's frame has started the stage intro: a fire or bomb key
    // held over the replacement must not spend a shot or a bomb the player
    // never sees, nor sound a bomb over the intro.
    const bool shipReplaced = updateShip(frameScale, now);
    if (!shipReplaced) fireShot(frameScale, now);
    updateShots(frameScale, now);
    if (!shipReplaced) launchBomb(frameScale, now);
    updateBomb(frameScale, now);
    spawnScriptedEnemies(frameScale, now);
    spawnBoss(frameScale, now);
    updateEnemies(frameScale, now);
    updateEnemyBullets(frameScale, now);
    updateItems(frameScale, now);
    fillSurface(stage.backgroundColour);
    drawStarfield(frameScale, now);
    drawStatus(frameScale, now);
    if (options.waveMixEnabled) pumpSound();
    KvRenderScene(99, Scene);
    if (options.waveMixEnabled) pumpSound();
    drawStageOverlay(view.backBufferDC, now);
    if (view.backBufferDC)
        plat::bitBlt(windowDC, 0, 0, view.viewWidth, view.viewHeight, view.backBufferDC, 0, 0, plat::RopSrcCopy);
}

}  // namespace pelikor
