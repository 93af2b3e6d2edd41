// The stage scripts on the stage clock, and the boss groups.
#include "engine/scene.h"
#include "game/boss_spawn.h"
#include "game/stage_scripts.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

using Scripts = StageFixture;

// Adds up the active flags themselves, so the result is a count only while each flag is 0 or 1.
// Rows holding an explosion count too for as long as they stay active.
int activeEnemies() {
    int n = 0;
    for (const Enemy& e : field.enemies) n += e.active;
    return n;
}

// A script is a flat run of words, TimelineWords to an entry, with the time first, in tenths of a
// second. The stored length is the index of the last word of the last entry. For stage 0 that is
// 76 * TimelineWords - 1, and the word after it must be TimelineEnd.
TEST_F(Scripts, LengthsAreTheWordsBeforeTheEndLessOne) {
    const int entries[5] = {76, 72, 53, 47, 61};
    const int last[5] = {600, 630, 600, 660, 760};
    for (int s = 0; s < 5; s++) {
        EXPECT_EQ(tables.timelineLength[s], entries[s] * TimelineWords - 1) << s;
        EXPECT_EQ(stageTimelines[s][(entries[s] - 1) * TimelineWords], last[s]) << s;
        EXPECT_EQ(stageTimelines[s][entries[s] * TimelineWords], TimelineEnd) << s;
        // Times may repeat but must not go back. The spawner walks the script forwards by one
        // index, so an entry with an earlier time than its predecessor would be held up behind it.
        for (int i = 1; i < entries[s]; i++)
            EXPECT_LE(stageTimelines[s][(i - 1) * TimelineWords], stageTimelines[s][i * TimelineWords]) << s;
    }
}

TEST_F(Scripts, TheFirstEntryComesAtThirtySixHundredMilliseconds) {
    // One millisecond before the entry is due. The same script position is used for the next call,
    // so this one must also leave the index where it is.
    spawnScriptedEnemies(0.016f, Start + 3599);
    EXPECT_EQ(activeEnemies(), 0);
    spawnScriptedEnemies(0.016f, Start + 3600);
    EXPECT_EQ(activeEnemies(), 1);
    EXPECT_EQ(field.enemies[0].kind, KindFil);
    EXPECT_EQ(at(0).x, 2000);
    EXPECT_EQ(at(0).y, 500);
    EXPECT_EQ(Scene[field.enemies[0].object].angleZ, 2048);
    // The leading space and the newline pin the whole line, so extra or different fields would not
    // match.
    EXPECT_EQ(count(" spawn 0 2000 500 0 0\n"), 1);
}

TEST_F(Scripts, ALateFrameCreatesEverythingDueInScriptOrder) {
    spawnScriptedEnemies(0.016f, Start + 3600);
    // 2 s late: 4.0 to 5.5 s are due, four entries.
    spawnScriptedEnemies(0.016f, Start + 5600);
    // One enemy from the first call and four from the late one.
    EXPECT_EQ(activeEnemies(), 5);
    // The index counts words, not entries, so it rests on the first word of the sixth entry.
    EXPECT_EQ(stage.timelineIndex, 5 * TimelineWords);
    // Rows and Scene entries must rise together, which shows that the due entries were worked
    // through in script order within the one call.
    for (int i = 1; i < 5; i++) EXPECT_LT(field.enemies[i - 1].object, field.enemies[i].object);
}

TEST_F(Scripts, WithEverySlotTakenADueEntryIsDroppedForGood) {
    // Takes up all the rows, so the entry due at 3600 ms finds no place.
    for (int i = 0; i < EnemySlots; i++) place(i, KindTb, 1000, 0, 0, 10);
    spawnScriptedEnemies(0.016f, Start + 3600);
    // The index moves on although nothing was created, and that is what makes the loss final.
    EXPECT_EQ(stage.timelineIndex, TimelineWords);
    EXPECT_EQ(count(" spawn "), 0);
    // Makes room by hand: the row and its Scene entry are marked separately, so both have to be
    // released.
    field.enemies[0].active = 0;
    Scene[field.enemies[0].object].visible = 0;
    spawnScriptedEnemies(0.016f, Start + 3700);
    EXPECT_EQ(count(" spawn "), 0) << "the dropped entry does not come back";
    // The entry for 4.0 s is the next one due, and it finds the freed row.
    spawnScriptedEnemies(0.016f, Start + 4100);
    EXPECT_EQ(count(" spawn "), 1);
}

