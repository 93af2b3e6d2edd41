// The game's sound effects and music over the platform's mixer, system
// voice and music commands, on the headless host.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "platform/resources_testing.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/view.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sound/sound_fixture.h"

using namespace pelikor;

namespace {

using sound_test::Sound;

// Plays effects and sends music notifications, then checks the outcome in three places: the
// mixer's channel states, the captured trace and the headless message boxes. The Sound fixture
// switches sound, music and the mixer on, and a test turns off the option it is about. Tests of
// mixed sound call openWaveMix first, while the test without the mixer calls loadSoundResources
// instead. The second argument of playSound is the flush flag.
TEST_F(Sound, SoundOffTouchesNothing) {
    ASSERT_EQ(openWaveMix(), 1);
    // The mixer is already open here, so the silence comes from this option alone.
    options.soundEnabled = 0;
    playSound(EEXPLODE, 1);
    playSound(PEXPLODE, 0);
    EXPECT_EQ(channel(2).playing, nullptr);
    EXPECT_EQ(channel(0).playing, nullptr);
    EXPECT_EQ(traced(), "");
}

TEST_F(Sound, ClearQueueCutsTheSameChannelOnly) {
    ASSERT_EQ(openWaveMix(), 1);
    // The calls do not flush, yet the second explosion cuts the first because both use channel 2.
    // The trace still gets a line for each call, including the sound that was cut.
    playSound(POWERBOM, 0);
    playSound(EEXPLODE, 0);
    playSound(EEXPLODE, 0);
    EXPECT_EQ(channel(2).playing, sounds.mixWaves[EEXPLODE]);
    EXPECT_EQ(channel(2).queued, 0) << "the second explosion replaced the first";
    EXPECT_EQ(channel(1).playing, sounds.mixWaves[POWERBOM]) << "the bomb on channel 1 goes on";
    EXPECT_EQ(traced(), "0 sound POWERBOM flush=0\n0 sound EEXPLODE flush=0\n0 sound EEXPLODE flush=0\n");
}

TEST_F(Sound, FlushingStopsEveryChannelThenPlaysAlone) {
    ASSERT_EQ(openWaveMix(), 1);
    playSound(FLASHBOM, 0);
    playSound(EEXPLODE, 0);
    playSound(GETITEM, 0);
    playSound(PEXPLODE, 1);
    EXPECT_EQ(channel(0).playing, sounds.mixWaves[PEXPLODE]);
    for (int c = 1; c < 6; ++c) EXPECT_EQ(channel(c).playing, nullptr) << c;
}

// On the channel just flushed the first CONG starts at once. The second, without a flush, waits in
// the queue where another sound would cut in.
TEST_F(Sound, CongIsQueuedBehindWhatPlaysAfterTheFlush) {
    ASSERT_EQ(openWaveMix(), 1);
    playSound(CONG, 1);
    EXPECT_EQ(channel(0).playing, sounds.mixWaves[CONG]);
    playSound(CONG, 0);
    EXPECT_EQ(channel(0).queued, 1);
}

TEST_F(Sound, WithoutTheMixerStageBlocksForItsLength) {
    options.waveMixEnabled = 0;
    ASSERT_EQ(loadSoundResources(), 1);
    uint32_t before = plat::getTickCount();
    playSound(STAGE, 1);
    uint32_t blocked = plat::getTickCount() - before;
    // STAGE holds the caller for about 299 ms of the tick count, with 5 ms allowed either way.
    EXPECT_NEAR(double(blocked), 299.0, 5.0);
    before = plat::getTickCount();
    playSound(ONE, 0);
    EXPECT_EQ(plat::getTickCount(), before) << "the others return at once";
    EXPECT_TRUE(plat::systemSoundPlaying());
}

TEST_F(Sound, AMissingResourceIsToldAndLeavesTheMixerOff) {
    plat::hideResource("EDAMAGE", true);
    EXPECT_EQ(openWaveMix(), 0);
    EXPECT_EQ(loadSoundResources(), 0);
    // Shown again before the assertion below, which would leave the test early and keep the
    // resource hidden.
    plat::hideResource("EDAMAGE", false);
    auto& boxes = plat::headless::messageBoxes();
    // Each of the two failed loads raises its own box; the count must hold before the boxes are
    // indexed.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "PELIKOR");
    EXPECT_EQ(boxes[0].text, "サウンドリソース EDAMAGE の読み込みに失敗しました。");
    EXPECT_EQ(boxes[1].text, "サウンドリソース EDAMAGE のロックに失敗しました。");
    EXPECT_EQ(boxes[1].icon, plat::IconWarning);
}

TEST_F(Sound, OnlyTheTitleAndPlayLoopTheirTrack) {
    const struct {
        ScreenMode mode;
        const char* replay;
    } cases[] = {
        {ModeTitle, "0 music \"play bgm from 5000 to 157000 notify\"\n"},
        {ModePlaying, "0 music \"play bgm from 3600 to 170000 notify\"\n"},
        {ModeStageClear, ""},
        {ModeGameOver, ""},
        {ModeHighScore, ""},
        {ModeOpening, ""},
        {ModeEnding, ""},
    };
    for (const auto& c : cases) {
        // The trace keeps growing through the loop, so only what this mode added is compared.
        size_t before = traced().size();
        screen.screenMode = c.mode;
        // One replay line at most is expected for the three notifications: a superseded or aborted
        // track must not start again.
        onMusicNotify(plat::NotifySuccessful);
        onMusicNotify(plat::NotifySuperseded);
        onMusicNotify(plat::NotifyAborted);
        EXPECT_EQ(traced().substr(before), c.replay) << screenModeName(c.mode);
    }
    options.bgmEnabled = 0;
    size_t before = traced().size();
    // The title would replay its track with music on, so an empty trace here is due to the option.
    screen.screenMode = ModeTitle;
    onMusicNotify(plat::NotifySuccessful);
    EXPECT_EQ(traced().substr(before), "") << "BGM off: a late notification does nothing";
}

// Switching music on in the logo fade changes the option and closes the track, but no play command
// follows.
TEST_F(Sound, BgmOnDuringTheLogoOnlyCloses) {
    options.bgmEnabled = 0;
    screen.screenMode = ModeLogoFade;
    toggleMusic();
    EXPECT_EQ(options.bgmEnabled, 1);
    EXPECT_EQ(traced(), "0 music \"close bgm\"\n");
}

}  // namespace
