// The whole game in one run: the autopilot on an invulnerable ship plays
// from the maker logo through both play-throughs, both endings, the clear
// bonus and the name entry, and the trace shows every step in its order.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/enemy_kinds.h"
#include "game/stage_scripts.h"
#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

constexpr int Fps = 60;

struct Line {
    long ms;
    std::string word, fields;
};

std::vector<Line> parseTrace(const std::string& trace) {
    std::vector<Line> lines;
    std::istringstream in(trace);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        Line l;
        words >> l.ms >> l.word;
        std::getline(words, l.fields);
        if (!l.fields.empty() && l.fields[0] == ' ') l.fields.erase(0, 1);
        lines.push_back(l);
    }
    return lines;
}

// The time of the first frame at or after `ms`.
long frameAtOrAfter(long ms) {
    long n = (ms * Fps + 999) / 1000;
    while (n * 1000 / Fps < ms) ++n;
    return n * 1000 / Fps;
}

long frameBefore(long ms) {
    long n = ms * Fps / 1000;
    while (n > 0 && n * 1000 / Fps >= ms) --n;
    return n * 1000 / Fps;
}

struct Due {
    long afterStart;  // ms of stage clock
    std::string fields;
};

std::vector<Due> scriptOf(int stage) {
    std::vector<Due> entries;
    for (const int32_t* w = pelikor::stageTimelines[stage]; *w != pelikor::TimelineEnd; w += pelikor::TimelineWords) {
        pelikor::TimelineEntry e = pelikor::timelineEntryAt(w);
        int kind = e.kind == pelikor::ScriptHeavyTk ? int(pelikor::KindHeavyTk) : e.kind;
        char fields[96];
        std::snprintf(fields, sizeof fields, "%d %d %d %d %d", kind, e.x, e.y, e.itemKind, e.p1);
        entries.push_back({(long(e.time) + 1) * 100, fields});
    }
    return entries;
}

// Whether every entry came, as spawn or dropped, in script order, each on the
// first frame where the stage clock (started at `start`) reached its time.
std::string checkScript(int stage, long start, const std::vector<Line>& released) {
    std::vector<Due> due = scriptOf(stage);
    if (released.size() != due.size())
        return "stage " + std::to_string(stage) + ": " + std::to_string(released.size()) +
               " entries released, the script has " + std::to_string(due.size());
    for (size_t i = 0; i < due.size(); ++i) {
        if (released[i].fields != due[i].fields)
            return "entry " + std::to_string(i) + " released as " + released[i].fields + ", the script has " +
                   due[i].fields;
        long expected = frameAtOrAfter(start + due[i].afterStart);
        if (released[i].ms != expected)
            return "entry " + std::to_string(i) + " at " + std::to_string(released[i].ms) + ", due at " +
                   std::to_string(expected);
    }
    return "";
}

