#include "game/bombs.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/invulnerable.h"
#include "game/items.h"
#include "game/shots.h"
#include "game/stage_state.h"
#include "game/third_boss.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

const StartValues start([] {
    using namespace pelikor;
    return std::vector<KeptBytes>{
        kept(score),         kept(shipsLeft),        kept(bombCount),        kept(stageIndex),
        kept(loopIndex),     kept(stageStartTick),   kept(timelineIndex),    kept(bossPhase),
        kept(shipAlive),     kept(deathTick),        kept(deathSpin),        kept(lastShotTick),
        kept(activeBomb),    kept(bombStartTick),    kept(backgroundColour), kept(stars),
        kept(fixedRandom),   kept(timelineLength),   kept(enemies),          kept(enemyBullets),
        kept(items),         kept(playerShots),      kept(bombProjectiles),  kept(poseIndex),
        kept(coreShotCount), kept(shipInvulnerable), kept(beamOnShip)};
});

}  // namespace

void resetGame() { start.restore(); }

}  // namespace testing_support
