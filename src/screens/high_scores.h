// The high-score screen and its name entry.
#pragma once
#include <cstdint>

namespace pelikor {

struct HighScoreScreenState {
    // Row (0..9) of the entry made on this visit, -1 for none.
    int newEntryRank = -1;
};
extern HighScoreScreenState highScoreScreen;

// The Stage column's text of a stageCode: "1".."5", "2-1".."2-5", "Clear".
// `out` holds 16 bytes.
void formatStageCode(int32_t stageCode, char* out);

// The first frame's work: a place in the table for `score`, the name for
// it, the file saved; the timeout starts after it.
void enterHighScores();

}  // namespace pelikor
