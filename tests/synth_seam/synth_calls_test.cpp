// The shared sequencer's calls into the Linux synthesizer for the fixed song
// and ranges (support/synth_calls.h), recorded by a synthesizer of this
// program's own at the seam in place of FluidSynth, against the stored list
// the Windows device double is checked with. PELIKOR_BLESS=1 stores it anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio.h"
#include "platform/audio/sequencer.h"
#include "platform/headless/audio_capture.h"
#include "platform/headless/headless.h"
#include "platform/system/synth.h"
#include "support/synth_calls.h"

namespace {

std::string recorded;  // under audioLock(), as every call below is
bool opened;

void record(const char* what) { recorded += testing_support::synthCallLine(plat::sequencerPositionMicros(), what); }

}  // namespace

// The seam's calls, recorded; the song is sounded nowhere.
namespace plat {

bool synthOpen(int) { return opened = true; }
void synthClose() { opened = false; }
bool synthReady() { return opened; }
void synthSend(const MidiEvent& e) {
    recorded += testing_support::synthSendLine(sequencerPositionMicros(), e.status, e.data1, e.data2);
}
void synthSilence(bool cut) { record(cut ? "silence cut" : "silence release"); }
void synthResetChannels() { record("reset"); }
void synthRender(float*, float*, int, int) {}
bool synthChannelView(int, MusicChannelView&) { return false; }
void synthSetVolume(float) {}

}  // namespace plat

TEST(SynthSeam, TheSequencersCallsForTheFixedSongAreTheStoredOnes) {
    std::string calls;
    testing_support::playFixedSong(
        [] {
            plat::closeAudio();
            plat::headless::Config config;
            config.startTick = testing_support::FixedSongStartTick;
            plat::headless::configure(config);
            plat::headlessCaptureAudio(plat::AudioKeepMemory);
            plat::openAudio();
            plat::setAudioVolumes(100, 100);
        },
        [&calls](const std::string& heading) {
            calls += heading;
            recorded.clear();
        },
        [&calls] { calls += recorded; });
    plat::closeAudio();
    ASSERT_NE(calls.find(" send 9"), std::string::npos) << "no notes were sent:\n" << calls;
    const char* bless = std::getenv("PELIKOR_BLESS");
    if (bless && std::string(bless) == "1") {
        std::ofstream(testing_support::synthCallsFixture(), std::ios::binary) << calls;
        GTEST_SKIP() << "stored " << testing_support::synthCallsFixture();
    }
    EXPECT_EQ(calls, testing_support::readSynthCalls()) << "run with PELIKOR_BLESS=1 to store the list anew";
}
