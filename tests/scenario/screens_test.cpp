// The screens in the real frame loop: the title with its music, Enter into
// the stage intro and its announcements, F9 into the high-score table, and
// Enter back to the title, which starts its music again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::runGame;

namespace {

// The trace from the title screen on, without the logo and the opening.
std::vector<std::string> linesFrom(const std::string& trace, const std::string& first) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    std::string line;
    bool on = false;
    while (std::getline(in, line)) {
        on = on || line == first;
        if (on) out.push_back(line);
    }
    return out;
}

TEST(Screens, TitleIntroAndHighScoresFollowTheKeys) {
    std::string dir = freshDirectory("screens-walk");
    const std::string script =
        "3000 tap RETURN\n"  // the opening -> the title
        "4500 png title.png\n"
        "5000 tap RETURN\n"  // the title -> the stage intro
        "6500 png intro.png\n"
        "7000 tap F9\n"  // the High Score command, during the intro
        "8000 png scores.png\n"
        "9000 tap RETURN\n";  // the table -> the title
    auto r = runGame(dir, script, {"--until", "9500"});
    ASSERT_EQ(r.status, 0) << r.errors;
    // clang-format off
    std::vector<std::string> want = {
        "3000 mode ModeTitle",
        "3000 music \"close bgm\"",
        "3000 music \"open pelikor1.mid alias bgm\"",
        "3000 music \"set bgm time format ms\"",
        "3000 music \"play bgm from 5000 to 157000 notify\"",
        "5000 music \"close bgm\"",
        "5000 music \"open pelikor2.mid alias bgm\"",
        "5000 music \"set bgm time format ms\"",
        "5000 mode ModeStageIntro",
        "5000 music \"play bgm from 3600 to 170000 notify\"",
        "6216 sound STAGE flush=1",  // the first frame past 1200 ms
        "6716 sound ONE flush=0",    // the first frame past 1700 ms
        "7000 mode ModeHighScore",
        "9000 mode ModeTitle",
        "9000 music \"close bgm\"",
        "9000 music \"open pelikor1.mid alias bgm\"",
        "9000 music \"set bgm time format ms\"",
        "9000 music \"play bgm from 5000 to 157000 notify\"",
        "9500 music \"close bgm\"",
    };
    // clang-format on
    EXPECT_EQ(linesFrom(r.trace, "3000 mode ModeTitle"), want) << r.trace;
    for (const char* png : {"title.png", "intro.png", "scores.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + png)) << png;
}

// The table opened from the title has no score to enter and no timeout:
// it stays until Enter.
TEST(Screens, TheMenusTableWaitsForEnter) {
    auto r = runGame(freshDirectory("screens-table"), "3000 tap RETURN\n3500 tap F9\n", {"--until", "30000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> modes;
    for (const std::string& line : linesFrom(r.trace, "3000 mode ModeTitle"))
        if (line.find(" mode ") != std::string::npos) modes.push_back(line);
    std::vector<std::string> want = {"3000 mode ModeTitle", "3500 mode ModeHighScore"};
    EXPECT_EQ(modes, want) << r.trace;
    EXPECT_EQ(r.trace.find("dialog"), std::string::npos) << "no name is asked for";
}

// The intro ends by itself: play begins at the first frame past 3000 ms,
// painted by the next.
TEST(Screens, TheIntroHandsOverToPlayAfterThreeSeconds) {
    auto r = runGame(freshDirectory("screens-intro"), "3000 tap RETURN\n4000 tap RETURN\n", {"--until", "8000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.trace.find("4000 mode ModeStageIntro\n"), std::string::npos) << r.trace;
    EXPECT_NE(r.trace.find("7033 mode ModePlaying\n"), std::string::npos) << r.trace;
}

}  // namespace
