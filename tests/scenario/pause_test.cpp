// Pause in the real frame loop: while paused the game's clock stands still,
// so the play after the pause is the play without it, later by the pause's
// length; the music waits; Enter does nothing; the picture stays.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

// The play lines (what the game does), each as "MS WORDS".
std::vector<std::pair<long, std::string>> playLines(const std::string& trace) {
    std::vector<std::pair<long, std::string>> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        std::string event = line.substr(space + 1);
        for (const char* word : {"mode ", "spawn ", "destroy ", "ship-hit", "item ", "bomb ", "game-over"})
            if (event.rfind(word, 0) == 0) out.push_back({std::stol(line.substr(0, space)), event});
    }
    return out;
}

const char play[] =
    "3000 tap RETURN\n"
    "5000 tap RETURN\n"
    "6500 tap RETURN\n"
    "7000 down SPACE\n";

TEST(Pause, TheGameStandsStillAndGoesOnWhereItWas) {
    auto plain = runGame(freshDirectory("unpaused"), play, {"--until", "60000"});
    // Paused from 10 s to 25 s, with Enter and the menu's pause between.
    std::string paused = std::string(play) +
                         "10000 tap P\n12000 tap RETURN\n13000 png paused.png\n20000 command 115\n" +
                         "22000 command 115\n25000 tap PAUSE\n";
    std::string dir = freshDirectory("paused");
    auto held = runGame(dir, paused, {"--until", "73000"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(held.status, 0) << held.errors;
    auto before = playLines(plain.trace), after = playLines(held.trace);
    ASSERT_GT(before.size(), 20u);
    ASSERT_EQ(after.size(), before.size()) << held.trace;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].second, before[i].second) << i;
        // Paused 10-20 s and 22-25 s: the game's 10-12 s are played at 20-22.
        long shift = before[i].first < 10000 ? 0 : before[i].first < 12000 ? 10000 : 13000;
        EXPECT_EQ(after[i].first, before[i].first + shift) << before[i].second;
    }
    for (const char* line : {"\n10000 pause 1\n10000 music \"pause bgm\"\n",
                             "\n20000 pause 0\n20000 music \"resume bgm\"\n", "\n22000 pause 1\n", "\n25000 pause 0\n"})
        EXPECT_NE(held.trace.find(line), std::string::npos) << line << held.trace;
    EXPECT_GT(readFile(dir + "/paused.png").size(), 1000u);
}

}  // namespace
