// What stage play shares: the stage and play-through, the ship, the field's
// tables, the third boss's pose and what start-up makes, each a record whose
// member initialisers are the program's start (a fresh record is that
// state); and the two resets of play itself, which keep their own rules.
#pragma once
#include <cstdint>
#include <string>

#include "game/bombs.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/items.h"
#include "game/shots.h"
#include "platform/types.h"

namespace pelikor {

enum BombKind : int { BombFlash = 0, BombPower = 1, BombSide = 2, BombNone = 3 };

struct Star {
    float x, y, z, w;
};

// Score, ships and bombs of the play-through, where in it we are, and the
// colour this frame is cleared to.
struct StageState {
    int score = 0;
    int shipsLeft = 0;
    int bombCount[3] = {};
    int stageIndex = 0;
    int loopIndex = 0;
    uint32_t stageStartTick = 0;
    int timelineIndex = 0;
    int bossPhase = 0;
    plat::ColorRef backgroundColour = 0;
};
extern StageState stage;

// The player's ship: alive or exploding, and its weapons' clocks.
struct PlayerState {
    int shipAlive = 0;
    uint32_t deathTick = 0;
    float deathSpin[3] = {};
    uint32_t lastShotTick = 0;
    BombKind activeBomb = BombNone;
    uint32_t bombStartTick = 0;
    // Whether the beam burned the ship in the last bullet pass that had a beam.
    int beamOnShip = 0;
    // The runner's switch (see invulnerable.h): set around a run, so no
    // new game or stage reset touches it.
    bool shipInvulnerable = false;
};
extern PlayerState player;

// Every row on the field, each with its Scene entry while active.
struct FieldTables {
    PlayerShot playerShots[10] = {};
    // Row 0 for the power bomb; rows 0 and 1 for the side bomb.
    BombProjectile bombProjectiles[2] = {};
    Enemy enemies[EnemySlots] = {};
    EnemyBullet enemyBullets[EnemyBulletRows] = {};
    Item items[6] = {};
};
extern FieldTables field;

// What the bosses keep outside the enemy table: the third boss's pose and
// its core's shot count.
struct BossState {
    // The row of thirdBossPoses being moved toward.
    int poseIndex = 0;
    // The core's lasers over the whole run; every sixth comes with a fan.
    // No new game or stage reset clears it.
    int coreShotCount = 0;
};
extern BossState bosses;

// Made once at start-up and kept for the whole run: no new game or stage
// reset touches them (the stars go on moving every frame).
struct StartUpTables {
    Star stars[30] = {};
    int fixedRandom[100] = {};
    int timelineLength[5] = {};
};
extern StartUpTables tables;

void newGame();
void resetStage();

// The lowest free Scene entry of the pool 2..99, or -1 when all are taken.
int findFreeEntry();
// A key counts as held while the top bit of its asynchronous state is set.
bool keyHeld(int virtualKey);
// One play event on the run's trace, when there is one.
void tracePlay(const char* word, const std::string& fields);

}  // namespace pelikor
