// pelikor.ini: window placement, options and the ten best scores.
#pragma once
#include <cstdint>

namespace pelikor {

struct HighScoreEntry {
    int32_t score;
    int32_t stageCode;  // stageIndex + 5 * loopIndex; 10 after both play-throughs
    char name[12];
};

extern HighScoreEntry highScores[10];
extern char lastEnteredName[12];

// 1 when the file was read, 0 when the defaults were set.
int readSettings();
int writeSettings();

}  // namespace pelikor
