// From the maker logo to the title in the real frame loop: the logo's
// frames at 60 a second, the fade, the film's 98850 ms and its music, and
// Enter during the logo.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::runGame;

namespace {

// The tick of the first trace line holding `what`, or -1.
long tracedAt(const std::string& trace, const std::string& what) {
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line))
        if (line.find(what) != std::string::npos) return std::stol(line);
    return -1;
}

// The shipped logo: 112 animation frames and 26 of the reveal, then 16 of
// the fade, one per 1/60 s.
constexpr long LogoEnds = 2300, FadeEnds = 2566;

TEST(Opening, TheLogoTheFadeAndTheFilmHandOverOnTime) {
    std::string dir = freshDirectory("opening");
    auto r = runGame(dir, "1000 png logo.png\n2000 png reveal.png\n50000 png film.png\n", {"--until", "105000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(tracedAt(r.trace, "mode ModeLogo"), 0);
    EXPECT_EQ(tracedAt(r.trace, "mode ModeLogoFade"), LogoEnds) << r.trace;
    EXPECT_EQ(tracedAt(r.trace, "mode ModeOpening"), FadeEnds) << r.trace;
    EXPECT_EQ(tracedAt(r.trace, "music \"play bgm from 5000 to 105000 notify\""), FadeEnds);
    long title = tracedAt(r.trace, "mode ModeTitle");
    // Set by the first frame at 98850 ms into the film, seen by the next.
    EXPECT_GE(title - FadeEnds, 98850 + 1);
    EXPECT_LE(title - FadeEnds, 98850 + 34) << r.trace;
    for (const char* png : {"logo.png", "reveal.png", "film.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + png)) << png;
}

TEST(Opening, EnterHeldDuringTheLogoCutsToTheRevealWhichPlaysInFull) {
    auto r = runGame(freshDirectory("enter"), "500 down RETURN\n700 up RETURN\n", {"--until", "2000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    long fade = tracedAt(r.trace, "mode ModeLogoFade");
    long opening = tracedAt(r.trace, "mode ModeOpening");
    ASSERT_GT(fade, 0) << r.trace;
    // One black frame, then 26 of the reveal; the fade's 16 follow.
    EXPECT_GE(fade, 500 + 26 * 1000 / 60);
    EXPECT_LE(fade, 500 + 28 * 1000 / 60 + 1) << r.trace;
    EXPECT_NEAR(double(opening - fade), 16 * 1000.0 / 60, 1.0) << r.trace;
}

TEST(Opening, EnterDuringTheFilmGoesToTheTitleAtOnce) {
    auto r = runGame(freshDirectory("skip"), "10000 tap RETURN\n", {"--until", "10100"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(tracedAt(r.trace, "mode ModeTitle"), 10000) << r.trace;
}

}  // namespace
