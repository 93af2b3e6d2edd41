// What the game really plays, captured by pelikor-run --wav in virtual time:
// the intro's two announcements start when the trace says, and the title
// screen has its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/run_game.h"
#include "support/systems.h"

using testing_support::freshDirectory;
using testing_support::readFile;
using testing_support::runGame;

namespace {

// Runs the game on a script, then checks the sound file it wrote against the trace of the same
// run. The trace gives the tick of an event, and loudness is measured in windows placed around
// that tick, since both count milliseconds from the start of the run. Each test asserts a positive
// rate before it measures: a refused file gives an empty Capture, whose loudness of 0 would pass
// for silence.
struct Capture {
    int rate = 0;
    std::vector<int16_t> samples;
    // Root mean square of [fromMs, toMs), 0..1.
    double rms(double fromMs, double toMs) const {
        // In mono a time maps straight to an index: at 44100 a second, 250 ms is sample 11025.
        // Only the end is cut to the length, so a window past the last sample has b <= a and gives
        // 0.0, not a division by zero.
        size_t a = size_t(fromMs * rate / 1000), b = std::min(samples.size(), size_t(toMs * rate / 1000));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
        return b > a ? std::sqrt(sum / double(b - a)) / 32768.0 : 0.0;
    }
};

Capture readMonoWav(const std::string& bytes) {
    Capture c;
    // Fields are read at fixed places in a 44-byte header, so a shorter file is refused before any
    // of them is touched. A refusal leaves the rate at 0.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return c;
    uint16_t channels;
    uint32_t rate;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    if (channels != 1) return c;
    c.rate = int(rate);
    c.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(c.samples.data(), bytes.data() + 44, c.samples.size() * 2);
    return c;
}

// Finds the first line containing the text; stoul takes the leading digits and stops at the space.
// A missing event gives 0, the same as one at tick 0.
uint32_t tracedAt(const std::string& trace, const std::string& what) {
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line))
        if (line.find(what) != std::string::npos) return uint32_t(std::stoul(line));
    return 0;
}

TEST(Audio, TheIntroAnnouncesTheStageAtTheTracedTimes) {
    std::string dir = freshDirectory("announce");
    // Music off, so only the announcements sound.
    std::ofstream(dir + "/quiet.ini") << "192 149 640 442 3 0 1 1\n";
    // The intro starts at 2600 and would last 3000 ms, so stopping at 5500 keeps play and its
    // sounds out of the capture.
    auto r = runGame(dir, "2500 tap RETURN\n2600 command 100\n",
                     {"--ini", "quiet.ini", "--until", "5500", "--wav", "run.wav"});
    ASSERT_EQ(r.status, 0) << r.errors;
    uint32_t intro = tracedAt(r.trace, "mode ModeStageIntro");
    uint32_t stage = tracedAt(r.trace, "sound STAGE flush=1");
    uint32_t one = tracedAt(r.trace, "sound ONE flush=0");
    ASSERT_EQ(intro, 2600u) << r.trace;
    // Frames fall at n * 1000 / 60, cut to whole ms. Frame 228 is at 3800, exactly 1200 ms in and
    // so not yet more; frame 229 gives 3816. Likewise 4300 is exactly 1700 ms in, and the next
    // frame gives 4316.
    EXPECT_EQ(stage, 3816u) << "the first frame more than 1200 ms into the intro";
    EXPECT_EQ(one, 4316u) << "the first frame more than 1700 ms into the intro";
    Capture wav = readMonoWav(readFile(dir + "/run.wav"));
    ASSERT_GT(wav.rate, 0);
    EXPECT_LT(wav.rms(0, stage - 5), 1e-4) << "silent until the first announcement";
    EXPECT_GT(wav.rms(stage, stage + 250), 0.02) << "STAGE";
    EXPECT_GT(wav.rms(one, one + 250), 0.02) << "ONE";
    EXPECT_LT(wav.rms(one + 400, 5400), 1e-4) << "silent after the second";
}

TEST(Audio, TheTitleScreenPlaysItsMusic) {
    PELIKOR_SKIP_ON_WINDOWS("the music is the system synthesizer's, outside the mix");
    std::string dir = freshDirectory("title");
    auto r = runGame(dir, "3000 tap RETURN\n", {"--until", "9500", "--wav", "run.wav"});
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_NE(r.trace.find("3000 music \"play bgm from 5000 to 157000 notify\""), std::string::npos) << r.trace;
    std::string bytes = readFile(dir + "/run.wav");
    Capture wav = readMonoWav(bytes);
    ASSERT_GT(wav.rate, 0);
    // Written as it was rendered, its sizes put in at the end.
    uint32_t riffBytes, dataBytes;
    std::memcpy(&riffBytes, bytes.data() + 4, 4);
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    EXPECT_EQ(riffBytes, bytes.size() - 8);
    EXPECT_EQ(dataBytes, bytes.size() - 44);
    EXPECT_NEAR(double(wav.samples.size()) / wav.rate, 9.5, 0.1);
    // At least -27 dBFS: the title's music is all there is to hear.
    EXPECT_GT(wav.rms(3500, 9500), 0.0447);
    EXPECT_LT(wav.rms(0, 2000), 1e-4) << "the logo is silent";
}

