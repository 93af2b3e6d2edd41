// The real frame loop on the headless host: the modes follow each other as
// the keys and timeouts say, runs are repeatable, and the runner reports
// bad input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

// Collects the whole lines, time included, in trace order, so a test can check when a mode began
// as well as which one. The spaces around the searched word keep it from matching inside a longer
// one.
std::vector<std::string> modeLines(const std::string& trace) {
    std::vector<std::string> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line))
        if (line.find(" mode ") != std::string::npos) out.push_back(line);
    return out;
}

// Each line is a time in milliseconds and an event. The logo and its fade pass without a key; the
// taps at 3000, 5000 and 6000 each bring the next mode.
const char enterAtEachMode[] =
    "3000 tap RETURN\n"
    "3000 png opening.png\n"
    "4000 png title.png\n"
    "5000 tap RETURN\n"
    "5500 png intro.png\n"
    "6000 tap RETURN\n"
    "6500 png playing.png\n";

// The changes at 2300 and 2566 come from timeouts, the last three from the taps at those same
// times. The pictures are only checked to exist.
TEST(Modes, EnterAtEachScreenGoesFromTheLogoToPlay) {
    std::string dir = freshDirectory("enter");
    auto r = runGame(dir, enterAtEachMode, {"--until", "8000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<std::string> want = {"0 mode ModeLogo",     "2300 mode ModeLogoFade",   "2566 mode ModeOpening",
                                     "3000 mode ModeTitle", "5000 mode ModeStageIntro", "6000 mode ModePlaying"};
    EXPECT_EQ(modeLines(r.trace), want) << r.trace;
    for (const char* png : {"opening.png", "title.png", "intro.png", "playing.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + png)) << png;
}

// Each run has its own directory, so the pictures compared come from different runs. Two empty
// reads would also be equal, hence the last check that the picture holds bytes.
TEST(Modes, TheSameScriptGivesTheSameOutput) {
    auto a = runGame(freshDirectory("same-a"), enterAtEachMode, {"--until", "8000"});
    auto b = runGame(freshDirectory("same-b"), enterAtEachMode, {"--until", "8000"});
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(readFile(a.directory + "/playing.png"), readFile(b.directory + "/playing.png"));
    EXPECT_FALSE(readFile(a.directory + "/playing.png").empty());
}

// The command at 3100 starts the intro and no key follows, so only the timeout can end it: 3100 +
// 3000 = 6100, and the mode line comes at 6133. The count is asserted first because entries 4 and
// 5 are then indexed.
TEST(Modes, TheIntroEndsByItselfAfterThreeSeconds) {
    auto r = runGame(freshDirectory("intro"), "3000 tap RETURN\n3100 command 100\n", {"--until", "7000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    auto modes = modeLines(r.trace);
    ASSERT_GE(modes.size(), 6u) << r.trace;
    EXPECT_EQ(modes[4], "3100 mode ModeStageIntro");
    EXPECT_EQ(modes[5], "6133 mode ModePlaying") << "set by the first frame past 3000 ms, painted by the next";
}

TEST(Modes, FunctionKeysArriveAsCommandsAndTheLogoFiltersThem) {
    // F9 during the logo is ignored; after it, it shows the table.
    auto r = runGame(freshDirectory("keys"), "500 tap F9\n3000 tap F9\n", {"--until", "3500"});
    ASSERT_EQ(r.status, 0) << r.errors;
    auto modes = modeLines(r.trace);
    // Logo, fade, opening and table make four; an F9 that acted at 500 would change this list.
    ASSERT_EQ(modes.size(), 4u) << r.trace;
    EXPECT_EQ(modes[3], "3000 mode ModeHighScore");
}

// Escape at 2400 falls between the fade at 2300 and the opening at 2566, so exactly two modes are
// traced although the limit is 60000.
TEST(Modes, EscapeEndsTheRunAndWritesTheSettings) {
    std::string dir = freshDirectory("escape");
    auto r = runGame(dir, "2400 tap ESCAPE\n", {"--workdir", ".", "--until", "60000"});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(modeLines(r.trace).size(), 2u) << r.trace;
    std::string ini = readFile(dir + "/pelikor.ini");
    // Only the first line of the settings is compared. The height follows from the width: 640 /
    // 1.51 is 423 rounded down, plus 19 for the menu gives 442.
    EXPECT_EQ(ini.substr(0, ini.find('\n')), "192 149 640 442 3 1 1 1") << "the window after the 1.51 rule";
}

// The requested height of 700 is not kept: the width stays 1000 and the height is worked out from
// it.
TEST(Modes, AResizeMakesANewSurfaceOfTheRightShape) {
    std::string dir = freshDirectory("resize");
    auto r = runGame(dir, "100 resize 1000 700\n300 png big.png\n", {"--workdir", ".", "--until", "400"});
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string ini = readFile(dir + "/pelikor.ini");
    EXPECT_EQ(ini.substr(0, ini.find('\n')), "192 149 1000 681 3 1 1 1") << "1000 / 1.51 = 662 plus the menu";
}

// The message is a part of the error text to look for, not the whole of it.
struct BadInput {
    const char* script;
    std::vector<std::string> args;
    const char* message;
};

TEST(Runner, RefusesBadOptionsAndScriptLinesWithTheLineNumber) {
    // clang-format off
    const BadInput cases[] = {
        {"", {"--fps", "0"}, "--fps"},
        {"", {"--size", "640"}, "--size"},
        {"", {"--display", "mono"}, "--display"},
        {"", {"--bogus", "1"}, "unknown option --bogus"},
        {"", {"--bogus"}, "unknown option --bogus"},
        {"", {"--until"}, "option --until needs a value"},
        {"# fine\n100 tap RETURN\n200 hop RETURN\n", {}, "script line 3: unknown event"},
        {"100 tap HOME\n", {}, "script line 1: unknown key"},
        {"100 maximize now\n", {}, "script line 1: unexpected"},
        {"", {"--screen", "100x100"}, "--screen"},
        {"", {"--screen", "1920"}, "--screen"},
        {"", {"--language", "fr"}, "--language: expected ja or en"},
        {"soon tap RETURN\n", {}, "script line 1: expected a time"},
        {"100 resize 640\n", {}, "script line 1: resize needs"},
        {"100 tap RETURN extra\n", {}, "script line 1: unexpected"},
        {"100 scene now\n", {}, "script line 1: unexpected"},
        {"", {"--record", "no-such-folder/inputs.txt"}, "cannot write no-such-folder/inputs.txt"},
    };
    // clang-format on
    // The runs make their own working directories under a TMPDIR of their
    // own: none may be left, whatever stopped the run.
    const std::string runsTemp = freshDirectory("bad-temp"), dir = freshDirectory("bad");
    const char* given = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer getenv returned. After this the pointer
    // only tells whether the variable was set, which keeps unset apart from empty.
    const std::string saved = given ? given : "";
    setenv("TMPDIR", runsTemp.c_str(), 1);
    for (const BadInput& c : cases) {
        std::filesystem::remove_all(dir);
        auto r = runGame(dir, c.script, c.args);
        EXPECT_NE(r.status, 0) << c.message;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
    // The loop uses only EXPECT checks, so a failing case still gets here and later tests find
    // TMPDIR as it was.
    if (given)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(runsTemp)) << "a run left its working directory in " << runsTemp;
}

}  // namespace
