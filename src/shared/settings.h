// pelikor.ini: window placement, options and the ten best scores.
#pragma once
#include <cstdint>
#include <cstdio>

namespace pelikor {

struct HighScoreEntry {
    int32_t score;
    int32_t stageCode;  // stageIndex + 5 * loopIndex; 10 after both play-throughs
    char name[12];
};

struct HighScoreState {
    HighScoreEntry highScores[10] = {};
    // The table as the file held it when last read or saved: what highScores
    // holds beyond it are this game's new entries, which a save merges into
    // whatever the file holds by then.
    HighScoreEntry savedHighScores[10] = {};
    char lastEnteredName[12] = {};
    // Set when the file is there but couldn't be read: what it holds is
    // still the player's, so it is never written over.
    bool leaveFileAlone = false;
};
extern HighScoreState scores;

// 1 when the file was read, 0 when the defaults were set.
int readSettings();
// The save at the high-score screen can be tried again at exit; the one at
// exit is the last.
enum SaveMoment { SaveInPlay, SaveAtExit };
// 1 when the file was replaced, 0 when nothing was written. Under a lock of
// its own the file is read again first and this game's new entries are
// merged into its table; the merged table is then the game's own. A save
// that fails for any reason but a file or folder kept read-only says so,
// naming the file and the reason, and the table stays in memory.
int writeSettings(SaveMoment moment = SaveInPlay);

// Where `entry` ranks among the table's rows, as a new score does (an
// equal score ranks below the stored one); 10 when it is off the table.
int rankAmong(const HighScoreEntry* table, const HighScoreEntry& entry);

void setDefaultHighScores();

}  // namespace pelikor
