// New game and stage reset.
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

int score = 0;
int shipsLeft = 0;
int bombCount[3];
int stageIndex = 0;
int loopIndex = 0;
uint32_t stageStartTick = 0;
int timelineIndex = 0;
int bossPhase = 0;
int shipAlive = 0;
uint32_t deathTick = 0;
float deathSpin[3];
uint32_t lastShotTick = 0;
BombKind activeBomb = BombNone;
uint32_t bombStartTick = 0;
plat::ColorRef backgroundColour = 0;
Star stars[30];
int fixedRandom[100];
int timelineLength[5];

namespace {

// The ship's model from a reset until the ship update gives it its own: it
// has no faces, so a screen that draws the Scene in the reset's frame (the
// ending's last) shows no ship.
Model shipBeforeFlight{};

}  // namespace

void newGame() {
    score = 0;
    shipsLeft = 3;
    timelineIndex = 0;
    bombCount[0] = bombCount[1] = bombCount[2] = 1;
    resetStage();
}

void resetStage() {
    bossPhase = 0;
    shipAlive = 1;
    lastShotTick = 0;
    activeBomb = BombNone;
    for (float& spin : deathSpin) spin = float(rand() % 4096);
    // Every stage, and every restart after a lost ship, has a bomb of each kind.
    for (int& count : bombCount)
        if (count < 1) count = 1;
    for (SceneObject& object : Scene) {
        object.visible = 0;
        object.lit = 1;
    }
    // The bomb projectiles keep their rows: no bomb is in progress to read them.
    for (PlayerShot& s : playerShots) s.active = 0;
    // Nothing touches the ship on a fresh field.
    for (Enemy& e : enemies) {
        e.active = 0;
        e.onShip = 0;
    }
    beamOnShip = 0;
    for (EnemyBullet& b : enemyBullets) b.active = 0;
    for (Item& i : items) i.active = 0;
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
