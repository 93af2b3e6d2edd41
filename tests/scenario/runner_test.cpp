// The runner's own options: the list of them, the invulnerable ship, a
// recorded run replayed, and the scene listed into the trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/run_game.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

// Each line's words after MS, for the lines of one word.
std::vector<std::vector<std::string>> linesOf(const std::string& trace, const std::string& word) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // The tick is w[0] and the event is w[1], compared as a whole word, so asking for "hit"
        // does not also return "ship-hit" lines. Lines with fewer than two words are dropped, so
        // callers may read both without checking.
        if (w.size() >= 2 && w[1] == word) out.push_back(w);
    }
    return out;
}

TEST(Runner, HelpListsEveryOption) {
    testing_support::ProcessResult help =
        testing_support::runProcess({testing_support::buildProgram("pelikor-run"), "--help"});
    EXPECT_EQ(help.status, 0);
    const std::string& text = help.output;
    // Each name is searched for with two spaces before it and one after, so an option mentioned
    // inside another's description, or one that is only the start of a longer name, is less likely
    // to pass for its own entry.
    for (const char* option :
         {"--script FILE", "--fps N", "--until MS", "--size WxH", "--display", "--workdir DIR", "--ini FILE",
          "--start-tick T", "--trace FILE", "--wav FILE", "--invulnerable", "--record FILE", "--replay FILE", "--help"})
        EXPECT_NE(text.find(std::string("  ") + option + " "), std::string::npos) << option << "\n" << text;
}

// The first stage's boss, fire held, the ship weaving into its fire.
const char bossFight[] =
    "3000 stage 0 0\n"
    "4000 tap RETURN\n"
    "5000 tap RETURN\n"
    "6000 tap RETURN\n"
    "6100 down SPACE\n"
    "7000 boss\n"
    "9000 down LEFT\n"
    "12000 up LEFT\n"
    "20000 down RIGHT\n"
    "25000 up RIGHT\n";

TEST(Runner, AnInvulnerableShipIsHitAndFliesOn) {
    // Both runs get the same script and the same end; only the flag differs. The mortal run is the
    // control: it proves that this script really brings the ship under fire, without which the
    // empty lists expected below would prove nothing.
    auto mortal = runGame(freshDirectory("mortal"), bossFight, {"--until", "80000"});
    auto invulnerable = runGame(freshDirectory("invulnerable"), bossFight, {"--until", "80000", "--invulnerable"});
    ASSERT_EQ(mortal.status, 0) << mortal.errors;
    ASSERT_EQ(invulnerable.status, 0) << invulnerable.errors;
    EXPECT_FALSE(linesOf(mortal.trace, "ship-hit").empty()) << "the fight does hit the ship";
    // The plain "hit" event belongs to the invulnerable run; a mortal ship reports "ship-hit"
    // instead.
    EXPECT_TRUE(linesOf(mortal.trace, "hit").empty());
    auto hits = linesOf(invulnerable.trace, "hit");
    ASSERT_FALSE(hits.empty()) << invulnerable.trace;
    for (const auto& h : hits) EXPECT_TRUE(h.size() == 3 && h[2] == "bullet") << h.back();
    for (const char* word : {"ship-hit", "ship-lost", "game-over"})
        EXPECT_TRUE(linesOf(invulnerable.trace, word).empty()) << word;
    EXPECT_EQ(linesOf(invulnerable.trace, "stage-clear").size(), 1u) << "the fight goes on to its end";
    // Searched as raw text rather than through linesOf, which looks only at a line's second word.
    EXPECT_EQ(invulnerable.trace.find("PEXPLODE"), std::string::npos);
}

// Every kind of script line, some between frames.
const char everyInput[] =
    "1000 resize 700 480\n"
    "2000 scene\n"
    "3000 stage 1 0\n"
    "3001 tap RETURN      # between two frames\n"
    "5000 tap RETURN\n"
    "6000 tap RETURN\n"
    "6100 down SPACE\n"
    "6100 down LEFT\n"
    "7000 boss\n"
    "7500 up LEFT\n"
    "8000 png frame.png\n"
    "9000 command 109\n"
    "9500 answer NOBODY\n"
    "12000 scene\n";

