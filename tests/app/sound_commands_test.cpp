// The BGM and WaveMix commands: what they play and the menu's check marks.
#include <gtest/gtest.h>

#include "app/commands.h"
#include "platform/resources.h"
#include "platform/resources_testing.h"
#include "shared/screen_mode.h"
#include "shared/view.h"
#include "sound/music.h"
#include "sound/sound_fixture.h"

namespace {

using namespace pelikor;

// The sound fixture on the game's own window, with its command menu.
class SoundCommands : public sound_test::Sound {
protected:
    void SetUp() override {
        Sound::SetUp();
        // The tests read the check marks back through view.mainMenu, so the menu has to be loaded
        // before a test body runs.
        view.mainMenu = loadCommandMenu();
        plat::setMenu(view.mainWindow, view.mainMenu);
    }
};

TEST_F(SoundCommands, WaveMixStaysOnWhenTheFallbackCannotBeLoaded) {
    screen.screenMode = ModeTitle;
    ASSERT_EQ(openWaveMix(), 1);
    // openWaveMix() is called directly here, not through the command, so the mark is set by hand
    // to match the open session.
    plat::checkMenuItem(view.mainMenu, CommandWaveMix, true);
    // One missing sound is enough to make the switch-off fail: the option stays 1 and the mark
    // stays set.
    plat::hideResource("CONG", true);
    onCommand(CommandWaveMix);
    // The sound must be loadable again before the next command, which repeats the switch-off and
    // this time succeeds.
    plat::hideResource("CONG", false);
    EXPECT_EQ(options.waveMixEnabled, 1);
    EXPECT_TRUE(plat::isMenuItemChecked(view.mainMenu, CommandWaveMix));
    onCommand(CommandWaveMix);
    EXPECT_EQ(options.waveMixEnabled, 0);
    EXPECT_EQ(sounds.waveMixSession, nullptr);
    EXPECT_FALSE(plat::isMenuItemChecked(view.mainMenu, CommandWaveMix));
    onCommand(CommandWaveMix);
    EXPECT_EQ(options.waveMixEnabled, 1);
    EXPECT_NE(sounds.waveMixSession, nullptr);
}

TEST_F(SoundCommands, BgmOffAndOnInTheHighScoresPlaysTheTitleTrack) {
    screen.screenMode = ModeHighScore;
    // The command toggles, so this relies on the fixture leaving bgmEnabled at 1.
    onCommand(CommandBgm);
    EXPECT_EQ(options.bgmEnabled, 0);
    EXPECT_FALSE(plat::isMenuItemChecked(view.mainMenu, CommandBgm));
    onCommand(CommandBgm);
    EXPECT_EQ(options.bgmEnabled, 1);
    EXPECT_TRUE(plat::isMenuItemChecked(view.mainMenu, CommandBgm));
    // Positions are in milliseconds: 5000 to 157000 is the 5.0 to 157.0 s loop that
    // sounds_test.cpp checks for pelikor1.mid.
    EXPECT_EQ(traced(),
              "0 music \"close bgm\"\n"
              "0 music \"close bgm\"\n"
              "0 music \"open pelikor1.mid alias bgm\"\n"
              "0 music \"set bgm time format ms\"\n"
              "0 music \"play bgm from 5000 to 157000 notify\"\n");
}

}  // namespace
