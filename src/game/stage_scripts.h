// The five stage scripts: timed entries of nine words, ended by the word 999.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "game/bit_cast.h"

namespace pelikor {

// One entry of a script. The game reads a script as words (timelineIndex
// counts them), so the record is exactly its nine words in this order.
struct TimelineEntry {
    int32_t time;      // stage clock, tenths of a second
    int32_t kind;      // KindFil to KindQb, or ScriptHeavyTk
    int32_t x, y;      // where it comes on
    int32_t itemKind;  // the item it drops
    int32_t p1;        // sideways speed of a TK or TF; a VF's start heading
    int32_t p2 = 0, p3 = 0, p4 = 0;
};
constexpr int TimelineWords = 9;
static_assert(std::is_standard_layout_v<TimelineEntry> && std::is_trivially_copyable_v<TimelineEntry>);
static_assert(sizeof(TimelineEntry) == TimelineWords * sizeof(int32_t));
static_assert(offsetof(TimelineEntry, time) == 0 && offsetof(TimelineEntry, kind) == 4 &&
              offsetof(TimelineEntry, x) == 8 && offsetof(TimelineEntry, y) == 12 &&
              offsetof(TimelineEntry, itemKind) == 16 && offsetof(TimelineEntry, p1) == 20 &&
              offsetof(TimelineEntry, p2) == 24 && offsetof(TimelineEntry, p3) == 28 &&
              offsetof(TimelineEntry, p4) == 32);

// The heavy TK's kind word in the scripts; it comes on as KindHeavyTk.
constexpr int32_t ScriptHeavyTk = 8;
constexpr int TimelineEnd = 999;
extern const int32_t* const stageTimelines[5];

// The entry whose first word this is.
inline TimelineEntry timelineEntryAt(const int32_t* words) {
    std::array<int32_t, TimelineWords> entryWords;
    std::copy_n(words, TimelineWords, entryWords.begin());
    return bitCast<TimelineEntry>(entryWords);
}

// Each script's length in words: the words before its 999, less one.
void countTimelineLengths();
void spawnScriptedEnemies(float frameScale, uint32_t now);

}  // namespace pelikor