TEST(Runner, ARecordedRunReplaysToTheSameTrace) {
    // Shared by both runs: the traces can match only if the end time and the invulnerability are
    // the same.
    const std::vector<std::string> options = {"--until", "15000", "--invulnerable"};
    std::string first = freshDirectory("recorded");
    std::vector<std::string> recording = options;
    recording.insert(recording.end(), {"--record", "inputs.txt"});
    auto played = runGame(first, everyInput, recording);
    ASSERT_EQ(played.status, 0) << played.errors;
    EXPECT_NE(played.trace.find(" dialog-end "), std::string::npos) << "the About box came and went";
    std::string inputs = readFile(first + "/inputs.txt");
    // The script's tap at 3001 falls between frame 180 at 3000 ms and frame 181 at 181 * 1000 / 60
    // = 3016 ms. The record holds the time of the frame that took it, so the replay does not
    // depend on the original moment.
    EXPECT_NE(inputs.find("\n3016 tap RETURN\n"), std::string::npos) << "at the frame that took it\n" << inputs;
    EXPECT_NE(inputs.find("\n15000 command 102\n"), std::string::npos) << "the final Exit\n" << inputs;
    // The picture's path made absolute, in the system's own spelling.
    size_t png = inputs.find(" png ");
    ASSERT_NE(png, std::string::npos) << inputs;
    // The path starts five characters after the match, the length of " png " with both its spaces,
    // and runs to the end of the line.
    std::string recordedPath = inputs.substr(png + 5, inputs.find('\n', png) - png - 5);
    EXPECT_EQ(std::filesystem::path(recordedPath), std::filesystem::path(first) / "frame.png") << inputs;

    // The recorded inputs are fed back as an ordinary script, not through --replay. Their picture
    // path is absolute, so it still points into the first run's directory, not this one.
    std::string second = freshDirectory("replayed");
    recording = options;
    recording.insert(recording.end(), {"--record", "again.txt"});
    auto replayed = runGame(second, inputs, recording);
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.trace, played.trace);
    // The recorded inputs already end with the Exit command at 15000, so equality also shows that
    // the second recording does not gain an extra one.
    EXPECT_EQ(readFile(second + "/again.txt"), inputs) << "a replay records the same inputs";
}

TEST(Runner, TheSceneListsTheCameraTheVisibleEntriesAndTheRewrittenModels) {
    // The opening's first shot, its camera turned toward a point at 91 s,
    // and play.
    auto r = runGame(freshDirectory("scene"),
                     "2600 scene\n91000 scene\n91100 tap RETURN\n93000 tap RETURN\n94000 tap RETURN\n95000 scene\n",
                     {"--until", "95100"});
    ASSERT_EQ(r.status, 0) << r.errors;
    auto objects = linesOf(r.trace, "object");
    auto materials = linesOf(r.trace, "material");
    auto vertices = linesOf(r.trace, "vertex");
    // Three scene listings with four rewritten entries each make 12. These are assertions because
    // the loop below indexes both lists with one counter.
    ASSERT_EQ(materials.size(), 12u);
    ASSERT_EQ(vertices.size(), 12u);
    std::vector<std::string> dumps;
    for (const auto& o : objects) {
        // Entry 0 is the camera, so collecting its ticks gives one item per listing, in order.
        if (o[2] == "0") dumps.push_back(o[0]);
        // Order 7 marks a camera aimed along a direction and adds four words to the usual 12: the
        // 91000 line below ends in 7, three direction components and 3697, 16 words in all.
        ASSERT_EQ(o.size(), o[11] == "7" ? 16u : 12u) << "MS object I MODEL VISIBLE X Y Z AZ AY AX ORDER";
        // The camera is exempt because it may be listed with VISIBLE 0, as it is at 91000.
        EXPECT_TRUE(o[2] == "0" || o[4] == "1") << "only visible entries besides the camera";
    }
    EXPECT_EQ(dumps, (std::vector<std::string>{"2600", "91000", "95000"})) << "the camera heads each list";
    // Model and material number of each rewritten material, in listing order; i % 4 below starts
    // the sequence again for each of the three listings.
    const char* rewritten[] = {"45 1", "46 4", "55 2", "59 0"};
    for (size_t i = 0; i < materials.size(); i++) {
        EXPECT_EQ(materials[i][2] + " " + materials[i][3], rewritten[i % 4]);
        EXPECT_EQ(materials[i].size(), 7u);
        EXPECT_EQ(vertices[i][2] + " " + vertices[i][3], "63 " + std::to_string(i % 4));
        EXPECT_EQ(vertices[i].size(), 7u);
    }
    std::string trace = r.trace;
    // The first shot: a row of models 55 six hundred apart; positions as %.9g.
    EXPECT_NE(trace.find("\n2600 object 2 55 1 600 0 0 0 0 0 0\n"), std::string::npos);
    // The newline in front ties the match to the start of a line, so the tick cannot match the
    // tail of a longer number.
    EXPECT_NE(trace.find("\n2600 object 13 57 1 -516.82666 -150 0 2048 0 0 0\n"), std::string::npos);
    EXPECT_NE(trace.find("\n91000 object 0 -1 0 0 116.800003 0 0 0 0 7 490.933319 -116.822495 -19.9894123 3697\n"),
              std::string::npos)
        << "the camera aimed along a direction";
    EXPECT_NE(trace.find("\n95000 object 0 -1 1 -350 0 700 0 -440 0 0\n"), std::string::npos) << "play's camera";
    EXPECT_NE(trace.find("\n95000 object 1 0 1 "), std::string::npos) << "the ship";
    EXPECT_NE(trace.find("\n2600 vertex 63 0 1500 0 2\n"), std::string::npos);
}

