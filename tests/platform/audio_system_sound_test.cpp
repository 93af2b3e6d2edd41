// The one-voice system sound: asynchronous or blocking, a new sound cuts
// the one playing; on the headless backend a blocking sound takes its
// length off the virtual clock and is in the capture.
#include "audio_support.h"

using namespace audio_test;

namespace {

// freshOutput() runs before each test, so ticks are counted from StartTick and sampleAt()
// positions from the start of that test's own capture.
struct SystemSoundTest : ::testing::Test {
    void SetUp() override { freshOutput(); }
};

TEST_F(SystemSoundTest, AsynchronousReturnsAtOnce) {
    std::vector<uint8_t> w = levelWave(30, 200);
    ASSERT_TRUE(plat::playSystemSound(w.data(), w.size(), plat::SND_MEMORY | plat::SND_ASYNC));
    EXPECT_EQ(plat::getTickCount(), StartTick);
    EXPECT_TRUE(plat::systemSoundPlaying());
    runTo(300);
    EXPECT_FALSE(plat::systemSoundPlaying());
    // Positions are in milliseconds. The 200 ms sound must be at its level just inside both ends
    // and silent at 201.
    EXPECT_EQ(sampleAt(10), captured(30));
    EXPECT_EQ(sampleAt(199), captured(30));
    EXPECT_EQ(sampleAt(201), 0);
}

// STAGE (299 ms) blocks, so the stage number that follows does not overlap it.
TEST_F(SystemSoundTest, BlockingTakesTheSoundsLength) {
    std::vector<uint8_t> stage = levelWave(20, 299);
    std::vector<uint8_t> one = levelWave(40, 306);
    runTo(100);
    ASSERT_TRUE(plat::playSystemSound(stage.data(), stage.size(), plat::SND_MEMORY));
    uint32_t frames = 11025 * 299 / 1000;
    // The blocking time is rounded up to a whole millisecond: 11025 * 299 / 1000 is 3296 frames,
    // and (3296000 + 11024) / 11025 gives 299, so the clock stands at StartTick + 399. Rounding
    // down would give 298 and let the next sound begin over the last frames.
    EXPECT_EQ(plat::getTickCount(), StartTick + 100 + (frames * 1000 + 11024) / 11025);
    EXPECT_FALSE(plat::systemSoundPlaying());
    uint32_t after = plat::getTickCount() - StartTick;
    ASSERT_TRUE(plat::playSystemSound(one.data(), one.size(), plat::SND_MEMORY | plat::SND_ASYNC));
    runTo(after + 400);
    EXPECT_EQ(sampleAt(99), 0);
    EXPECT_EQ(sampleAt(101), captured(20));
    EXPECT_EQ(sampleAt(398), captured(20));
    EXPECT_EQ(sampleAt(after + 1), captured(40));
    EXPECT_EQ(sampleAt(after + 300), captured(40));
}

TEST_F(SystemSoundTest, ANewSoundCutsTheOnePlaying) {
    std::vector<uint8_t> a = levelWave(30, 300);
    std::vector<uint8_t> b = levelWave(10, 100);
    plat::playSystemSound(a.data(), a.size(), plat::SND_MEMORY | plat::SND_ASYNC);
    runTo(50);
    plat::playSystemSound(b.data(), b.size(), plat::SND_MEMORY | plat::SND_ASYNC);
    runTo(400);
    EXPECT_EQ(sampleAt(25), captured(30));
    // Level 10 alone shows the two sounds are not mixed. The second ends at 150 while the first
    // would have run to 300, so silence at 200 shows the first does not resume.
    EXPECT_EQ(sampleAt(75), captured(10));
    EXPECT_EQ(sampleAt(200), 0);
}

TEST_F(SystemSoundTest, NullStopsAndBadWavesAreRefused) {
    std::vector<uint8_t> a = levelWave(30, 300);
    plat::playSystemSound(a.data(), a.size(), plat::SND_MEMORY | plat::SND_ASYNC);
    runTo(50);
    EXPECT_TRUE(plat::playSystemSound(nullptr, 0, plat::SND_MEMORY | plat::SND_ASYNC));
    runTo(100);
    EXPECT_EQ(sampleAt(75), 0);

    std::vector<uint8_t> bad = a;
    // Offset 20 is the low byte of the format tag, after 12 bytes of RIFF header and 8 of chunk
    // header.
    bad[20] = 3;  // float samples
    EXPECT_FALSE(plat::playSystemSound(bad.data(), bad.size(), plat::SND_MEMORY));
    EXPECT_FALSE(plat::playSystemSound(a.data(), 30, plat::SND_MEMORY));
    // Both refused calls were blocking ones, so the clock still at 100 shows that a refusal takes
    // no time.
    EXPECT_EQ(plat::getTickCount(), StartTick + 100);
}

}  // namespace
