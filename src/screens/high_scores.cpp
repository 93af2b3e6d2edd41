// The high-score screen: the ten best scores over the moving starfield.
// Its first frame puts a score that earns a place into the table, asks for
// the name and saves the file; the new row is then shown in yellow. After a
// game it goes back to the title by itself after 15 s; opened from the menu
// (score 0) it waits for Enter.
#include "screens/high_scores.h"

#include <cstdio>
#include <cstring>

#include "game/stage_state.h"
#include "game/starfield.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "shared/dialogs.h"
#include "shared/frame_timing.h"
#include "shared/screen_mode.h"
#include "shared/settings.h"
#include "shared/text.h"
#include "shared/view.h"

namespace pelikor {

HighScoreScreenState highScoreScreen;

namespace {

constexpr plat::ColorRef HeaderColour = 0x000000FF;
constexpr plat::ColorRef NewEntryColour = 0x0000FFFF;
constexpr plat::ColorRef RowColour = 0x00FFFFFF;

// The name dialog leaves the confirmed name in lastEnteredName; it cannot be
// left without one.
void askForName() { plat::dialogBox(view.mainWindow, inputNameDialog, InputNameProc, 0); }

// The row that holds `entry` after the save (rows alike in every column are
// one and the same to the player); -1 when entries another game saved
// meanwhile pushed it off the table.
int findNewEntry(const HighScoreEntry& entry) {
    for (int row = 0; row < 10; ++row) {
        const HighScoreEntry& e = scores.highScores[row];
        if (e.score == entry.score && e.stageCode == entry.stageCode && std::strcmp(e.name, entry.name) == 0)
            return row;
    }
    return -1;
}

}  // namespace

void formatStageCode(int32_t stageCode, char* out) {
    if (stageCode < 5)
        std::snprintf(out, 16, "%ld", long(stageCode) + 1);
    else if (stageCode < 10)
        std::snprintf(out, 16, "2-%ld", long(stageCode) - 4);
    else
        std::snprintf(out, 16, "Clear");
}

void enterHighScores() {
    highScoreScreen.newEntryRank = -1;
    screen.modeEntered = 1;
    HighScoreEntry entry{};
    entry.score = stage.score;
    entry.stageCode = stage.stageIndex + 5 * stage.loopIndex;
    int rank = rankAmong(scores.highScores, entry);
    if (rank < 10) {
        for (int i = 8; i >= rank; i--) scores.highScores[i + 1] = scores.highScores[i];
        scores.highScores[rank] = entry;
        askForName();
        std::memcpy(entry.name, scores.lastEnteredName, sizeof entry.name);
        entry.name[sizeof entry.name - 1] = 0;
        scores.highScores[rank] = entry;
        highScoreScreen.newEntryRank = rank;
    }
    writeSettings();
    // Another game's entries saved meanwhile may have moved this one.
    if (highScoreScreen.newEntryRank >= 0) highScoreScreen.newEntryRank = findNewEntry(entry);
    // The 15 seconds run from here, after the dialog.
    screen.modeStartTick = plat::getTickCount();
    // Both play-throughs done: a continued game starts at the last stage of
    // the second.
    if (stage.loopIndex == 2) {
        stage.loopIndex = 1;
        stage.stageIndex = 4;
    }
}

void runHighScoreFrame(plat::Dc* windowDC) {
    const int w = view.viewWidth, h = view.viewHeight;
    const int c = w / 40, a = h / 12;
    uint32_t now = plat::getTickCount();
    float frameScale = float(averageFrameTime());
    plat::patBlt(view.backBufferDC, 0, 0, w, h, plat::RopBlackness);

    // The first frame shows only black; the table follows from the second.
    if (screen.modeEntered == 0) {
        enterHighScores();
    } else {
        drawStarfield(frameScale, now);
        auto text = [&](int x, int y, const char* anchor, const char* s, plat::ColorRef colour) {
            drawAnchoredText(view.backBufferDC, x, y, anchor, s, colour, NoColour, "Times New Roman", a);
        };
        text(10 * c, 1, "rt", "Rank", HeaderColour);
        text(19 * c, 1, "rt", "Score", HeaderColour);
        text(25 * c, 1, "rt", "Stage", HeaderColour);
        text(26 * c, 1, "lt", "Name", HeaderColour);
        char buffer[32];
        for (int i = 0; i < 10; i++) {
            const HighScoreEntry& entry = scores.highScores[i];
            plat::ColorRef colour = i == highScoreScreen.newEntryRank ? NewEntryColour : RowColour;
            int y = a * (i + 1);
            std::snprintf(buffer, sizeof buffer, "%ld", long(i) + 1);
            text(10 * c, y, "rt", buffer, colour);
            std::snprintf(buffer, sizeof buffer, "%ld", long(entry.score));
            text(19 * c, y, "rt", buffer, colour);
            formatStageCode(entry.stageCode, buffer);
            text(25 * c, y, "rt", buffer, colour);
            std::snprintf(buffer, sizeof buffer, "%s", entry.name);
            text(26 * c, y, "lt", buffer, colour);
        }
        if (highScoreScreen.newEntryRank == -1 && stage.score != 0) {
            std::snprintf(buffer, sizeof buffer, "Your score is %ld", long(stage.score));
            text(19 * c, 11 * a, "rt", buffer, NewEntryColour);
        }
        if (now - screen.modeStartTick > 15000 && stage.score != 0) screen.screenMode = ModeTitle;
    }

    plat::bitBlt(windowDC, 0, 0, w, h, view.backBufferDC, 0, 0, plat::RopSrcCopy);
}

}  // namespace pelikor
