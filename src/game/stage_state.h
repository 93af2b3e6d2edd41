// What stage play shares: score, ships, bombs, the stage and play-through,
// the stage clock and the tables, and the two resets.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace pelikor {

enum BombKind : int { BombFlash = 0, BombPower = 1, BombSide = 2, BombNone = 3 };

struct Star {
    float x, y, z, w;
};

extern int score;
extern int shipsLeft;
extern int bombCount[3];
extern int stageIndex;
extern int loopIndex;
extern uint32_t stageStartTick;
extern int timelineIndex;
extern int bossPhase;
extern int shipAlive;
extern uint32_t deathTick;
extern float deathSpin[3];
extern uint32_t lastShotTick;
extern BombKind activeBomb;
extern uint32_t bombStartTick;
extern plat::ColorRef backgroundColour;
extern Star stars[30];
extern int fixedRandom[100];
extern int timelineLength[5];

void newGame();
void resetStage();

// The lowest free Scene entry of the pool 2..99, or -1 when all are taken.
int findFreeEntry();
// A key counts as held while the top bit of its asynchronous state is set.
bool keyHeld(int virtualKey);
// One play event on the run's trace, when there is one.
void tracePlay(const char* word, const std::string& fields);

}  // namespace pelikor