TEST_F(Scripts, ADroppedEntryIsTracedWithTheFieldsOfASpawn) {
    // The first entry, a FIL at (2000, 500), finds the enemy table or the
    // Scene full; the second finds room again.
    for (bool sceneFull : {false, true}) {
        resetStage();
        stage.timelineIndex = 0;
        // The trace keeps growing across resetStage(), so its length is noted here and the lines
        // of this round are cut out from that point later.
        std::string before = traced();
        // A Scene entry counts as taken while it is visible. Filling starts at 2, which leaves the
        // first two entries alone; entry 1 is the ship's.
        if (sceneFull)
            for (int j = 2; j < SceneSize; j++) Scene[j].visible = 1;
        else
            for (int i = 0; i < EnemySlots; i++) place(i, KindTb, 1000, 0, 0, 10);
        spawnScriptedEnemies(0.016f, Start + 3600);
        if (sceneFull)
            for (int j = 2; j < SceneSize; j++) Scene[j].visible = 0;
        else
            for (Enemy& e : field.enemies) e.active = 0;
        spawnScriptedEnemies(0.016f, Start + 4100);
        std::string lines = traced().substr(before.size());
        size_t dropped = lines.find(" dropped 0 2000 500 0 0\n"), spawn = lines.find(" spawn 0 2000 500 0 0\n");
        EXPECT_NE(dropped, std::string::npos) << (sceneFull ? "a full Scene" : "a full enemy table") << "\n" << lines;
        // The first spawn line of any sort must be the very line searched for, so an earlier spawn
        // with other fields would give a smaller offset and fail.
        EXPECT_EQ(lines.find(" spawn "), spawn) << "nothing spawned while full\n" << lines;
        EXPECT_LT(dropped, spawn) << lines;
        // The count covers the whole trace, so the second round sees its own line and the one from
        // the first.
        EXPECT_EQ(count(" dropped "), sceneFull ? 2 : 1) << "one line per dropped entry";
    }
}

TEST_F(Scripts, KindsAreSetUpByTheirEntries) {
    struct Case {
        int stage;
        // The time of the wanted entry in tenths of a second, as the script stores it: 220 stands
        // for 22.0 s.
        int seconds10;
        int slot;
        int kind;
        int model;
        int hitPoints;
        int score;
        int item;
    };
    // clang-format off
    const Case cases[] = {
        {0, 70, 0, KindTk, ModelTk2, 1, 100, ItemFlash},       // a TK carrying an item
        {1, 220, 0, KindTk, ModelTk, 1, 100, 0},             // one without
        {1, 360, 0, KindHeavyTk, ModelTk2, 25, 100, ItemBonus},
        {0, 300, 0, KindTb, ModelTb, 10, 300, 0},
        {2, 250, 0, KindQb, ModelQb, 20, 500, ItemFlash},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        stage.stageIndex = c.stage;
        const int32_t* script = stageTimelines[c.stage];
        // Walks to the first entry with the wanted time, so earlier entries are not created and
        // the enemy lands in row 0. The time has to occur in that stage's script, because the
        // search has no other end.
        stage.timelineIndex = 0;
        while (script[stage.timelineIndex] != c.seconds10) stage.timelineIndex += TimelineWords;
        // An entry is due once its tenth of a second has passed: time 70 is looked for at (70 + 1)
        // * 100 = 7100 ms.
        spawnScriptedEnemies(0.016f, Start + uint32_t(c.seconds10 + 1) * 100);
        const Enemy& e = field.enemies[c.slot];
        EXPECT_EQ(e.kind, c.kind) << c.stage << " " << c.seconds10;
        EXPECT_EQ(Scene[e.object].model, &models[c.model]) << c.stage << " " << c.seconds10;
        EXPECT_EQ(e.hitPoints, c.hitPoints);
        EXPECT_EQ(e.scoreValue, c.score);
        EXPECT_EQ(e.itemKind, c.item);
    }
    stage.stageIndex = 0;
}

