// The runner's autopilot, on the real frame loop: it gets through the first
// stage with the ship as it is, plays the same game every time, and ends
// the run once its game is over and its name is in the table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

// The time of the first line at or after `from` whose event is `event`
// (the words after the time), or -1.
long firstLine(const std::string& trace, const std::string& event, long from = 0) {
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        long ms = std::stol(line.substr(0, space));
        if (ms >= from && line.substr(space + 1) == event) return ms;
    }
    return -1;
}

long lastTime(const std::string& trace) {
    auto end = trace.find_last_of('\n', trace.size() - 2);
    return std::stol(trace.substr(end == std::string::npos ? 0 : end + 1));
}

TEST(Autopilot, ClearsTheFirstStageAndReachesTheSecondStagesIntro) {
    auto r = runGame(freshDirectory("autopilot-stage"), "", {"--autopilot", "--until", "100000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    long play = firstLine(r.trace, "mode ModePlaying");
    long clear = firstLine(r.trace, "stage-clear 1");
    ASSERT_GT(play, 0) << r.trace;
    ASSERT_GT(clear, play) << r.trace;
    EXPECT_GT(firstLine(r.trace, "mode ModeStageIntro", clear), clear) << r.trace;
    EXPECT_EQ(r.trace.find(" game-over "), std::string::npos) << r.trace;
}

TEST(Autopilot, TheSameRunTwiceGivesTheSameTrace) {
    auto a = runGame(freshDirectory("autopilot-a"), "", {"--autopilot", "--until", "60000"});
    auto b = runGame(freshDirectory("autopilot-b"), "", {"--autopilot", "--until", "60000"});
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    // A trace with play in it: enemies destroyed, items taken.
    ASSERT_NE(a.trace.find(" destroy "), std::string::npos) << a.trace;
    EXPECT_EQ(a.trace, b.trace);
}

// A game begun at the last stage of the second play-through ends, cleared
// or lost, on the high-score screen: the autopilot gives its name, leaves
// the screen and exits long before --until would.
TEST(Autopilot, EndsTheRunWhenItsGameEnds) {
    std::string dir = freshDirectory("autopilot-end");
    auto r = runGame(dir, "3200 stage 4 1\n", {"--autopilot", "--workdir", ".", "--until", "1200000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    long scores = firstLine(r.trace, "mode ModeHighScore");
    ASSERT_GT(scores, 0) << r.trace;
    EXPECT_GT(firstLine(r.trace, "dialog-end \"Your score is rank in!\" 1", scores), 0) << r.trace;
    long title = firstLine(r.trace, "mode ModeTitle", scores);
    ASSERT_GT(title, scores) << r.trace;
    EXPECT_LT(lastTime(r.trace), title + 1000) << r.trace;
    EXPECT_NE(readFile(dir + "/pelikor.ini").find("AUTOPILOT"), std::string::npos);
}

}  // namespace
