// The name entry in the real frame loop: the box stays open, the virtual
// clock running, until the script's answer line comes, and the high-score
// table's 15 seconds count from its closing, however long that took.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

// Fire held, drifting left, from the first frame of play: the last ship is
// lost with a score that ranks.
const char toTheNameEntry[] =
    "3000 tap RETURN\n"
    "5000 tap RETURN\n"
    "6500 tap RETURN\n"
    "7000 down SPACE\n"
    "7000 down LEFT\n";

// The time of the first line whose event (the words after the time) starts
// with `event`, or -1.
long timeOf(const std::string& trace, const std::string& event) {
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        if (line.compare(space + 1, event.size(), event) == 0) return std::stol(line.substr(0, space));
    }
    return -1;
}

long titleAfter(const std::string& trace, long from) {
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        long ms = std::stol(line.substr(0, line.find(' ')));
        if (ms >= from && line.substr(line.find(' ') + 1) == "mode ModeTitle") return ms;
    }
    return -1;
}

TEST(NameEntry, TheBoxWaitsForItsAnswerAndTheTableCountsFromItsClosing) {
    // An answer given before the box opens is typed at once: 0 s open.
    std::string dir = freshDirectory("early");
    auto early =
        runGame(dir, std::string(toTheNameEntry) + "1000 answer Early\n", {"--workdir", ".", "--until", "130000"});
    ASSERT_EQ(early.status, 0) << early.errors;
    long opened = timeOf(early.trace, "dialog \"Your score is rank in!\"");
    ASSERT_GT(opened, 7000) << early.trace;
    EXPECT_EQ(timeOf(early.trace, "dialog-end \"Your score is rank in!\" 1"), opened);
    long title = titleAfter(early.trace, opened);
    EXPECT_GE(title, opened + 15000);
    EXPECT_LT(title, opened + 15000 + 40);
    EXPECT_NE(readFile(dir + "/pelikor.ini").find(" Early "), std::string::npos);

    for (long wait : {5000L, 20000L}) {
        std::string name = "Wait" + std::to_string(wait / 1000);
        dir = freshDirectory(name);
        std::string script = std::string(toTheNameEntry) + std::to_string(opened + wait) + " answer " + name + "\n";
        auto r = runGame(dir, script, {"--workdir", ".", "--until", std::to_string(opened + wait + 17000)});
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(timeOf(r.trace, "dialog \"Your score is rank in!\""), opened) << name;
        long closed = timeOf(r.trace, "dialog-end \"Your score is rank in!\" 1");
        EXPECT_EQ(closed, opened + wait) << name << ": the box takes the answer at the answer's own time";
        long shown = titleAfter(r.trace, closed);
        EXPECT_GE(shown, closed + 15000) << name << ": the table's 15 s run from the closing\n" << r.trace;
        EXPECT_LT(shown, closed + 15000 + 40) << name;
        EXPECT_NE(readFile(dir + "/pelikor.ini").find(" " + name + " "), std::string::npos) << name;
    }

    // A desktop session of the same play whose name entry took 7 s: the
    // clock read after the box is in the record (given early here, it waits
    // for the box), and the replay's table counts from it.
    const uint32_t start = 1000000, late = 7000;
    const std::string entry = "answer \"Rec\"\nclock " + std::to_string(start + opened + late) + "\n";
    const struct {
        long ms;
        std::string lines;
    } inputs[] = {{3000, "key 13 1\nkeydown 13\n"},
                  {3016, "key 13 0\n"},
                  {5000, "key 13 1\nkeydown 13\n"},
                  {5016, "key 13 0\n"},
                  {6500, "key 13 1\nkeydown 13\n"},
                  {6516, "key 13 0\n"},
                  {7000, "key 32 1\nkeydown 32\nkey 37 1\nkeydown 37\n" + entry}};
    std::string session = "# by hand\n";
    size_t next = 0;
    for (int n = 0;; ++n) {
        long long ms = (long long)n * 1000 / 60;  // long is 32 bits on Windows
        for (; next < std::size(inputs) && inputs[next].ms <= ms; ++next) session += inputs[next].lines;
        session += "frame " + std::to_string(start + ms + (ms > opened + 200 ? late : 0)) + "\n";
        if (ms > opened + late + 16000) break;
    }
    dir = freshDirectory("session");
    {
        std::ofstream out(dir + "/session.txt");
        out << session;
    }
    auto replayed = runGame(dir, "", {"--workdir", ".", "--replay", "session.txt"});
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    long closed = timeOf(replayed.trace, "dialog-end \"Your score is rank in!\" 1");
    EXPECT_EQ(closed, opened + long(late)) << replayed.trace;
    long shown = titleAfter(replayed.trace, closed);
    EXPECT_GE(shown, closed + 15000) << replayed.trace;
    EXPECT_LT(shown, closed + 15000 + 40);
    EXPECT_NE(readFile(dir + "/pelikor.ini").find(" Rec "), std::string::npos);
}

}  // namespace
