// The records of stage play, new game and stage reset.
#include "game/stage_state.h"

#include "engine/models.h"
#include "engine/scene.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/invulnerable.h"
#include "game/items.h"
#include "game/shots.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "shared/random.h"

namespace pelikor {

StageState stage;
PlayerState player;
FieldTables field;
BossState bosses;
StartUpTables tables;

namespace {

// The ship's model from a reset until the ship update gives it its own: it
// has no faces, so a screen that draws the Scene in the reset's frame (the
// ending's last) shows no ship. Never written: only its address is used.
Model shipBeforeFlight{};

}  // namespace

void newGame() {
    stage.score = 0;
    stage.shipsLeft = 3;
    stage.timelineIndex = 0;
    stage.bombCount[0] = stage.bombCount[1] = stage.bombCount[2] = 1;
    resetStage();
}

void resetStage() {
    stage.bossPhase = 0;
    player.shipAlive = 1;
    player.lastShotTick = 0;
    player.activeBomb = BombNone;
    for (float& spin : player.deathSpin) spin = float(rand() % 4096);
    // Every stage, and every restart after a lost ship, has a bomb of each kind.
    for (int& count : stage.bombCount)
        if (count < 1) count = 1;
    for (SceneObject& object : Scene) {
        object.visible = 0;
        object.lit = 1;
    }
    // The bomb projectiles keep their rows: no bomb is in progress to read them.
    for (PlayerShot& s : field.playerShots) s.active = 0;
    // Nothing touches the ship on a fresh field.
    for (Enemy& e : field.enemies) {
        e.active = 0;
        e.onShip = 0;
    }
    player.beamOnShip = 0;
    for (EnemyBullet& b : field.enemyBullets) b.active = 0;
    for (Item& i : field.items) i.active = 0;
    // Behind and above the ship, looking down the field.
    KvSetObject(&Scene[0], 1, 1, -350, 0, 700, 0, -440, 0, nullptr);
    Scene[0].rotationOrder = 0;
    // The ship update gives the ship its model before stage play draws.
    KvSetObject(&Scene[1], 1, 1, 0, 0, 0, 0, 0, 0, &shipBeforeFlight);
}

int findFreeEntry() {
    for (int j = 2; j < SceneSize; j++)
        if (Scene[j].visible == 0) return j;
    return -1;
}

bool keyHeld(int virtualKey) { return (plat::getAsyncKeyState(virtualKey) & 0x8000) != 0; }

void tracePlay(const char* word, const std::string& fields) {
    if (plat::traceEnabled()) plat::traceEvent(word, fields);
}

}  // namespace pelikor