// A desktop session: frames 25 ms apart from tick 5000, the client resized
// and Enter held at the 41st frame. Its frames run at their own ticks, not
// the runner's 60 a second, and the window takes the recorded client size.
TEST(Runner, AReplayedSessionRunsAtItsTicksWithItsWindow) {
    std::string session = "# by hand\nwindow 640 470\nsize 638 422 0\nfocus 1\n";
    // Lines before a frame line are the input that frame sees. Enter goes down before frame 40, at
    // 1000 ms into the run, and up before frame 41, so one frame sees it held.
    for (int i = 0; i < 100; ++i) {
        if (i == 40) session += "size 604 400 0\nkey 13 1\nkeydown 13\n";
        if (i == 41) session += "key 13 0\n";
        session += "frame " + std::to_string(5000 + 25 * i) + "\n";
    }
    std::string dir = freshDirectory("session");
    std::FILE* f = std::fopen((dir + "/session.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(session.c_str(), f);
    // Closing flushes the buffered text, which must be on disk before the runner opens the file.
    std::fclose(f);
    auto replayed = runGame(dir, "2400 png frame.png\n", {"--replay", "session.txt"});
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    // Trace times count from the session's first tick, 5000. Enter at 1000 ms leaves one black
    // frame and 26 of the reveal: 27 * 25 = 675, hence 1675. The fade's 16 frames add 400, hence
    // 2075. At 60 frames a second both would come sooner.
    EXPECT_NE(replayed.trace.find("\n1675 mode ModeLogoFade\n"), std::string::npos) << replayed.trace;
    EXPECT_NE(replayed.trace.find("\n2075 mode ModeOpening\n"), std::string::npos) << replayed.trace;
    // The run ends one frame after the session's last.
    EXPECT_NE(replayed.trace.find("\n2491 music \"close bgm\"\n"), std::string::npos) << replayed.trace;
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
    // so the width is at byte 16 and the height at 20, both big-endian; 24 bytes cover them.
    std::string png = readFile(dir + "/frame.png");
    ASSERT_GE(png.size(), 24u);
    auto word = [&](size_t at) {
        // Going through uint8_t first keeps bytes of 0x80 and above from being sign-extended where
        // char is signed.
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(word(16), 604u);
    EXPECT_EQ(word(20), 400u);

    // In turn: a tick that is not a number, ticks running backwards, a key line without its up or
    // down state, and a session with no frame at all. Each must fail and name the file.
    for (const char* bad : {"frame 10\nframe x\n", "frame 20\nframe 10\n", "key 13\nframe 1\n", "# nothing\n"}) {
        f = std::fopen((dir + "/bad.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(bad, f);
        std::fclose(f);
        auto refused = runGame(dir, "", {"--replay", "bad.txt"});
        EXPECT_NE(refused.status, 0) << bad;
        EXPECT_NE(refused.errors.find("bad.txt"), std::string::npos) << refused.errors;
    }
}

}  // namespace
