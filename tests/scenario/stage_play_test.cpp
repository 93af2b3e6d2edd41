// A game played on the real frame loop: the first stage's script releases
// its enemies in order, held fire destroys some, and a run repeats exactly.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/enemy_kinds.h"
#include "game/stage_scripts.h"
#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::runGame;

namespace {

// Through the title and the intro, then fire held and the ship weaving
// across the field.
const char playScript[] =
    "4000 tap RETURN\n"
    "5000 tap RETURN\n"
    "6000 tap RETURN\n"
    "6100 down SPACE\n"
    "6100 down LEFT\n"
    "8000 up LEFT\n"
    "8000 down RIGHT\n"
    "10500 up RIGHT\n"
    "10500 down LEFT\n"
    "13000 up LEFT\n"
    "13000 down UP\n"
    "14000 up UP\n"
    "14000 down RIGHT\n"
    "16500 up RIGHT\n"
    "16500 down LEFT\n"
    "19000 up LEFT\n"
    "19000 down RIGHT\n"
    "21500 up RIGHT\n"
    "21500 down LEFT\n"
    "24000 up LEFT\n";

std::vector<std::string> linesWith(const std::string& trace, const std::string& word) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string ms, w;
        fields >> ms >> w;
        if (w == word) out.push_back(line.substr(line.find(w) + w.size() + 1));
    }
    return out;
}

TEST(StagePlay, TheScriptReleasesItsEnemiesInOrderAndFireDestroysSome) {
    auto r = runGame(freshDirectory("stage-play"), playScript, {"--until", "30000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(r.trace.find(" mode ModePlaying"), std::string::npos) << r.trace;
    auto spawns = linesWith(r.trace, "spawn");
    ASSERT_GE(spawns.size(), 20u) << r.trace;
    // Every spawn is the next script entry or a later one (a full table
    // drops an entry), never an earlier one.
    const int32_t* script = pelikor::stageTimelines[0];
    size_t entry = 0;
    for (const std::string& s : spawns) {
        bool found = false;
        for (; script[entry * pelikor::TimelineWords] != pelikor::TimelineEnd; entry++) {
            const int32_t* e = script + entry * pelikor::TimelineWords;
            int kind = e[1] == pelikor::ScriptHeavyTk ? pelikor::KindHeavyTk : e[1];
            std::string want = std::to_string(kind) + " " + std::to_string(e[2]) + " " + std::to_string(e[3]) + " " +
                               std::to_string(e[4]) + " " + std::to_string(e[5]);
            if (want == s) {
                found = true;
                entry++;
                break;
            }
        }
        ASSERT_TRUE(found) << "out of script order: " << s;
    }
    EXPECT_EQ(spawns[0], "0 2000 500 0 0");
    auto destroyed = linesWith(r.trace, "destroy");
    ASSERT_FALSE(destroyed.empty()) << r.trace;
    EXPECT_EQ(destroyed[0], "0 100") << "a FIL for 100 points";
    EXPECT_NE(r.trace.find(" sound EEXPLODE flush=0"), std::string::npos);
}

TEST(StagePlay, TwoRunsGiveTheSameTrace) {
    auto a = runGame(freshDirectory("stage-a"), playScript, {"--until", "20000"});
    auto b = runGame(freshDirectory("stage-b"), playScript, {"--until", "20000"});
    ASSERT_EQ(a.status, 0) << a.errors;
    EXPECT_NE(a.trace.find(" spawn "), std::string::npos);
    EXPECT_EQ(a.trace, b.trace);
}

}  // namespace
