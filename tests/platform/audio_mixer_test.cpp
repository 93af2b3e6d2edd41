// The six-channel mixer as the game's sound code uses it: one mono 11025 Hz
// session, waves from memory, the clear-queue and queue flags, flushing and
// activation, heard through the headless capture.
#include <cmath>
#include <fstream>
#include <iterator>

#include "audio_support.h"
#include "platform/audio_testing.h"

using namespace audio_test;

namespace {

// Tests that play short waves through plat's mixer and read back captured samples at chosen
// milliseconds, so the expected value tells which waves were sounding then. MixerTest prepares
// fresh output and an active session with its channels open; wave() and play() load and start
// sounds, runTo() moves the output on and sampleAt() looks at the result. A call takes effect at
// the time the last runTo() reached, so the order of calls is the timeline. Further tests open
// sessions of their own to check handles and flags, measure the spectrum of directly rendered
// frames, or read back a streamed file.
constexpr uint32_t GameFlags = plat::WMIX_CLEARQUEUE | plat::WMIX_HIGHPRIORITY;

struct MixerTest : ::testing::Test {
    plat::MixSession* session = nullptr;

    void SetUp() override {
        freshOutput();
        plat::MixConfig config{10, plat::WMIX_CONFIG_CHANNELS | plat::WMIX_CONFIG_SAMPLINGRATE, 1, 11};
        session = plat::mixConfigureInit(&config);
        // A failed assert here skips the test body but not TearDown, hence the check for a null
        // session there.
        ASSERT_NE(session, nullptr);
        ASSERT_EQ(plat::mixOpenChannel(session, 6, plat::WMIX_OPENCOUNT), plat::MixOk);
        ASSERT_EQ(plat::mixActivate(session, true), plat::MixOk);
    }
    void TearDown() override {
        if (session) plat::mixCloseSession(session);
    }