TEST(CompleteGame, BothPlayThroughsTheEndingsTheBonusAndTheTable) {
    std::string dir = freshDirectory("complete-game");
    auto r = runGame(
        dir, "",
        {"--autopilot", "--invulnerable", "--workdir", ".", "--until", "4000000", "--polygons", dir + "/polygons.txt"});
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<Line> lines = parseTrace(r.trace);

    // Modes, and the stage clears between them.
    std::vector<std::string> steps, expected;
    expected = {"ModeLogo", "ModeLogoFade", "ModeOpening", "ModeTitle"};
    for (int loop = 0; loop < 2; ++loop) {
        for (int stage = 1; stage <= 5; ++stage) {
            expected.push_back("ModeStageIntro");
            expected.push_back("ModePlaying");
            expected.push_back("stage-clear " + std::to_string(stage));
            expected.push_back("ModeStageClear");
        }
        expected.push_back("ModeEnding");
    }
    for (const char* s : {"bonus", "ModeClearBonus", "ModeHighScore", "ModeTitle"}) expected.push_back(s);
    for (const Line& l : lines) {
        if (l.word == "mode") steps.push_back(l.fields);
        if (l.word == "stage-clear") steps.push_back("stage-clear " + l.fields);
        if (l.word == "bonus") steps.push_back("bonus");
        EXPECT_NE(l.word, "ship-hit") << l.ms;
        EXPECT_NE(l.word, "game-over") << l.ms;
    }
    EXPECT_EQ(steps, expected);

    // Every script entry of every stage of both play-throughs, on time.
    int stage = -1;
    long playStart = 0, previousFrame = 0;
    std::vector<Line> released;
    auto endStage = [&] {
        if (stage < 0) return;
        std::string atStart = checkScript(stage, playStart, released);
        std::string atFrameBefore = checkScript(stage, previousFrame, released);
        EXPECT_TRUE(atStart.empty() || atFrameBefore.empty()) << atStart;
        released.clear();
    };
    int stagesSeen = 0;
    for (const Line& l : lines) {
        if (l.word == "mode" && l.fields == "ModePlaying") {
            endStage();
            stage = stagesSeen++ % 5;
            playStart = l.ms;
            previousFrame = frameBefore(l.ms);
        }
        if (l.word == "spawn" || l.word == "dropped") released.push_back(l);
    }
    endStage();
    EXPECT_EQ(stagesSeen, 10);

    // The bonus is what the ships and bombs left are worth (10000 a ship,
    // 3000 a bomb, at most 15 bombs), added to the score the game had.
    long bonus = -1, total = -1, scoreBefore = 0;
    for (const Line& l : lines) {
        if (l.word == "destroy") scoreBefore = std::stol(l.fields.substr(l.fields.find(' ') + 1));
        if (l.word == "bonus") {
            std::sscanf(l.fields.c_str(), "%ld %ld", &bonus, &total);
            break;
        }
    }
    ASSERT_GT(bonus, 0);
    bool worth = false;
    for (long bombs = 0; bombs <= 15; ++bombs)
        worth = worth || (bonus - bombs * 3000 >= 0 && (bonus - bombs * 3000) % 10000 == 0);
    EXPECT_TRUE(worth) << bonus;
    EXPECT_GE(total - bonus, scoreBefore);

    bool named = false;
    for (const Line& l : lines) named = named || (l.word == "dialog-end" && l.fields.ends_with(" 1"));
    EXPECT_TRUE(named);

    // The name is in the saved table, with both play-throughs complete.
    char row[64];
    std::snprintf(row, sizeof row, "%8ld %2d %11s ", total, 11, "AUTOPILOT");
    EXPECT_NE(readFile(dir + "/pelikor.ini").find(row), std::string::npos) << readFile(dir + "/pelikor.ini");

    // The fullest frame of all the play leaves half the polygon list free.
    std::string heaviest = readFile(dir + "/polygons.txt");
    RecordProperty("heaviest_frame", heaviest);
    int polygons = 0;
    ASSERT_EQ(std::sscanf(heaviest.c_str(), "%d polygons of 5000", &polygons), 1) << heaviest;
    EXPECT_GT(polygons, 0);
    EXPECT_LT(polygons, 2500) << heaviest;
}

// Only a run that keeps its sound synthesizes the music; the whole game
// traces the same either way, music lines and their times included.
TEST(CompleteGame, KeepingTheSoundLeavesTheTraceAsItIs) {
    const std::vector<std::string> options = {"--autopilot", "--invulnerable", "--until", "4000000"};
    auto unheard = runGame(freshDirectory("complete-unheard"), "", options);
    std::vector<std::string> keeping = options;
    keeping.insert(keeping.end(), {"--wav", "run.wav"});
    auto kept = runGame(freshDirectory("complete-kept"), "", keeping);
    ASSERT_EQ(unheard.status, 0) << unheard.errors;
    ASSERT_EQ(kept.status, 0) << kept.errors;
    ASSERT_NE(kept.trace.find("ModeHighScore"), std::string::npos) << "the game went to its end";
    EXPECT_TRUE(kept.trace == unheard.trace) << "the traces differ";
}

// A recorded autopilot run, given back as a script, is the same game.
TEST(CompleteGame, ARecordedAutopilotRunReplaysToTheSameTrace) {
    std::string dir = freshDirectory("autopilot-record");
    auto played = runGame(dir, "", {"--autopilot", "--record", dir + "/inputs.txt", "--until", "200000"});
    ASSERT_EQ(played.status, 0) << played.errors;
    auto replayed = runGame(freshDirectory("autopilot-replay"), readFile(dir + "/inputs.txt"), {"--until", "200000"});
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    ASSERT_NE(played.trace.find(" destroy "), std::string::npos);
    EXPECT_EQ(played.trace, replayed.trace);
}

}  // namespace
