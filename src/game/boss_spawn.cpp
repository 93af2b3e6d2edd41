// The stage's boss group: each member in its fixed slot, created in the
// order of its table, once the script is used up and the field is empty.
#include "game/boss_spawn.h"

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/items.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

namespace {

// Keeps a member table for each of five stages and puts the current one on the field. spawnBoss
// waits until the timeline has run out, no boss has begun and no slot is active, then passes the
// table's rows to createMember, which fills an enemy slot and its Scene entry. Values special to a
// core are written last, because createMember zeroes the slot's param array.
struct BossMember {
    int slot;
    EnemyKind kind;
    int timed;       // phase, eventTick and nextFireTick are set
    int randomTick;  // eventTick = now + rand() % 1000, else now
    int hitPoints;
    int scoreValue;
    int itemKind;
    float x, y, z;
    int atCamera;  // starts at the camera's position instead
};

const BossMember firstBoss[] = {
    {0, KindFirstBossCore, 1, 1, 120, 10000, ItemNone, 2500, 0, 0, 0},
    {1, KindFirstBossPart, 0, 0, 40, 5000, ItemNone, 2500, 0, 0, 0},
};
const BossMember secondBoss[] = {
    {0, KindSecondBossBody, 1, 0, 160, 15000, ItemNone, 500, 0, 700, 0},
    {1, KindSecondBossEmitter, 0, 0, 30000, 5000, ItemNone, 500, -100, 0, 0},
    {2, KindSecondBossEmitter, 0, 0, 30000, 5000, ItemNone, 500, 100, 0, 0},
    {3, KindSecondBossPod, 0, 0, 20, 1000, ItemNone, 500, -300, 0, 0},
    {4, KindSecondBossPod, 0, 0, 20, 1000, ItemNone, 500, -200, 0, 0},
    {5, KindSecondBossPod, 0, 0, 20, 1000, ItemNone, 500, 200, 0, 0},
    {6, KindSecondBossPod, 0, 0, 20, 1000, ItemNone, 500, 300, 0, 0},
};
// Around the core at (1500, 0, 700).
const BossMember thirdBoss[] = {
    {0, KindThirdBossCoreA, 1, 0, 32000, 25000, ItemNone, 1500, 0, 700, 0},
    {1, KindThirdBossInnerSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 130, -150, 700, 0},
    {2, KindThirdBossInnerSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 130, 150, 700, 0},
    {3, KindThirdBossInnerSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 290, -150, 700, 0},
    {4, KindThirdBossInnerSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 290, 150, 700, 0},
    {5, KindThirdBossInnerSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 450, -150, 700, 0},
    {6, KindThirdBossInnerSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 450, 150, 700, 0},
    {7, KindThirdBossEndSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 663, -150, 700, 0},
    {8, KindThirdBossEndSegmentA, 1, 0, 2, 1000, ItemNone, 1500 - 663, 150, 700, 0},
};
const BossMember fourthBoss[] = {
    {0, KindFourthBoss, 1, 1, 180, 30000, ItemNone, 0, 0, 0, 1},
};
// clang-format off
const BossMember lastBoss[] = {
    {0, KindLastBossCore, 1, 1, 200, 50000, ItemNone, 0, 0, 0, 1},
    {1, KindLastBossLeftInnerArm, 1, 1, 100, 5000, ItemBonus, 0, 0, 0, 1},
    {2, KindLastBossRightInnerArm, 1, 1, 100, 5000, ItemBonus, 0, 0, 0, 1},
    {3, KindLastBossLeftOuterArm, 1, 1, 100, 5000, ItemBonus, 0, 0, 0, 1},
    {4, KindLastBossRightOuterArm, 1, 1, 100, 5000, ItemBonus, 0, 0, 0, 1},
    {5, KindLastBossEscort, 1, 1, 20, 1000, ItemNone, 0, 0, 0, 1},
    {6, KindLastBossEscort, 1, 1, 20, 1000, ItemNone, 0, 0, 0, 1},
};
// clang-format on

struct BossGroup {
    // The count is kept by hand and must equal the array's rows. Slots must stay below EnemySlots;
    // the third boss already fills all nine.
    const BossMember* members;
    int count;
};
// Indexed by stage.stageIndex, which must be 0 to 4.
const BossGroup bossGroups[5] = {
    {firstBoss, 2}, {secondBoss, 7}, {thirdBoss, 9}, {fourthBoss, 1}, {lastBoss, 7},
};

void createMember(const BossMember& m, uint32_t now) {
    Enemy& e = field.enemies[m.slot];
    // Looked up before the slot is written: with no Scene entry free, the member is left out and
    // its slot stays inactive.
    int j = findFreeEntry();
    if (j < 0) return;
    e.active = 1;
    e.object = j;
    e.kind = m.kind;
    if (m.timed) {
        e.phase = 0;
        // With now = 5000 and rand() = 1234 the event tick is 5000 + 234 = 5234.
        e.eventTick = m.randomTick ? now + uint32_t(rand() % 1000) : now;
        // The first shot waits a full interval: the first boss's core gets now + 10000 in loop 0
        // and now + 4000 in loop 1.
        e.nextFireTick = now + uint32_t(enemyKinds[m.kind].fireInterval[stage.loopIndex]);
    }
    // Untimed members keep the slot's old phase and ticks; their
    // behaviours never read their own.
    e.hitPoints = m.hitPoints;
    e.scoreValue = m.scoreValue;
    e.itemKind = m.itemKind;
    for (float& p : e.param) p = 0;
    const Vec3 at = m.atCamera ? Scene[0].position : Vec3{m.x, m.y, m.z};
    KvSetObject(&Scene[j], 1, 1, at.x, at.y, at.z, 2048, 0, 0, &models[enemyModel(m.kind)]);
}

}  // namespace

void spawnBoss(float, uint32_t now) {
    if (stage.timelineIndex < tables.timelineLength[stage.stageIndex] || stage.bossPhase != 0) return;
    // createMember overwrites its slots without looking, so a live enemy there would be lost.
    for (const Enemy& e : field.enemies)
        if (e.active == 1) return;
    // From here on later calls stop at the first check, so a member left out for want of a Scene
    // entry is not tried again.
    stage.bossPhase = 1;
    const BossGroup& group = bossGroups[stage.stageIndex];
    for (int i = 0; i < group.count; i++) createMember(group.members[i], now);
    Enemy& core = field.enemies[0];
    // One for each segment in slots 1 to 8. advanceSegmentForm counts down to exactly 0; starting
    // from the zero createMember leaves, it would step to -1 and miss.
    if (stage.stageIndex == 2) ThirdBossCoreParams(core).segmentsLeft = 8.0f;
    // These cores were placed at the camera, and their flight starts from that same position.
    if (stage.stageIndex == 3 || stage.stageIndex == 4) {
        FlightStart start(core);
        start.x = Scene[0].position.x;
        start.y = Scene[0].position.y;
        start.z = Scene[0].position.z;
    }
}

}  // namespace pelikor
