/*
 * Puts the game layer back by assigning newly built values to its five state globals.
 */
#include "game/stage_state.h"
#include "support/reset.h"

namespace testing_support {

void resetGame() {
    using namespace pelikor;
    stage = StageState{};
    player = PlayerState{};
    field = FieldTables{};
    bosses = BossState{};
    tables = StartUpTables{};
}

}  // namespace testing_support
