// Two minutes of random input: keys held and let go, Enter, every menu
// command, dialog answers, odd window sizes, stage jumps. The game must keep
// running and end as usual; under the sanitizers this is a soak of every
// screen the input reaches.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "support/run_game.h"

namespace {

std::string randomScript(unsigned seed, uint32_t until) {
    std::mt19937 r(seed);
    auto pick = [&](int n) { return int(r() % unsigned(n)); };
    const char* const keys[] = {"LEFT", "RIGHT",   "UP",      "DOWN", "SPACE",   "SHIFT",   "Z",       "X",
                                "C",    "NUMPAD0", "NUMPAD5", "ADD",  "NUMPAD8", "NUMPAD2", "NUMPAD4", "NUMPAD6"};
    const int commands[] = {100, 101, 103, 104, 105, 106, 107, 108, 109, 111, 114};
    const char* const answers[] = {"ACE", "  x  ", "", "Monkey Pilot 1234"};
    bool held[16] = {};
    std::ostringstream s;
    for (uint32_t t = 2600; t < until; t += 10 + uint32_t(pick(390))) {
        int roll = pick(1000);
        if (roll < 500) {
            int k = pick(16);
            s << t << (held[k] ? " up " : " down ") << keys[k] << "\n";
            held[k] = !held[k];
        } else if (roll < 600) {
            s << t << " tap RETURN\n";
        } else if (roll < 630) {
            s << t << " command " << commands[pick(11)] << "\n";
        } else if (roll < 640) {
            s << t << " resize " << 100 + pick(1300) << " " << 50 + pick(950) << "\n";
        } else if (roll < 645) {
            s << t << " answer " << answers[pick(4)] << "\n";
        } else if (roll < 650) {
            s << t << " stage " << pick(5) << " " << pick(2) << "\n";
        } else if (roll < 655) {
            s << t << " boss\n";
        }
    }
    return s.str();
}

TEST(Monkey, RandomInputKeepsTheGameRunning) {
    for (unsigned seed : {1u, 2u}) {
        auto r = testing_support::runGame(testing_support::freshDirectory("monkey" + std::to_string(seed)),
                                          randomScript(seed, 120000), {"--until", "120000"});
        ASSERT_EQ(r.status, 0) << "seed " << seed << ": " << r.errors;
        EXPECT_NE(r.trace.find("mode ModePlaying"), std::string::npos) << "seed " << seed;
    }
}

}  // namespace
