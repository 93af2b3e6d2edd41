// The first stage's boss: the core's box and path, and the part that rides
// on it until it has arrived.
#include "game/first_boss.h"

#include <vector>

#include "stage_fixture.h"

namespace stage_test {
namespace {

using FirstBoss = StageFixture;

// The same 150 seconds are flown twice from a reset stage, and the two paths must agree exactly,
// not just closely.
TEST_F(FirstBoss, TheFirstBossKeepsToItsBoxAndFliesTheSamePathEveryGame) {
    std::vector<Vec3> paths[2];
    for (auto& path : paths) {
        resetStage();
        place(0, KindFirstBossCore, 2500, 0, 0, 120);
        // Neither timer comes due because the tick stays at Start throughout; only the frame time
        // moves the boss.
        field.enemies[0].nextFireTick = field.enemies[0].eventTick = Start + 1000000;
        ship() = {-5000, 0, 0};  // out of ramming reach
        for (int i = 0; i < 3000; i++) {
            updateEnemies(0.05f, Start);
            path.push_back(at(0));
            // In phase 0 the core is still on its way from x = 2500, outside the box, so the
            // limits hold only afterwards. They allow 15 units of overshoot.
            if (field.enemies[0].phase) {
                EXPECT_LE(at(0).x, 2000 + 15);
                EXPECT_GE(at(0).x, -200 - 15);
                EXPECT_LE(at(0).y, 560 + 15);
                EXPECT_GE(at(0).y, -560 - 15);
            }
        }
    }
    ASSERT_EQ(paths[0].size(), paths[1].size());
    for (size_t i = 0; i < paths[0].size(); i++) {
        EXPECT_EQ(paths[0][i].x, paths[1][i].x);
        EXPECT_EQ(paths[0][i].y, paths[1][i].y);
    }
}

TEST_F(FirstBoss, ThePartRidesOnTheCoreUntilItArrives) {
    place(0, KindFirstBossCore, 2500, 0, 0, 120);
    place(1, KindFirstBossPart, 2500, 0, 0, 40);
    field.enemies[0].nextFireTick = field.enemies[0].eventTick = Start + 1000000;
    // Ten frames are few enough to leave the core in phase 0, the state in which the part must
    // share its x.
    for (int i = 0; i < 10; i++) updateEnemies(0.05f, Start);
    EXPECT_EQ(field.enemies[0].phase, 0);
    EXPECT_EQ(at(1).x, at(0).x);
    while (field.enemies[0].phase == 0) updateEnemies(0.05f, Start);
    float x = at(1).x;
    updateEnemies(0.05f, Start);
    // Once released, the part flies by itself at 1200 units a second: 1200 * 0.05 = 60 towards -x.
    EXPECT_FLOAT_EQ(at(1).x, x - 60);
}

}  // namespace
}  // namespace stage_test
