// The five stage scripts and the spawning of their entries on the stage
// clock. One entry a row: time (tenths of a second), kind, x, y, item, p1;
// p2 to p4 are 0 throughout. A VF's p1 holds its start heading, which the
// spawn works out again from where it comes on.
#include "game/stage_scripts.h"

#include <array>
#include <string>

#include "engine/models.h"
#include "engine/scene.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/items.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

namespace {

// A script as the game reads it: its entries' words, then the word 999.
template <size_t entryCount>
constexpr std::array<int32_t, entryCount * TimelineWords + 1> scriptWords(const TimelineEntry (&entries)[entryCount]) {
    // One word more than the entries fill, for the end mark. The braces zero the array, which a
    // constant expression needs before the loops write to it.
    std::array<int32_t, entryCount * TimelineWords + 1> words{};
    for (size_t i = 0; i < entryCount; i++) {
        // The cast copies the entry's bytes as they lie, so the order of the fields in
        // TimelineEntry is the order of the words in the script. The time has to stay the first
        // field, because spawnScriptedEnemies reads an entry's first word as its time.
        const auto entryWords = bitCast<std::array<int32_t, TimelineWords>>(entries[i]);
        // Entry i starts at word i * TimelineWords, so entry 2 follows directly on the two before
        // it, with no gap.
        for (int w = 0; w < TimelineWords; w++) words[i * TimelineWords + w] = entryWords[w];
    }
    // The mark stands where the next entry's time would be. countTimelineLengths looks for it in
    // every word, not just in the times, so no field of an entry may hold 999.
    words[entryCount * TimelineWords] = TimelineEnd;
    return words;
}

// clang-format off
constexpr TimelineEntry StageOneEntries[] = {
    {35, KindFil, 2000, 500, ItemNone, 0},
    {40, KindFil, 2000, 500, ItemNone, 0},
    {45, KindFil, 2000, 500, ItemNone, 0},
    {50, KindFil, 2000, 500, ItemNone, 0},
    {55, KindFil, 2000, 500, ItemNone, 0},
    {60, KindFil, 2000, 500, ItemNone, 0},
    {65, KindFil, 2000, 500, ItemNone, 0},
    {70, KindTk, 2000, 0, ItemFlash, 400},
    {100, KindFil, 2000, -500, ItemNone, 0},
    {105, KindFil, 2000, -500, ItemNone, 0},
    {110, KindFil, 2000, -500, ItemNone, 0},
    {115, KindFil, 2000, -500, ItemNone, 0},
    {120, KindFil, 2000, -500, ItemNone, 0},
    {125, KindFil, 2000, -500, ItemNone, 0},
    {130, KindFil, 2000, -500, ItemNone, 0},
    {135, KindFil, 2000, -500, ItemNone, 0},
    {140, KindTk, 2000, 0, ItemFlash, 400},
    {170, KindFil, 2000, 500, ItemNone, 0},
    {175, KindFil, 2000, 500, ItemNone, 0},
    {180, KindFil, 2000, 500, ItemNone, 0},
    {185, KindFil, 2000, 500, ItemNone, 0},
    {190, KindFil, 2000, 500, ItemNone, 0},
    {195, KindFil, 2000, 500, ItemNone, 0},
    {200, KindFil, 2000, 500, ItemNone, 0},
    {205, KindFil, 2000, 500, ItemNone, 0},
    {210, KindTk, 2000, 0, ItemFlash, 400},
    {240, KindFil, 2000, -500, ItemNone, 0},
    {245, KindFil, 2000, -500, ItemNone, 0},
    {250, KindFil, 2000, -500, ItemNone, 0},
    {255, KindFil, 2000, -500, ItemNone, 0},
    {260, KindFil, 2000, -500, ItemNone, 0},
    {265, KindFil, 2000, -500, ItemNone, 0},
    {270, KindFil, 2000, -500, ItemNone, 0},
    {275, KindFil, 2000, -500, ItemNone, 0},
    {280, KindTk, 2000, 0, ItemFlash, 400},
    {300, KindTb, 2000, 560, ItemNone, 0},
    {330, KindTb, 2000, -560, ItemNone, 0},
    {360, KindTb, 2000, 560, ItemNone, 0},
    {390, KindTb, 2000, -560, ItemNone, 0},
    {400, KindTk, 2000, 300, ItemFlash, 400},
    {400, KindTk, 2000, 100, ItemNone, 400},
    {400, KindTk, 2000, -100, ItemNone, 400},
    {400, KindTk, 2000, -300, ItemNone, 400},
    {410, KindTk, 2000, 300, ItemNone, 400},
    {410, KindTk, 2000, 100, ItemFlash, 400},
    {410, KindTk, 2000, -100, ItemNone, 400},
    {410, KindTk, 2000, -300, ItemNone, 400},
    {420, KindTk, 2000, 300, ItemNone, 400},
    {420, KindTk, 2000, 100, ItemNone, 400},
    {420, KindTk, 2000, -100, ItemBonus, 400},
    {420, KindTk, 2000, -300, ItemNone, 400},
    {430, KindTk, 2000, 300, ItemNone, 400},
    {430, KindTk, 2000, 100, ItemNone, 400},
    {430, KindTk, 2000, -100, ItemNone, 400},
    {430, KindTk, 2000, -300, ItemBonus, 400},
    {440, KindTb, 2000, -560, ItemNone, 0},
    {450, KindFil, 2000, 500, ItemNone, 0},
    {455, KindFil, 2000, 500, ItemNone, 0},
    {460, KindFil, 2000, 500, ItemNone, 0},
    {465, KindFil, 2000, 500, ItemNone, 0},
    {470, KindFil, 2000, 500, ItemNone, 0},
    {480, KindTb, 2000, 560, ItemNone, 0},
    {490, KindFil, 2000, -500, ItemNone, 0},
    {495, KindFil, 2000, -500, ItemNone, 0},
    {500, KindFil, 2000, -500, ItemNone, 0},
    {505, KindFil, 2000, -500, ItemNone, 0},
    {510, KindFil, 2000, -500, ItemNone, 0},
    {530, KindFil, 2000, -500, ItemNone, 0},
    {530, KindFil, 2000, 500, ItemNone, 0},
    {535, KindFil, 2000, -500, ItemNone, 0},
    {535, KindFil, 2000, 500, ItemNone, 0},
    {540, KindFil, 2000, -500, ItemNone, 0},
    {540, KindFil, 2000, 500, ItemNone, 0},
    {545, KindFil, 2000, -500, ItemNone, 0},
    {545, KindFil, 2000, 500, ItemNone, 0},
    {600, KindTk, 2000, 300, ItemBonus, 400},
};
// clang-format on
// clang-format off
constexpr TimelineEntry StageTwoEntries[] = {
    {35, KindXf, 2000, 200, ItemNone, 0},
    {40, KindXf, 2000, 200, ItemNone, 0},
    {45, KindXf, 2000, 200, ItemNone, 0},
    {50, KindXf, 2000, 200, ItemNone, 0},
    {55, KindXf, 2000, 200, ItemNone, 0},
    {60, KindTk, 2000, 0, ItemFlash, 400},
    {80, KindXf, 2000, -200, ItemNone, 0},
    {85, KindXf, 2000, -200, ItemNone, 0},
    {90, KindXf, 2000, -200, ItemNone, 0},
    {95, KindXf, 2000, -200, ItemNone, 0},
    {100, KindXf, 2000, -200, ItemNone, 0},
    {105, KindTk, 2000, 0, ItemFlash, 400},
    {130, KindXf, 2000, 200, ItemNone, 0},
    {135, KindXf, 2000, 200, ItemNone, 0},
    {140, KindXf, 2000, 200, ItemNone, 0},
    {145, KindXf, 2000, 200, ItemNone, 0},
    {150, KindXf, 2000, 200, ItemNone, 0},
    {155, KindTk, 2000, 0, ItemFlash, 400},
    {175, KindXf, 2000, -200, ItemNone, 0},
    {180, KindXf, 2000, -200, ItemNone, 0},
    {185, KindXf, 2000, -200, ItemNone, 0},
    {190, KindXf, 2000, -200, ItemNone, 0},
    {195, KindXf, 2000, -200, ItemNone, 0},
    {200, KindTk, 2000, 0, ItemFlash, 400},
    {220, KindTk, 2000, 200, ItemNone, 400},
    {225, KindTk, 2000, 200, ItemNone, 400},
    {250, KindTk, 2000, -200, ItemNone, 400},
    {255, KindTk, 2000, -200, ItemNone, 400},
    {280, KindXf, 2000, -50, ItemFlash, 0},
    {280, KindXf, 2000, 100, ItemNone, 0},
    {280, KindXf, 2000, -150, ItemNone, 0},
    {280, KindXf, 2000, 200, ItemNone, 0},
    {290, KindXf, 2000, 50, ItemNone, 0},
    {290, KindXf, 2000, -100, ItemNone, 0},
    {290, KindXf, 2000, 150, ItemNone, 0},
    {290, KindXf, 2000, -200, ItemNone, 0},
    {300, KindXf, 2000, -50, ItemNone, 0},
    {300, KindXf, 2000, 100, ItemNone, 0},
    {300, KindXf, 2000, -150, ItemNone, 0},
    {300, KindXf, 2000, 200, ItemBonus, 0},
    {310, KindXf, 2000, 50, ItemNone, 0},
    {310, KindXf, 2000, -100, ItemNone, 0},
    {310, KindXf, 2000, 150, ItemNone, 0},
    {310, KindXf, 2000, -200, ItemNone, 0},
    {360, ScriptHeavyTk, 2000, 0, ItemBonus, 300},
    {475, KindTb, 2000, 560, ItemNone, 0},
    {475, KindTb, 2000, -560, ItemNone, 0},
    {480, KindTk, 2000, 300, ItemNone, 0},
    {480, KindTk, 2000, 100, ItemNone, 0},
    {480, KindTk, 2000, -100, ItemNone, 0},
    {480, KindTk, 2000, -300, ItemNone, 0},
    {490, KindTk, 2000, 300, ItemNone, 0},
    {490, KindTk, 2000, 100, ItemNone, 0},
    {490, KindTk, 2000, -100, ItemNone, 0},
    {490, KindTk, 2000, -300, ItemNone, 0},
    {500, KindTk, 2000, 300, ItemNone, 0},
    {500, KindTk, 2000, 100, ItemNone, 0},
    {500, KindTk, 2000, -100, ItemNone, 0},
    {500, KindTk, 2000, -300, ItemNone, 0},
    {510, KindTk, 2000, 300, ItemNone, 0},
    {510, KindTk, 2000, 100, ItemNone, 0},
    {510, KindTk, 2000, -100, ItemNone, 0},
    {510, KindTk, 2000, -300, ItemBonus, 0},
    {560, KindFil, 2000, -500, ItemNone, 0},
    {560, KindFil, 2000, 500, ItemNone, 0},
    {565, KindFil, 2000, -500, ItemNone, 0},
    {565, KindFil, 2000, 500, ItemNone, 0},
    {570, KindFil, 2000, -500, ItemNone, 0},
    {570, KindFil, 2000, 500, ItemNone, 0},
    {575, KindFil, 2000, -500, ItemNone, 0},
    {575, KindFil, 2000, 500, ItemNone, 0},
    {630, KindTk, 2000, 300, ItemBonus, 400},
};
// clang-format on
// clang-format off
constexpr TimelineEntry StageThreeEntries[] = {
    {35, KindFil, 2000, 500, ItemNone, 0},
    {40, KindFil, 2000, 500, ItemNone, 0},
    {45, KindFil, 2000, 500, ItemNone, 0},
    {50, KindFil, 2000, 500, ItemNone, 0},
    {55, KindFil, 2000, 500, ItemNone, 0},
    {60, KindFil, 2000, 500, ItemNone, 0},
    {65, KindFil, 2000, 500, ItemNone, 0},
    {70, KindTk, 2000, 0, ItemFlash, 400},
    {100, KindFil, 2000, -500, ItemNone, 0},
    {105, KindFil, 2000, -500, ItemNone, 0},
    {110, KindFil, 2000, -500, ItemNone, 0},
    {115, KindFil, 2000, -500, ItemNone, 0},
    {120, KindFil, 2000, -500, ItemNone, 0},
    {125, KindFil, 2000, -500, ItemNone, 0},
    {130, KindFil, 2000, -500, ItemNone, 0},
    {135, KindFil, 2000, -500, ItemNone, 0},
    {140, KindTk, 2000, 0, ItemFlash, 400},
    {170, KindFil, 2000, 500, ItemNone, 0},
    {175, KindFil, 2000, 500, ItemNone, 0},
    {180, KindFil, 2000, 500, ItemNone, 0},
    {185, KindFil, 2000, 500, ItemNone, 0},
    {190, KindFil, 2000, 500, ItemNone, 0},
    {195, KindFil, 2000, 500, ItemNone, 0},
    {200, KindFil, 2000, 500, ItemNone, 0},
    {205, KindFil, 2000, 500, ItemNone, 0},
    {210, KindTk, 2000, 0, ItemFlash, 400},
    {250, KindQb, 2000, 0, ItemFlash, 0},
    {310, KindVf, 2000, 0, ItemNone, 2048},
    {310, KindVf, 1600, 560, ItemBonus, 3072},
    {310, KindVf, 1600, -560, ItemBonus, 1024},
    {310, KindVf, 1200, 560, ItemNone, 3072},
    {310, KindVf, 1200, -560, ItemNone, 1024},
    {310, KindVf, 800, 560, ItemNone, 3072},
    {310, KindVf, 800, -560, ItemNone, 1024},
    {310, KindVf, 400, 560, ItemNone, 3072},
    {310, KindVf, 400, -560, ItemNone, 1024},
    {370, KindQb, 2000, 560, ItemNone, 0},
    {380, KindTk, 2000, -100, ItemOneUp, 400},
    {390, KindTk, 2000, -100, ItemNone, 400},
    {400, KindVf, 1600, -560, ItemNone, 1024},
    {440, KindQb, 2000, -560, ItemNone, 0},
    {450, KindTk, 2000, 100, ItemFlash, 400},
    {460, KindTk, 2000, 100, ItemNone, 400},
    {470, KindVf, 1600, 560, ItemNone, 3072},
    {510, KindXf, 2000, 200, ItemNone, 0},
    {510, KindXf, 2000, -200, ItemNone, 0},
    {510, KindVf, 1200, 560, ItemNone, 3072},
    {510, KindVf, 1200, -560, ItemNone, 1024},
    {510, KindVf, 800, 560, ItemNone, 3072},
    {510, KindVf, 800, -560, ItemNone, 1024},
    {510, KindVf, 400, 560, ItemNone, 3072},
    {510, KindVf, 400, -560, ItemNone, 1024},
    {600, KindTk, 2000, 300, ItemBonus, 400},
};
// clang-format on
// clang-format off
constexpr TimelineEntry StageFourEntries[] = {
    {35, KindHf, 2000, 500, ItemNone, 0},
    {45, KindHf, 2000, 500, ItemNone, 0},
    {65, KindTb, 2000, -560, ItemNone, 0},
    {75, KindTk, 2000, 200, ItemFlash, 400},
    {80, KindTk, 2000, 200, ItemNone, 400},
    {85, KindTk, 2000, 200, ItemNone, 400},
    {90, KindTk, 2000, 200, ItemNone, 400},
    {130, KindTb, 2000, 560, ItemNone, 0},
    {140, KindTk, 2000, -200, ItemFlash, 400},
    {145, KindTk, 2000, -200, ItemNone, 400},
    {150, KindTk, 2000, -200, ItemNone, 400},
    {155, KindTk, 2000, -200, ItemNone, 400},
    {180, KindQb, 2000, -560, ItemNone, 0},
    {200, KindXf, 2000, -100, ItemNone, 0},
    {200, KindXf, 2000, 100, ItemBonus, 0},
    {200, KindXf, 2000, -200, ItemNone, 0},
    {200, KindXf, 2000, 200, ItemNone, 0},
    {280, KindQb, 2000, 560, ItemNone, 0},
    {310, KindVf, 1600, 560, ItemFlash, 3072},
    {310, KindVf, 1600, -560, ItemNone, 1024},
    {310, KindVf, 1200, 560, ItemNone, 3072},
    {310, KindVf, 1200, -560, ItemBonus, 1024},
    {310, KindVf, 800, 560, ItemNone, 3072},
    {310, KindVf, 800, -560, ItemNone, 1024},
    {310, KindVf, 400, 560, ItemNone, 3072},
    {310, KindVf, 400, -560, ItemNone, 1024},
    {380, KindQb, 2000, -560, ItemNone, 0},
    {400, KindHf, 2000, 500, ItemOneUp, 0},
    {405, KindHf, 2000, 500, ItemNone, 0},
    {410, KindHf, 2000, 500, ItemNone, 0},
    {415, KindHf, 2000, 500, ItemNone, 0},
    {420, KindHf, 2000, 500, ItemNone, 0},
    {425, KindHf, 2000, 500, ItemNone, 0},
    {430, KindHf, 2000, 500, ItemNone, 0},
    {435, KindHf, 2000, 500, ItemNone, 0},
    {480, KindQb, 2000, 560, ItemNone, 0},
    {500, KindHf, 2000, -500, ItemFlash, 0},
    {505, KindHf, 2000, -500, ItemNone, 0},
    {515, KindHf, 2000, -500, ItemNone, 0},
    {520, KindHf, 2000, -500, ItemNone, 0},
    {525, KindHf, 2000, -500, ItemNone, 0},
    {530, KindHf, 2000, -500, ItemNone, 0},
    {535, KindHf, 2000, -500, ItemNone, 0},
    {540, KindHf, 2000, -500, ItemNone, 0},
    {560, KindTk, 2000, 100, ItemFlash, 400},
    {560, KindTk, 2000, -100, ItemFlash, 400},
    {660, KindTk, 2000, 300, ItemBonus, 400},
};
// clang-format on
// clang-format off
constexpr TimelineEntry StageFiveEntries[] = {
    {50, KindTb, 2000, 560, ItemNone, 0},
    {50, KindTb, 2000, -560, ItemNone, 0},
    {55, KindTk, 2000, 0, ItemFlash, 400},
    {60, KindTk, 2000, 0, ItemFlash, 400},
    {65, KindTk, 2000, 0, ItemFlash, 400},
    {70, KindTk, 2000, 0, ItemFlash, 400},
    {75, KindTk, 2000, 0, ItemFlash, 400},
    {80, KindTk, 2000, 0, ItemFlash, 400},
    {100, KindTb, 2000, 560, ItemNone, 0},
    {100, KindTb, 2000, -560, ItemNone, 0},
    {110, KindXf, 2000, 0, ItemNone, 0},
    {110, KindXf, 2000, 0, ItemNone, 0},
    {150, KindTb, 2000, 560, ItemNone, 0},
    {150, KindTb, 2000, -560, ItemNone, 0},
    {170, KindVf, 1600, 560, ItemBonus, 3072},
    {170, KindVf, 1600, -560, ItemBonus, 1024},
    {170, KindVf, 1200, 560, ItemNone, 3072},
    {170, KindVf, 1200, -560, ItemNone, 1024},
    {170, KindVf, 800, 560, ItemNone, 3072},
    {170, KindVf, 800, -560, ItemNone, 1024},
    {170, KindVf, 400, 560, ItemNone, 3072},
    {170, KindVf, 400, -560, ItemNone, 1024},
    {200, KindTb, 2000, 560, ItemNone, 0},
    {200, KindTb, 2000, -560, ItemNone, 0},
    {205, KindHf, 2000, 200, ItemNone, 0},
    {210, KindHf, 2000, 200, ItemNone, 0},
    {215, KindHf, 2000, 200, ItemNone, 0},
    {250, KindTb, 2000, -560, ItemNone, 0},
    {250, KindTb, 2000, 560, ItemNone, 0},
    {255, KindTf, 2000, 500, ItemNone, 600},
    {260, KindTf, 2000, 500, ItemNone, 600},
    {265, KindTf, 2000, 500, ItemNone, 600},
    {270, KindTf, 2000, 500, ItemNone, 600},
    {350, KindQb, 2000, 560, ItemNone, 0},
    {350, KindQb, 2000, -560, ItemNone, 0},
    {355, KindTk, 2000, 0, ItemNone, 400},
    {360, KindTk, 2000, 0, ItemNone, 400},
    {365, KindTk, 2000, 0, ItemNone, 400},
    {370, KindTk, 2000, 0, ItemNone, 400},
    {410, KindQb, 2000, 560, ItemNone, 0},
    {410, KindQb, 2000, -560, ItemNone, 0},
    {415, KindXf, 2000, 0, ItemNone, 0},
    {420, KindXf, 2000, 0, ItemNone, 0},
    {470, KindQb, 2000, 560, ItemNone, 0},
    {470, KindQb, 2000, -560, ItemNone, 0},
    {475, KindHf, 2000, 200, ItemNone, 0},
    {480, KindHf, 2000, 200, ItemNone, 0},
    {540, KindQb, 2000, 560, ItemNone, 0},
    {540, KindQb, 2000, -560, ItemNone, 0},
    {645, KindTf, 2000, -560, ItemNone, 600},
    {650, KindTf, 2000, -560, ItemNone, 600},
    {655, KindTf, 2000, -560, ItemNone, 600},
    {660, KindTf, 2000, -560, ItemNone, 600},
    {665, KindTf, 2000, -560, ItemNone, 600},
    {690, KindTf, 2000, 560, ItemNone, 600},
    {695, KindTf, 2000, 560, ItemNone, 600},
    {700, KindTf, 2000, 560, ItemNone, 600},
    {705, KindTf, 2000, 560, ItemNone, 600},
    {710, KindTf, 2000, 560, ItemNone, 600},
    {715, KindTf, 2000, 560, ItemNone, 600},
    {760, KindTk, 2000, 300, ItemBonus, 400},
};
// clang-format on

constexpr auto StageOne = scriptWords(StageOneEntries);
// The rows of a script must stay in order of time: the spawn loop stops at the first row that is
// not due yet, and an earlier time placed after it would come out late. Rows with the same time
// are released in the order written.
constexpr auto StageTwo = scriptWords(StageTwoEntries);
// Nine rows of this script share the time 310, so they ask for nine free enemy slots in a single
// call. Those that find none are dropped.
constexpr auto StageThree = scriptWords(StageThreeEntries);
constexpr auto StageFour = scriptWords(StageFourEntries);
// The longest of the five in time: its last row, at 760, is released once the clock reads 761,
// which is 76.1 seconds into the stage.
constexpr auto StageFive = scriptWords(StageFiveEntries);

// Finds the lowest slot whose active is 0. It reserves nothing: the caller has to set active
// before it asks again, or it gets the same slot twice.
int freeSlot() {
    for (int i = 0; i < EnemySlots; i++)
        if (field.enemies[i].active == 0) return i;
    // Full is an ordinary result here, and the caller must test for it before using the number as
    // an index.
    return -1;
}

// Gives 1 for 560, -1 for -560 and 0 for 0. The spawn negates it to turn the side an enemy starts
// on into the direction towards the middle line.
int signOf(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// An entry as the trace gives it, released or dropped.
std::string entryFields(int kind, const TimelineEntry& entry) {
    // The kind is passed apart from the entry because the spawn may have translated it, and the
    // trace shows the translated one. After it come x, y, item and p1; the time and p2 to p4 are
    // left out.
    return std::to_string(kind) + " " + std::to_string(entry.x) + " " + std::to_string(entry.y) + " " +
           std::to_string(entry.itemKind) + " " + std::to_string(entry.p1);
}

}  // namespace

// Indexed by stageIndex, so the order here is the order of play. The index must be 0 to 4;
// enterStageIntro brings a 5 back to 0 before a stage starts. The arrays have static storage, so
// these pointers hold for the whole run.
const int32_t* const stageTimelines[5] = {StageOne.data(), StageTwo.data(), StageThree.data(), StageFour.data(),
                                          StageFive.data()};

// Has to run before the first spawnScriptedEnemies, which relies on these lengths to stop ahead of
// the end mark.
void countTimelineLengths() {
    for (int s = 0; s < 5; s++) {
        int words = 0;
        while (stageTimelines[s][words] != TimelineEnd) words++;
        // This is the index of the last word of the last entry, not the number of words. The spawn
        // loop still reaches every entry, since it compares the index of an entry's first word:
        // with two entries the length is 2 * TimelineWords - 1, so index TimelineWords passes and
        // 2 * TimelineWords does not.
        tables.timelineLength[s] = words - 1;
    }
}

// Releases every row that has come due since the last call and moves timelineIndex past it. Each
// row gets an enemy slot and a Scene entry, first with values common to all kinds, then with those
// of its own kind. The index and the stage clock together hold the script's place, so restarting
// one without the other replays rows or holds them back.
void spawnScriptedEnemies(float, uint32_t now) {
    // Whole tenths of a second since the stage began, rounded down. The subtraction is unsigned
    // and so survives a wrap of the tick count.
    uint32_t t = (now - stage.stageStartTick) / 100;
    const int32_t* script = stageTimelines[stage.stageIndex];
    // The length is tested first, so the end mark is never taken for a time. The comparison is
    // strict: a row at 35 waits until t is 36, 3600 ms into the stage. As a loop it also catches
    // up after a long frame, releasing all the overdue rows at once.
    while (stage.timelineIndex < tables.timelineLength[stage.stageIndex] && uint32_t(script[stage.timelineIndex]) < t) {
        // A copy of the row, so it stays whole when timelineIndex moves on below.
        const TimelineEntry entry = timelineEntryAt(script + stage.timelineIndex);
        // Read from here on, whether or not there is room for it: the script
        // does not wait.
        stage.timelineIndex += TimelineWords;
        // ScriptHeavyTk is a number used in the scripts alone. It is translated before the kind
        // serves as an index into enemyKinds or picks a model.
        int kind = entry.kind == ScriptHeavyTk ? KindHeavyTk : entry.kind;
        // Both places are looked up before either is filled, so when one is lacking there is
        // nothing to undo.
        int slot = freeSlot();
        int j = findFreeEntry();
        if (slot < 0 || j < 0) {
            // The row is lost for good, as the index has already passed it. The loop goes on, so
            // other rows due in this frame still get their try and their own trace line.
            tracePlay("dropped", entryFields(kind, entry));
            continue;
        }
        Enemy& e = field.enemies[slot];
        float x = float(entry.x), y = float(entry.y);
        // Takes the slot, so that freeSlot passes over it for the next row in this same call.
        e.active = 1;
        e.object = j;
        e.kind = kind;
        e.eventTick = now;
        e.phase = 0;
        // One hit of the main shot is enough unless the kind raises this below.
        e.hitPoints = 1;
        // The first shot falls at a random point within one interval, 0 to fireInterval - 1 ms
        // from now, so enemies released together do not fire in step. The interval must not be 0,
        // as it is the divisor. loopIndex picks the column, and enterStageIntro keeps it at 0 or
        // 1.
        e.nextFireTick = now + uint32_t(rand() % enemyKinds[kind].fireInterval[stage.loopIndex]);
        e.scoreValue = 100;
        e.itemKind = entry.itemKind;
        // The entry's parameters as they are; the kinds below set their own.
        e.param[0] = float(entry.p1);
        // These three are 0 in all five scripts, but writing them also clears what an earlier
        // enemy left in the slot.
        e.param[1] = float(entry.p2);
        e.param[2] = float(entry.p3);
        e.param[3] = float(entry.p4);
        SceneObject& o = Scene[j];
        // Comes before the switch, which replaces the model or the heading of some kinds. 2048 is
        // half of a 4096 turn, so the enemy faces back towards the ship's end of the field. With z
        // at 0 it is level with the shots and can be hit at once.
        KvSetObject(&o, 1, 1, x, y, 0, 2048, 0, 0, &models[enemyModel(kind)]);
        switch (kind) {
        case KindTk:
        case KindHeavyTk:
            // Carriers are told apart by their model.
            if (e.itemKind != ItemNone) o.model = &models[ModelTk2];
            // The row's y is both the starting place and the centre handed to the enemy.
            TkParams(e).centreY = y;
            // 400 in most rows, 300 for the heavy one, and 0 in stage two's rows from 480 to 510.
            TkParams(e).sideSpeed = float(entry.p1);
            // Takes 25 hits of the main shot, where the plain kind takes one.
            if (kind == KindHeavyTk) e.hitPoints = 25;
            break;
        // The heading depends on exact matches, with x looked at first: a start at 2000, 0 gives
        // 2048, one at 1600, 560 gives 3072, and any other y gives 1024. A new row therefore has
        // to use 2000 or 560 to the unit, since a y of 500 would count as the opposite edge.
        case KindVf:
            // Heads away from the edge it starts on.
            o.angleZ = entry.x == 2000 ? 2048 : (entry.y == 560 ? 3072 : 1024);
            // Either way round with even odds, so rows released together do not all turn alike.
            VfParams(e).turnDirection = rand() % 2 != 0 ? -1.0f : 1.0f;
            // From 0 to 1023, always less than a quarter of a 4096 turn.
            VfParams(e).turnLeft = float(rand() % 1024);
            break;
        // Towards the middle line: -1 for a start at y 500 or 200, 1 for -500. A row at y 0 would
        // get no drift at all.
        case KindHf: HfParams(e).drift = float(-signOf(entry.y)); break;
        case KindTf:
            // p1 is a plain speed in the script and gets its direction here: 600 at y 500 becomes
            // -600, and at y -560 it stays 600.
            TfParams(e).sideSpeed = float(-signOf(entry.y) * entry.p1);
            // The same sign as the speed, but always of size 1, whatever p1 is.
            TfParams(e).pull = float(-signOf(entry.y));
            break;
        case KindTb:
            // Ten hits instead of one, and three times the common score.
            e.hitPoints = 10;
            e.scoreValue = 300;
            break;
        case KindQb:
            // Twice the hits of KindTb; the only other change from the common values is the score.
            e.hitPoints = 20;
            e.scoreValue = 500;
            break;
        // KindFil and KindXf end up here and keep the common values: one hit point, a score of 100
        // and the row's own parameters.
        default: break;
        }
        // Has the same fields as the line for a dropped row, so every row the script passes leaves
        // one trace line of either sort.
        tracePlay("spawn", entryFields(kind, entry));
    }
}

}  // namespace pelikor
