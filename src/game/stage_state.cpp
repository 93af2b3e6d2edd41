// New game and stage reset.
#include "game/stage_state.h"

#include "app/random.h"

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
}

}  // namespace pelikor
