// pelikor.cfg: what it keeps comes back, a line not understood is left out
// and said once on standard error without resetting anything, and the
// file is replaced whole. Each test runs in a fresh working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/start.h"
#include "shared/controls.h"
#include "shared/options.h"
#include "shared/player_config.h"
#include "shared/player_config_testing.h"
#include "support/reset.h"

using namespace pelikor;
namespace fs = std::filesystem;

namespace {

// Checks that pelikor.cfg carries options, key bindings and volumes from writePlayerConfig to
// readPlayerConfig, and how bad lines and unusable files are treated. Both functions work on the
// global options and return 1 on success and 0 when nothing was read or written; applyPlayerConfig
// takes the text directly and reports the numbers of the lines it left out. Tests change an option
// between writing and reading, so a matching value can only have come from the file. SetUp uses
// remove_all because one test leaves a folder under the file's name.
struct PlayerConfig : ::testing::Test {
    void SetUp() override {
        testing_support::resetEveryLayer();
        std::error_code ec;
        fs::remove_all(playerConfigName, ec);
    }
    void TearDown() override { testing_support::resetEveryLayer(); }
    static void writeFile(const std::string& text) { std::ofstream(playerConfigName, std::ios::binary) << text; }
    static std::string readBack() {
        std::ifstream in(playerConfigName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(PlayerConfig, WhatItKeepsComesBack) {
    options.pauseWhenInactive = 1;
    ASSERT_EQ(writePlayerConfig(), 1);
    std::string text = readBack();
    // The newlines on both sides make this match a whole line, not part of a longer one.
    EXPECT_NE(text.find("\npause-when-inactive = 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfullscreen = 0\n"), std::string::npos) << "no window, not fullscreen\n" << text;
    EXPECT_FALSE(fs::exists(std::string(playerConfigName) + ".tmp")) << "written through a temporary";
    options.pauseWhenInactive = 0;
    EXPECT_EQ(readPlayerConfig(), 1);
    EXPECT_EQ(options.pauseWhenInactive, 1);
}

TEST_F(PlayerConfig, LinesNotUnderstoodAreLeftOutAndSaidOnce) {
    writeFile(
        "# a comment\n"
        "pause-when-inactive = 7\n"  // out of range: damaged
        "volume of the moon = 3\n"   // unknown
        "no equals sign\n"
        "\n"
        "  fullscreen=1  \r\n"  // spaces and CR LF are fine
        "pause-when-inactive =\n"
        "pause-when-inactive = 1x\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(readPlayerConfig(), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "pelikor: pelikor.cfg: line 2, 3, 4, 7, 8 not understood, left out\n");
    EXPECT_EQ(options.pauseWhenInactive, 0) << "a damaged value keeps what was there";
    EXPECT_TRUE(plat::fullscreenRequestedAtStart());

    // The rest is applied whatever comes before it, and nothing is reset.
    options.pauseWhenInactive = 1;
    std::string ignored;
    // The last line has no newline and must still be applied.
    applyPlayerConfig("garbage\n\x01\xff\npause-when-inactive = 0", ignored);
    EXPECT_EQ(ignored, "1, 2");
    EXPECT_EQ(options.pauseWhenInactive, 0);
}

TEST_F(PlayerConfig, TheKeysAndVolumesComeBackAndABadKeysLineChangesNothing) {
    ASSERT_TRUE(bindKey(ActionFire, 0, 'F').bound);
    options.musicVolume = 25;
    ASSERT_EQ(writePlayerConfig(), 1);
    // One number per slot, the two keyboard slots and then the pad: 70 is F, 32 is Space and 224
    // is Fire's default pad button.
    EXPECT_NE(readBack().find("\nkeys.fire = 70 32 224\n"), std::string::npos) << readBack();
    restoreDefaultControls();
    options.musicVolume = 100;
    EXPECT_EQ(readPlayerConfig(), 1);
    EXPECT_EQ(options.actionKeys[ActionFire][0], 'F');
    EXPECT_EQ(options.musicVolume, 25);

    std::string ignored;
    // In turn: a number too few, one too many, a pad button in a keyboard slot, a keyboard key in
    // the pad slot, a word that is no number, and a key out of range.
    for (const char* bad : {"keys.fire = 70 32", "keys.fire = 70 32 224 1", "keys.fire = 224 32 224",
                            "keys.fire = 70 32 65", "keys.fire = 70 x 224", "keys.fire = 300 32 224"}) {
        applyPlayerConfig(bad, ignored);
        // Each call replaces the list instead of adding to it, so one bad line gives "1" every
        // time.
        EXPECT_EQ(ignored, "1") << bad;
        EXPECT_EQ(options.actionKeys[ActionFire][0], 'F') << bad;
    }
    // 0 leaves a slot empty and may appear more than once, unlike a real key.
    applyPlayerConfig("keys.side-bomb = 0 107 0", ignored);
    EXPECT_EQ(ignored, "");
    EXPECT_EQ(options.actionKeys[ActionSideBomb][0], 0) << "none is a binding too";
}

TEST_F(PlayerConfig, NoFileIsNoMessageAndAFolderOfThatNameIsLeftAlone) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(readPlayerConfig(), 0);
    // This also ends the capture, so it covers only the read with no file present.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    fs::create_directory(playerConfigName);
    EXPECT_EQ(readPlayerConfig(), 0);
    EXPECT_EQ(writePlayerConfig(), 0);
    EXPECT_TRUE(fs::is_directory(playerConfigName));
}

TEST_F(PlayerConfig, AFileLeftAloneIsForgottenByTheNextCase) {
    // 70 * 1024 is 71680 bytes of comment, so the size alone is what stops the read.
    writeFile(std::string(70 * 1024, '#'));  // too large to read: left alone
    testing::internal::CaptureStderr();
    ASSERT_EQ(readPlayerConfig(), 0);
    testing::internal::GetCapturedStderr();
    // The failed read is remembered and blocks saving, so the large file isn't written over.
    ASSERT_EQ(writePlayerConfig(), 0);
    fs::remove(playerConfigName);
    // Removing the file isn't the point here: the reset must also clear the remembered refusal, or
    // it would carry over into later tests.
    testing_support::resetEveryLayer();
    EXPECT_EQ(writePlayerConfig(), 1) << "a case that never read the file saves it";
}

}  // namespace
