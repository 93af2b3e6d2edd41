// The five stage scripts: timed entries of nine words (time in tenths of a
// second, kind, x, y, item, p1..p4), ended by the word 999.
#pragma once
#include <cstdint>

namespace pelikor {

constexpr int TimelineWords = 9;
constexpr int TimelineEnd = 999;
extern const int32_t* const stageTimelines[5];

// Each script's length in words: the words before its 999, less one.
void countTimelineLengths();
void spawnScriptedEnemies(float frameScale, uint32_t now);

}  // namespace pelikor