// Two minutes of the first stage at its loudest: fire held, the ship
// weaving, a bomb every 1.5 s, explosions over the stage music. The mix of
// effects and music stays below full scale.
TEST(Audio, ALoudStretchOfPlayStaysBelowFullScale) {
    std::string script = "4000 tap RETURN\n5000 tap RETURN\n6000 tap RETURN\n6100 down SPACE\n";
    const char* bombs[] = {"Z", "X", "C"};
    int bomb = 0;
    // Each pass is 3000 ms: LEFT for the first half, RIGHT for the second, with bombs at 700 and
    // 2200, so they stay 1500 ms apart across passes. The lines are not in time order, as the taps
    // are written after the releases.
    for (int t = 6100; t < 120000; t += 3000) {
        script += std::to_string(t) + " down LEFT\n" + std::to_string(t + 1500) + " up LEFT\n";
        script += std::to_string(t + 1500) + " down RIGHT\n" + std::to_string(t + 3000) + " up RIGHT\n";
        script += std::to_string(t + 700) + " tap " + bombs[bomb++ % 3] + "\n";
        script += std::to_string(t + 2200) + " tap " + bombs[bomb++ % 3] + "\n";
    }
    std::string dir = freshDirectory("loud");
    auto r = runGame(dir, script, {"--until", "120000", "--wav", "run.wav"});
    ASSERT_EQ(r.status, 0) << r.errors;
    size_t explosions = 0;
    for (size_t at = 0; (at = r.trace.find("sound EEXPLODE", at)) != std::string::npos; ++at) ++explosions;
    ASSERT_GE(explosions, 30u) << "a loud stretch";
    ASSERT_NE(r.trace.find("sound POWERBOM"), std::string::npos);
    Capture wav = readMonoWav(readFile(dir + "/run.wav"));
    ASSERT_GT(wav.rate, 0);
    int peak = 0;
    size_t atFullScale = 0;
    for (int16_t v : wav.samples) {
        // Widened to int first, since 32768, the size of the lowest sample, does not fit in 16
        // bits.
        peak = std::max(peak, std::abs(int(v)));
        atFullScale += v >= 32767 || v <= -32767;
    }
    EXPECT_EQ(atFullScale, 0u) << "peak " << peak;
    EXPECT_GT(wav.rms(7000, 120000), 0.02) << "and still heard";
}

// The music is synthesized only for a run that keeps its sound; every other
// run advances it unheard. A boss fight (boss music, its end and the stage
// music after it) traces the same with and without a WAV file, byte for
// byte, and the kept run does hold the music.
TEST(Audio, KeepingTheSoundLeavesTheTraceAsItIs) {
    const std::string fight =
        "3000 stage 0 0\n4000 tap RETURN\n5000 tap RETURN\n6000 tap RETURN\n6100 down SPACE\n7000 boss\n"
        "9000 down LEFT\n12000 up LEFT\n20000 down RIGHT\n25000 up RIGHT\n";
    const std::vector<std::string> options = {"--until", "80000", "--invulnerable"};
    auto unheard = runGame(freshDirectory("fight-unheard"), fight, options);
    std::string dir = freshDirectory("fight-kept");
    std::vector<std::string> keeping = options;
    keeping.insert(keeping.end(), {"--wav", "run.wav"});
    auto kept = runGame(dir, fight, keeping);
    ASSERT_EQ(unheard.status, 0) << unheard.errors;
    ASSERT_EQ(kept.status, 0) << kept.errors;
    ASSERT_NE(kept.trace.find("stage-clear 1"), std::string::npos) << "the fight goes to its end";
    ASSERT_NE(kept.trace.find("music \"play bgm"), std::string::npos);
    EXPECT_TRUE(kept.trace == unheard.trace) << "the traces differ";
    Capture wav = readMonoWav(readFile(dir + "/run.wav"));
    ASSERT_GT(wav.rate, 0);
#ifndef _WIN32  // there the music is the system synthesizer's, outside the mix
    // The title's second, before any effect sounds: music alone.
    EXPECT_GT(wav.rms(4100, 4900), 0.01) << "the kept run synthesized the music";
#endif
}

}  // namespace
