// The kinds of enemy and what is fixed for each: its model, its behaviour in
// a frame, its fire interval and its hit box.
#pragma once
#include <cstdint>

namespace pelikor {

// The kinds of enemy. The stage enemies are named after the model they are
// drawn with, the bosses' parts after their boss and role; the third boss's
// parts step through their forms A to D by threes, and the last boss's arms
// are on the player's left (+y) or right.
// clang-format off
enum EnemyKind : int {
    KindFil, KindTk, KindXf, KindVf, KindHf, KindTf, KindTb, KindQb,
    KindFirstBossCore, KindFirstBossPart,
    KindSecondBossBody, KindSecondBossEmitter, KindSecondBossPod,
    KindThirdBossCoreA, KindThirdBossInnerSegmentA, KindThirdBossEndSegmentA,
    KindThirdBossCoreB, KindThirdBossInnerSegmentB, KindThirdBossEndSegmentB,
    KindThirdBossCoreC, KindThirdBossInnerSegmentC, KindThirdBossEndSegmentC,
    KindThirdBossCoreD, KindThirdBossInnerSegmentD, KindThirdBossEndSegmentD,
    KindFourthBoss,
    KindLastBossCore, KindLastBossLeftInnerArm, KindLastBossRightInnerArm,
    KindLastBossLeftOuterArm, KindLastBossRightOuterArm, KindLastBossEscort,
    KindExplosion,
    KindHeavyTk,  // a TK that fires on a fixed beat, written as kind 8 in the stage scripts
    EnemyKindCount
};
// clang-format on
static_assert(KindExplosion == 32 && KindHeavyTk == 33);

struct HitBox {
    int xMin, yMin, xMax, yMax;
};
using EnemyBehaviour = void (*)(int slot, int object, float frameScale, uint32_t now);

// What is fixed for each kind, one row per kind in kind order. A kind with no
// behaviour is moved by its boss.
struct EnemyKindFacts {
    EnemyKind kind;
    int model;  // explosions step through their frames from here
    EnemyBehaviour behaviour;
    int fireInterval[2];  // ms, first and second play-through
    HitBox hitBox;
};
extern const EnemyKindFacts enemyKinds[EnemyKindCount];

// The third boss's parts go up a form by stepping their kind from A to B to
// C to D; the form counts from 0 for A.
constexpr int ThirdBossFormStep = KindThirdBossCoreB - KindThirdBossCoreA;
constexpr int thirdBossForm(int kind) { return (kind - KindThirdBossCoreA) / ThirdBossFormStep; }

// The model an enemy of this kind is drawn with.
int enemyModel(int kind);

}  // namespace pelikor