    // The file bytes die when this returns while the handle is played later, so the tests also
    // depend on the mixer not needing the caller's buffer after mixOpenWave.
    plat::MixWave* wave(int level, int ms) {
        std::vector<uint8_t> file = levelWave(level, ms);
        plat::MixWave* w = plat::mixOpenWave(session, file.data(), file.size());
        EXPECT_NE(w, nullptr);
        return w;
    }
    uint32_t play(int channel, plat::MixWave* w, uint32_t flags, uint16_t loops = 0) {
        plat::MixPlayParams p{24, session, channel, w, nullptr, flags, loops};
        return plat::mixPlay(&p);
    }
};

TEST(MixerInfo, VersionCheckIsTheSizeField) {
    plat::MixInfo info{};
    info.size = plat::MixInfoSize;
    EXPECT_EQ(uint16_t(plat::mixGetInfo(&info)), 0);
    EXPECT_EQ(info.versionMajor, plat::MixVersionMajor);
    EXPECT_NE(info.formats & 1u, 0u);  // 11 kHz mono 8 bit

    plat::MixInfo old{};
    old.size = 12;
    EXPECT_NE(uint16_t(plat::mixGetInfo(&old)), 0);
    EXPECT_NE(uint16_t(plat::mixGetInfo(nullptr)), 0);
    EXPECT_EQ(sizeof(plat::MixInfo), 20u);
    EXPECT_EQ(sizeof(plat::MixConfig), 10u);
}

TEST(MixerConfig, MonoSessionsAtTheClassicRates) {
    // A field counts only when its flag is set: channels 7 and rate 99 open because no flag asks
    // for them, and 0 channels pass beside a given rate. With its flag set, 2 channels or rate 8
    // is refused.
    struct Case {
        uint32_t flags;
        uint16_t channels, rate;
        bool opens;
    } cases[] = {
        {plat::WMIX_CONFIG_CHANNELS | plat::WMIX_CONFIG_SAMPLINGRATE, 1, 11, true},
        {plat::WMIX_CONFIG_SAMPLINGRATE, 0, 22, true},
        {plat::WMIX_CONFIG_SAMPLINGRATE, 0, 44, true},
        {0, 7, 99, true},  // nothing given: the defaults
        {plat::WMIX_CONFIG_CHANNELS, 2, 11, false},
        {plat::WMIX_CONFIG_SAMPLINGRATE, 1, 8, false},
    };
    for (const Case& c : cases) {
        plat::MixConfig config{10, c.flags, c.channels, c.rate};
        plat::MixSession* s = plat::mixConfigureInit(&config);
        EXPECT_EQ(s != nullptr, c.opens) << c.flags << " " << c.channels << " " << c.rate;
        if (s) {
            EXPECT_EQ(plat::mixCloseSession(s), plat::MixOk);
        }
    }
    plat::MixSession* defaults = plat::mixConfigureInit(nullptr);
    ASSERT_NE(defaults, nullptr);
    plat::mixCloseSession(defaults);
    EXPECT_EQ(plat::mixCloseSession(defaults), plat::MixErrBadSession);
}

TEST_F(MixerTest, OpenChannelFlags) {
    plat::MixSession* s = plat::mixConfigureInit(nullptr);
    ASSERT_NE(s, nullptr);
    // The flag decides what the channel argument means: a count from 1 to 6, an index from 0 to 5,
    // or nothing for WMIX_OPENALL, which accepts 99. The cases share one session, so index 5 also
    // shows that reopening an open channel succeeds.
    struct Case {
        int channel;
        uint32_t flags;
        uint32_t result;
    } cases[] = {
        {6, plat::WMIX_OPENCOUNT, plat::MixOk},
        {7, plat::WMIX_OPENCOUNT, plat::MixErrBadChannel},
        {0, plat::WMIX_OPENCOUNT, plat::MixErrBadChannel},
        {5, plat::WMIX_OPENSINGLE, plat::MixOk},
        {6, plat::WMIX_OPENSINGLE, plat::MixErrBadChannel},
        {-1, plat::WMIX_OPENSINGLE, plat::MixErrBadChannel},
        {99, plat::WMIX_OPENALL, plat::MixOk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::mixOpenChannel(s, c.channel, c.flags), c.result) << c.channel << " " << c.flags;
    plat::mixCloseSession(s);
}

TEST_F(MixerTest, OnlyChannelsThatAreOpenPlay) {
    plat::MixSession* s = plat::mixConfigureInit(nullptr);
    std::vector<uint8_t> file = levelWave(10, 50);
    plat::MixWave* w = plat::mixOpenWave(s, file.data(), file.size());
    plat::MixPlayParams p{24, s, 3, w, nullptr, GameFlags, 0};
    EXPECT_EQ(plat::mixPlay(&p), plat::MixErrChannelClosed);
    ASSERT_EQ(plat::mixOpenChannel(s, 3, plat::WMIX_OPENSINGLE), plat::MixOk);
    EXPECT_EQ(plat::mixPlay(&p), plat::MixOk);
    EXPECT_EQ(plat::mixCloseChannel(s, 8, plat::WMIX_ALL), plat::MixOk);
    EXPECT_EQ(plat::mixPlay(&p), plat::MixErrChannelClosed);
    // A wave belongs to the session that opened it.
    plat::MixPlayParams other{24, session, 3, w, nullptr, GameFlags, 0};
    // SetUp opened channel 3 of the fixture's session, which leaves the foreign wave as the reason
    // to refuse.
    EXPECT_EQ(plat::mixPlay(&other), plat::MixErrBadWave);
    plat::mixCloseSession(s);
    EXPECT_EQ(plat::mixPlay(&p), plat::MixErrBadSession);
}

TEST_F(MixerTest, WavesInTheGameFormatSoundAtTheirLevel) {
    plat::MixWave* w = wave(40, 200);
    ASSERT_EQ(play(0, w, GameFlags), plat::MixOk);
    runTo(300);
    EXPECT_EQ(sampleAt(0), captured(40));
    EXPECT_EQ(sampleAt(199), captured(40));
    EXPECT_EQ(sampleAt(201), 0);
    EXPECT_EQ(plat::mixChannelState(session, 0).playing, nullptr);
}

// Two enemy explosions in quick succession on channel 2: the second starts
// at once and cuts the first; the bomb on channel 1 goes on.
TEST_F(MixerTest, ClearQueueCutsOnlyItsOwnChannel) {
    plat::MixWave* bomb = wave(16, 333);
    plat::MixWave* first = wave(32, 264);
    plat::MixWave* second = wave(64, 264);
    play(1, bomb, GameFlags);
    play(2, first, GameFlags);
    runTo(50);
    // The bomb lasts from 0 to 333 ms, the first explosion from 0 until cut at 50, the second from
    // 50 to 314. Left uncut, the first would make the sample at 75 a sum of 16 + 32 + 64.
    play(2, second, GameFlags);
    runTo(400);
    EXPECT_EQ(sampleAt(25), captured(16 + 32));
    EXPECT_EQ(sampleAt(75), captured(16 + 64));
    EXPECT_EQ(sampleAt(300), captured(16 + 64));
    EXPECT_EQ(sampleAt(320), captured(16));  // the second explosion has ended, the bomb goes on
    EXPECT_EQ(sampleAt(340), 0);
}

// The ship's explosion flushes every channel, then plays alone.
TEST_F(MixerTest, FlushAllThenPlay) {
    plat::MixWave* waves[plat::MixChannelCount];
    for (int c = 0; c < plat::MixChannelCount; ++c) {
        waves[c] = wave(4 << (c % 3), 500);
        play(c, waves[c], GameFlags);
        play(c, waves[c], plat::WMIX_QUEUEWAVE);  // something waits behind, too
    }
    plat::MixWave* explosion = wave(50, 418);
    runTo(100);
    EXPECT_EQ(plat::mixFlushChannel(session, 0, plat::WMIX_ALL), plat::MixOk);
    play(0, explosion, GameFlags);
    runTo(1200);
    // The explosion lasts from 100 to 518 ms. Unflushed, the playing and queued waves would fill
    // each channel until 1000, so they would be heard both here and at 600.
    EXPECT_EQ(sampleAt(150), captured(50));
    EXPECT_EQ(sampleAt(600), 0);
    EXPECT_EQ(sampleAt(1100), 0);
    for (int c = 0; c < plat::MixChannelCount; ++c) EXPECT_EQ(plat::mixChannelState(session, c).playing, nullptr);
}

TEST_F(MixerTest, FlushOneChannelLeavesTheOthers) {
    play(0, wave(10, 300), GameFlags);
    play(1, wave(20, 300), GameFlags);
    runTo(50);
    plat::mixFlushChannel(session, 1, 0);
    runTo(100);
    EXPECT_EQ(sampleAt(75), captured(10));
}

// Queued waves follow one another without a gap; a queued wave on an empty
// channel (CONG after a flush) starts at once.
TEST_F(MixerTest, QueueWaveWaitsForWhatPlays) {
    plat::MixWave* a = wave(10, 100);
    plat::MixWave* b = wave(30, 100);
    plat::mixFlushChannel(session, 0, plat::WMIX_ALL);
    play(0, a, plat::WMIX_QUEUEWAVE);
    play(0, b, plat::WMIX_QUEUEWAVE);
    // The count leaves out the playing wave: a went straight into the empty channel before any
    // output ran, and b alone waits.
    EXPECT_EQ(plat::mixChannelState(session, 0).queued, 1);
    runTo(300);
    EXPECT_EQ(sampleAt(0), captured(10));
    EXPECT_EQ(sampleAt(99), captured(10));
    EXPECT_EQ(sampleAt(101), captured(30));
    EXPECT_EQ(sampleAt(199), captured(30));
    EXPECT_EQ(sampleAt(201), 0);
}

TEST_F(MixerTest, ClearQueueDropsTheWaitingWavesToo) {
    plat::MixWave* a = wave(10, 100);
    plat::MixWave* b = wave(30, 100);
    plat::MixWave* c = wave(50, 100);
    play(0, a, GameFlags);
    play(0, b, plat::WMIX_QUEUEWAVE);
    runTo(20);
    // c lasts from 20 to 120 ms. Had b stayed in the queue, it would follow until 220 and be heard
    // at 150.
    play(0, c, GameFlags);
    runTo(300);
    EXPECT_EQ(sampleAt(60), captured(50));
    EXPECT_EQ(sampleAt(150), 0);
}

TEST_F(MixerTest, LoopsRepeatTheWave) {
    // Two loops mean three passes, 0 to 300 ms: 250 falls in the third and 310 after it.
    play(0, wave(20, 100), GameFlags, 2);
    runTo(400);
    EXPECT_EQ(sampleAt(50), captured(20));
    EXPECT_EQ(sampleAt(250), captured(20));
    EXPECT_EQ(sampleAt(310), 0);
}

// An inactive application is silent; its sounds run on unheard.
TEST_F(MixerTest, InactiveSessionIsSilent) {
    plat::mixActivate(session, false);
    // The 200 ms are counted from here although nothing is heard. Had the wave waited for the
    // activation at 100, it would last until 300 and still sound at 250.
    play(0, wave(20, 200), GameFlags);
    runTo(100);
    plat::mixActivate(session, true);
    runTo(300);
    EXPECT_EQ(sampleAt(50), 0);
    EXPECT_EQ(sampleAt(150), captured(20));
    EXPECT_EQ(sampleAt(250), 0);
}

TEST_F(MixerTest, FreeingAPlayingWaveStopsIt) {
    plat::MixWave* a = wave(20, 300);
    plat::MixWave* b = wave(40, 100);
    play(0, a, GameFlags);
    play(0, b, plat::WMIX_QUEUEWAVE);
    runTo(50);
    // Freeing a hands the channel to b, which sounds from 50 to 150 ms; silence at 200 shows that
    // a, due until 300, does not come back.
    EXPECT_EQ(plat::mixFreeWave(session, a), plat::MixOk);
    EXPECT_EQ(plat::mixFreeWave(session, a), plat::MixErrBadWave);
    runTo(300);
    EXPECT_EQ(sampleAt(60), captured(40));
    EXPECT_EQ(sampleAt(200), 0);
}

TEST_F(MixerTest, WavesAreConvertedToTheSession) {
    // 16-bit stereo at 22050 Hz: the mean of both sides, at the session's rate.
    std::vector<uint8_t> pcm;
    // 2205 frames at 22050 Hz last 100 ms. Without the rate conversion they would stretch to 200
    // ms at 11025 Hz and still sound at 101.
    for (int i = 0; i < 2205; ++i) {
        put16(pcm, 6000);
        put16(pcm, 2000);
    }
    std::vector<uint8_t> file = waveFile(22050, 2, 16, pcm);
    plat::MixWave* w = plat::mixOpenWave(session, file.data(), file.size());
    ASSERT_NE(w, nullptr);
    play(0, w, GameFlags);
    runTo(200);
    EXPECT_EQ(sampleAt(50), heard(4000));
    EXPECT_EQ(sampleAt(99), heard(4000));
    EXPECT_EQ(sampleAt(101), 0);
}

TEST_F(MixerTest, RefusedWavesGiveNoHandle) {
    std::vector<uint8_t> floatWave = waveFile(11025, 1, 32, std::vector<uint8_t>(400, 0), 3);
    EXPECT_EQ(plat::mixOpenWave(session, floatWave.data(), floatWave.size()), nullptr);
    std::vector<uint8_t> good = levelWave(10, 50);
    // One byte is missing at the end: a cut file is refused whole, not played short.
    EXPECT_EQ(plat::mixOpenWave(session, good.data(), good.size() - 1), nullptr);
    EXPECT_EQ(plat::mixOpenWave(session, nullptr, 0), nullptr);
    EXPECT_EQ(plat::mixOpenWave(nullptr, good.data(), good.size()), nullptr);
}

TEST_F(MixerTest, SixChannelsAtFullLevelAreSqueezedBelowFullScale) {
    for (int c = 0; c < plat::MixChannelCount; ++c) play(c, wave(127, 100), GameFlags);
    runTo(100);
    // Hard clipping would give exactly 32767, so the strict comparison asks for a limit that stays
    // below it.
    EXPECT_LT(sampleAt(50), 32767);
    EXPECT_GT(sampleAt(50), 30000) << "still the loudest there is";
}

// The player's effects volume scales the effects from the mix's own level
// down to silence; out of range is taken to the nearest end, so no setting
// is louder than 100.
TEST_F(MixerTest, TheEffectsVolumeScalesDownFromTheMixLevel) {
    const struct {
        int percent;
        int want;
    } cases[] = {{100, captured(40)}, {50, captured(40) / 2}, {0, 0}, {250, captured(40)}, {-5, 0}};
    // Each case has a slot of 200 ms: the wave fills the first half and is read in its middle, and
    // the silent half keeps it apart from the next case.
    uint32_t at = 0;
    for (const auto& c : cases) {
        runTo(at);
        plat::setAudioVolumes(100, c.percent);
        play(0, wave(40, 100), GameFlags);
        runTo(at + 100);
        EXPECT_NEAR(sampleAt(at + 50), c.want, 2) << c.percent << "%";
        at += 200;
    }
}

TEST_F(MixerTest, PumpDoesNothing) { EXPECT_EQ(plat::mixPump(), plat::MixOk); }

// Two steady tones of an 11025 Hz wave played at 44100 Hz: the images that
// upsampling leaves around 11025 Hz and its multiples stay at least 40 dB
// below the tones, and the wave still sounds from the first output frame to
// the frame its last sample is due.
TEST_F(MixerTest, UpsamplingLeavesNoAudibleImages) {
    constexpr int SourceRate = 11025, DeviceRate = 44100, Length = SourceRate / 2;
    std::vector<uint8_t> pcm;
    for (int i = 0; i < Length; ++i) {
        double t = double(i) / SourceRate;
        double v = 0.35 * std::sin(2 * M_PI * 1000 * t) + 0.35 * std::sin(2 * M_PI * 4000 * t);
        // The casts turn a negative sample into its 16-bit two's complement pattern before
        // widening, so no sign bits appear above bit 15.
        put16(pcm, uint32_t(uint16_t(int16_t(std::lround(v * 32767)))));
    }
    std::vector<uint8_t> file = waveFile(SourceRate, 1, 16, pcm);
    plat::MixWave* w = plat::mixOpenWave(session, file.data(), file.size());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(play(0, w, GameFlags), plat::MixOk);
    // The rates differ by exactly 4, so 5512 samples give 22048 frames; the 64 extra frames in out
    // show whether the sound stops.
    const int frames = Length * (DeviceRate / SourceRate);
    std::vector<int16_t> out(size_t(frames) + 64);
    plat::renderAudio(out.data(), int(out.size()), DeviceRate, 1);

    // 8820 frames in the steady middle: every tone and image falls on a 5 Hz bin.
    constexpr int N = 8820;
    const int16_t* x = out.data() + DeviceRate / 10;
    double total = 0;
    for (int i = 0; i < N; ++i) total += double(x[i]) * x[i];
    double above = 0;  // from 5.8 kHz to the device's Nyquist frequency, by Goertzel
    // k starts at 5800 * 8820 / 44100 = 1160, above the 4 kHz tone in bin 800 and below the lowest
    // image, 11025 - 4000 = 7025 Hz, in bin 1405. Whole bins keep the tones from leaking into the
    // sum.
    for (int k = 5800 * N / DeviceRate; k <= N / 2; ++k) {
        double c = 2 * std::cos(2 * M_PI * k / N), s1 = 0, s2 = 0;
        for (int i = 0; i < N; ++i) {
            double s0 = x[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        // Dividing by N puts the power on the same scale as total, by Parseval's theorem. Bin N /
        // 2 is counted once because it has no mirror bin.
        above += (k == N / 2 ? 1.0 : 2.0) * power / N;  // both halves of the spectrum
    }
    ASSERT_GT(total, 0);
    EXPECT_LT(10 * std::log10(above / total), -40.0);

    // Frame 0 is passed over because both sines start at zero.
    EXPECT_NE(out[1], 0) << "sounds from the start";
    // The last sample, index 5511, is due at frame 5511 * 4 = 22044, which is frames - 4.
    EXPECT_NE(out[size_t(frames) - 4], 0);
    for (int i = frames; i < int(out.size()); ++i) ASSERT_EQ(out[size_t(i)], 0) << "over on time, frame " << i;
}

// Streamed to a file, the output is what is heard, the header gives the
// final sizes, and nothing stays in memory.
TEST(AudioCapture, StreamsToAWavFileAndKeepsNothing) {
    std::string path = ::testing::TempDir() + "/audio_capture_stream.wav";
    {
        freshOutput();
        // The file is chosen before the audio is opened, so it holds the output from time 0 and
        // the offsets below count from there.
        ASSERT_TRUE(plat::headlessCaptureAudio(plat::AudioKeepFile, path.c_str()));
        plat::openAudio();
        plat::MixConfig config{10, plat::WMIX_CONFIG_CHANNELS | plat::WMIX_CONFIG_SAMPLINGRATE, 1, 11};
        plat::MixSession* session = plat::mixConfigureInit(&config);
        ASSERT_NE(session, nullptr);
        plat::mixOpenChannel(session, 6, plat::WMIX_OPENCOUNT);
        plat::mixActivate(session, true);
        std::vector<uint8_t> file = levelWave(40, 100);
        plat::MixPlayParams p{24,      session,   0, plat::mixOpenWave(session, file.data(), file.size()),
                              nullptr, GameFlags, 0};
        runTo(1000);
        ASSERT_EQ(plat::mixPlay(&p), plat::MixOk);
        runTo(3000);
        plat::mixCloseSession(session);
        plat::closeAudio();
        ASSERT_TRUE(plat::headlessFinishAudioFile());
        EXPECT_EQ(capturedSamples().size(), 0u);

        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 44u);
        // char may be signed, so each byte goes through uint8_t before widening; otherwise 0x80
        // and above would set the higher bits too.
        auto le32 = [&](size_t at) {
            return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                   uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
        };
        size_t frames = frameAt(3000);
        EXPECT_EQ(bytes.size(), 44 + frames * 2);
        // RIFF sizes count what follows them: the one at byte 4 leaves out the first 8 bytes, the
        // one at 40 the whole header.
        EXPECT_EQ(le32(4), bytes.size() - 8);
        EXPECT_EQ(le32(40), bytes.size() - 44);
        auto sample = [&](uint32_t ms) {
            return int16_t(uint16_t(uint8_t(bytes[44 + frameAt(ms) * 2]) | uint8_t(bytes[45 + frameAt(ms) * 2]) << 8));
        };
        EXPECT_EQ(sample(900), 0);
        EXPECT_EQ(sample(1050), captured(40));
        EXPECT_EQ(sample(1500), 0);
    }
    plat::headlessCaptureAudio(plat::AudioKeepNone);
    freshOutput();
}

}  // namespace
