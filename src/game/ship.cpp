// The player's ship: steering inside its half of the field, the bank into a
// turn, and the four seconds from a hit to the next ship or game over.
#include "game/ship.h"

#include <cmath>
#include <string>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/items.h"
#include "game/stage_flow.h"
#include "game/stage_state.h"
#include "platform/window.h"
#include "shared/controls.h"
#include "shared/screen_mode.h"

namespace pelikor {

namespace {

void fly(SceneObject& ship, float frameScale, uint32_t now) {
    ship.model = &models[ModelPelikor];
    ship.visible = 1;
    Vec3& p = ship.position;
    bool recentre = true;
    if (actionHeld(ActionLeft)) {
        if (p.y < 560) {
            p.y = p.y + 500 * frameScale;
            if (p.y > 560) p.y = 560;
        }
        if (ship.angleX < 256)
            ship.angleX += truncInt16(700 * frameScale);
        else
            recentre = false;
    }
    if (actionHeld(ActionRight)) {
        if (p.y > -560) {
            p.y = p.y - 500 * frameScale;
            if (p.y < -560) p.y = -560;
        }
        if (ship.angleX > -256)
            ship.angleX -= truncInt16(700 * frameScale);
        else
            recentre = false;
    }
    if (actionHeld(ActionForward)) {
        if (p.x < 1000) {
            p.x = p.x + 500 * frameScale;
            if (p.x > 1000) p.x = 1000;
        }
    }
    if (actionHeld(ActionBack)) {
        if (p.x > 0) {
            p.x = p.x - 500 * frameScale;
            if (p.x < 0) p.x = 0;
        }
    }
    // The bank grows at 700 a second against a pull back of 400.
    if (recentre) {
        if (400 * frameScale >= float(std::abs(ship.angleX)))
            ship.angleX = 0;
        else
            ship.angleX -= truncInt16((ship.angleX > 0 ? 1 : -1) * 400 * frameScale);
    }
    pickUpItems(now);
}

// True when a new ship takes the lost one's place.
bool loseShip(uint32_t now) {
    stage.shipsLeft = stage.shipsLeft - 1;
    tracePlay("ship-lost", std::to_string(stage.shipsLeft));
    if (stage.shipsLeft == 0) {
        screen.screenMode = ModeGameOver;
        screen.modeStartTick = now;
        tracePlay("game-over", std::to_string(stage.score));
        return false;
    }
    // The intro restarts the stage clock; the script must carry on from here.
    resetStage();
    uint32_t clock = stage.stageStartTick;
    enterStageIntro();
    stage.stageStartTick = clock;
    return true;
}

}  // namespace

bool updateShip(float frameScale, uint32_t now) {
    SceneObject& ship = Scene[1];
    if (player.shipAlive == 1) {
        fly(ship, frameScale, now);
        return false;
    }
    uint32_t t = now - player.deathTick;
    if (t < 900) {
        ship.model = &models[ModelExplode1 + t / 100];
        ship.angleZ += truncInt16(player.deathSpin[0] * frameScale);
        ship.angleY += truncInt16(player.deathSpin[1] * frameScale);
        ship.angleX += truncInt16(player.deathSpin[2] * frameScale);
    } else if (t < 4000) {
        ship.visible = 0;
    } else if (screen.screenMode == ModePlaying) {
        // Under the stage-clear or game-over text a lost ship is not counted.
        return loseShip(now);
    }
    return false;
}

}  // namespace pelikor