TEST_F(Scripts, AVfHeadsAwayFromItsEdge) {
    // Nine entries share the time 310, so a single call at 31100 ms fills rows 0 to 8.
    stage.stageIndex = 2;
    while (stageTimelines[2][stage.timelineIndex] != 310) stage.timelineIndex += TimelineWords;
    spawnScriptedEnemies(0.016f, Start + 31100);
    // Angles run 4096 to the turn: 2048 is half a turn, 1024 and 3072 a quarter turn to either
    // side.
    const int headings[9] = {2048, 3072, 1024, 3072, 1024, 3072, 1024, 3072, 1024};
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(field.enemies[i].kind, KindVf);
        EXPECT_EQ(Scene[field.enemies[i].object].angleZ, headings[i]) << i;
    }
    EXPECT_EQ(field.enemies[1].itemKind, ItemBonus);
    EXPECT_EQ(field.enemies[2].itemKind, ItemBonus);
    stage.stageIndex = 0;
}

TEST_F(Scripts, TheBossWaitsForAnEmptyFieldExplosionsIncluded) {
    // One past the stored length is the index of the end word, which is where the spawner stops
    // when the script has run out.
    stage.timelineIndex = tables.timelineLength[0] + 1;
    place(0, KindFil, 1500, 0);
    // Destroying the enemy turns its row into an explosion that is still active, so the field does
    // not yet count as empty.
    destroyEnemy(0, Start);
    spawnBoss(0.016f, Start + 100);
    EXPECT_EQ(stage.bossPhase, 0);
    field.enemies[0].active = 0;
    Scene[field.enemies[0].object].visible = 0;
    spawnBoss(0.016f, Start + 1000);
    EXPECT_EQ(stage.bossPhase, 1);
    EXPECT_EQ(field.enemies[0].kind, KindFirstBossCore);
    EXPECT_EQ(field.enemies[0].hitPoints, 120);
    EXPECT_EQ(field.enemies[0].scoreValue, 10000);
    EXPECT_EQ(field.enemies[0].phase, 0);
    // The core's first event may fall anywhere in the second after it appears, so only the range
    // is checked; its first shot is set at exactly ten seconds.
    EXPECT_GE(field.enemies[0].eventTick, Start + 1000);
    EXPECT_LT(field.enemies[0].eventTick, Start + 2000);
    EXPECT_EQ(field.enemies[0].nextFireTick, Start + 1000 + 10000);
    EXPECT_EQ(field.enemies[1].kind, KindFirstBossPart);
    EXPECT_EQ(field.enemies[1].hitPoints, 40);
    EXPECT_EQ(at(1).x, 2500);
}

TEST_F(Scripts, NotWhileTheScriptRuns) {
    // Still inside the script, so the boss must hold back even though no enemy is on the field.
    stage.timelineIndex = tables.timelineLength[0] - 8;
    spawnBoss(0.016f, Start);
    EXPECT_EQ(stage.bossPhase, 0);
}

TEST_F(Scripts, BossGroupsTakeTheirSlots) {
    struct Case {
        int stage;
        int members;
        int coreKind;
        // Only x and z are compared below; y is 0 in all five cases.
        Vec3 core;
    };
    // clang-format off
    const Case cases[] = {
        {0, 2, KindFirstBossCore, {2500, 0, 0}},    {1, 7, KindSecondBossBody, {500, 0, 700}},   {2, 9, KindThirdBossCoreA, {1500, 0, 700}},
        {3, 1, KindFourthBoss, {-350, 0, 700}}, {4, 7, KindLastBossCore, {-350, 0, 700}},
    };
    // clang-format on
    for (const Case& c : cases) {
        resetStage();
        stage.stageIndex = c.stage;
        stage.timelineIndex = tables.timelineLength[c.stage] + 1;
        spawnBoss(0.016f, Start);
        // The reset leaves the field empty, so this count is the size of the boss group alone.
        EXPECT_EQ(activeEnemies(), c.members) << c.stage;
        EXPECT_EQ(field.enemies[0].kind, c.coreKind);
        EXPECT_EQ(at(0).x, c.core.x) << c.stage;
        EXPECT_EQ(at(0).z, c.core.z) << c.stage;
    }
    stage.stageIndex = 0;
}

}  // namespace
}  // namespace stage_test
