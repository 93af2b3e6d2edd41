// Music through the command strings: parsing and results, the sequencer's
// timing in the capture, the notifications, the channel state after a play
// from inside the song, silencing, and silence without file or soundfont.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "audio_support.h"
#include "platform/audio/sequencer.h"
#include "support/systems.h"

using namespace audio_test;

namespace {

// Notifications go to this window; the queue hands the pointer back as it is.
int windowMarker;
plat::Window* const window = reinterpret_cast<plat::Window*>(&windowMarker);

struct Notice {
    uintptr_t code;
    intptr_t device;
};

std::vector<Notice> takeNotices() {
    std::vector<Notice> out;
    plat::Msg m;
    for (int i = 0; i < 1000 && plat::peekMessage(m); ++i)
        if (m.window == window && m.message == plat::MsgMusicNotify) out.push_back(Notice{m.wParam, m.lParam});
    return out;
}

std::string fixture(const char* name) { return std::string(PELIKOR_SOURCE_DIR) + "/tests/fixtures/audio/" + name; }

uint32_t send(const std::string& command) { return plat::sendMusicCommand(command.c_str(), window); }

struct MusicTest : ::testing::Test {
    void SetUp() override { freshOutput(); }
    void TearDown() override { send("close all"); }
    void load(const char* name = "format1.mid") {
        ASSERT_EQ(send("open " + fixture(name) + " alias bgm"), plat::MusicOk);
        ASSERT_EQ(send("set bgm time format ms"), plat::MusicOk);
    }
};

TEST_F(MusicTest, CommandResults) {
    std::string f1 = fixture("format1.mid");
    struct Case {
        std::string command;
        uint32_t result;
    } cases[] = {
        {"play bgm from 0 to 100", plat::MusicErrUnknownDevice},
        {"close bgm", plat::MusicErrUnknownDevice},
        {"open no-such-file.mid alias bgm", plat::MusicErrFileNotFound},
        {"open " + f1 + " alias bgm", plat::MusicOk},
        {"open " + f1 + " alias bgm", plat::MusicErrDuplicateAlias},
        {"open " + f1 + " alias other", plat::MusicErrDeviceOpen},
        {"set bgm time format ms", plat::MusicOk},
        {"SET BGM TIME FORMAT MILLISECONDS", plat::MusicOk},
        {"set bgm time format smpte 30", plat::MusicErrBadTimeFormat},
        {"set bgm time format", plat::MusicErrMissingParameter},
        {"set bgm door open", plat::MusicErrUnrecognizedCommand},
        {"set other time format ms", plat::MusicErrUnknownDevice},
        {"play bgm from 5000 to 157000 notify", plat::MusicErrOutOfRange},
        {"play bgm from 3000 to 2000", plat::MusicErrOutOfRange},
        {"play bgm from 7000", plat::MusicErrOutOfRange},
        {"play bgm from", plat::MusicErrMissingParameter},
        {"play bgm from soon", plat::MusicErrOutOfRange},
        {"play bgm from 0 to 6500 wait", plat::MusicErrUnrecognizedCommand},
        {"play bgm from 0 to 6500", plat::MusicOk},
        {"Play Bgm From 100 To 200 Notify", plat::MusicOk},
        {"stop bgm", plat::MusicErrUnrecognizedCommand},
        {"pause bgm", plat::MusicOk},
        {"resume bgm", plat::MusicOk},
        {"pause bgm wait", plat::MusicErrUnrecognizedCommand},
        {"resume", plat::MusicErrMissingParameter},
        {"status bgm mode", plat::MusicErrUnrecognizedCommand},
        {"", plat::MusicErrUnrecognizedCommand},
        {"open \"unterminated", plat::MusicErrUnrecognizedCommand},
        {"close bgm", plat::MusicOk},
        {"close bgm", plat::MusicErrUnknownDevice},
        {"close all", plat::MusicOk},
        {"open \"" + f1 + "\" type sequencer alias bgm", plat::MusicOk},
        {"close bgm", plat::MusicOk},
    };
    for (const Case& c : cases) EXPECT_EQ(send(c.command), c.result) << c.command;
    EXPECT_EQ(plat::sendMusicCommand(nullptr, nullptr), plat::MusicErrUnrecognizedCommand);
}

TEST_F(MusicTest, DamagedFileIsRefused) {
    std::ifstream in(fixture("format1.mid"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string path = ::testing::TempDir() + "/audio_music_damaged.mid";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size() - 5));
    }
    EXPECT_EQ(send("open " + path + " alias bgm"), plat::MusicErrInvalidFile);
    EXPECT_EQ(send("play bgm from 0 to 100 notify"), plat::MusicErrUnknownDevice);
    runTo(300);
    EXPECT_TRUE(takeNotices().empty());
    EXPECT_EQ(rms(0, 300), 0.0);
}

// The end of the range is reported once, on time, with the device's id.
TEST_F(MusicTest, EndOfRangeIsSuccessful) {
    load();
    ASSERT_EQ(send("play bgm from 6000 to 6500 notify"), plat::MusicOk);
    runTo(499);
    EXPECT_TRUE(takeNotices().empty());
    runTo(501);
    std::vector<Notice> n = takeNotices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].code, plat::NotifySuccessful);
    EXPECT_GT(n[0].device, 0);
    runTo(2000);
    EXPECT_TRUE(takeNotices().empty());
}

TEST_F(MusicTest, NoNotifyNoMessage) {
    load();
    send("play bgm from 6000 to 6500");
    runTo(1000);
    EXPECT_TRUE(takeNotices().empty());
}

TEST_F(MusicTest, LaterCommandsCutThePlayShort) {
    load();
    send("play bgm from 0 to 6500 notify");
    runTo(100);
    // A new play interrupts the old one: aborted.
    send("play bgm from 0 to 6500 notify");
    std::vector<Notice> n = takeNotices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].code, plat::NotifyAborted);
    // A command with notify that lets the play go on: superseded, and its own success.
    send("set bgm time format ms notify");
    n = takeNotices();
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].code, plat::NotifySuperseded);
    EXPECT_EQ(n[1].code, plat::NotifySuccessful);
    // Nothing is pending now; the music plays on to its end without a word.
    runTo(7000);
    EXPECT_TRUE(takeNotices().empty());

    send("play bgm from 0 to 6500 notify");
    runTo(7100);
    send("close bgm");
    n = takeNotices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].code, plat::NotifyAborted);
}

// What the game's loop does: re-play the range on each success.
TEST_F(MusicTest, ReplayOnSuccessLoops) {
    load();
    send("play bgm from 6000 to 6500 notify");
    int loops = 0;
    for (uint32_t t = 0; t <= 3000; t += 16) {
        runTo(t);
        for (const Notice& n : takeNotices()) {
            ASSERT_EQ(n.code, plat::NotifySuccessful);
            ++loops;
            send("play bgm from 6000 to 6500 notify");
        }
    }
    EXPECT_GE(loops, 5);
    EXPECT_LE(loops, 6);
}

// A play from inside the song first sets every channel as the song has it there.
TEST_F(MusicTest, PlayFromInsideSendsTheStateBeforeIt) {
    load();
    struct Case {
        uint32_t from;
        int program, volume, bend;
    } cases[] = {
        {3500, 40, 80, 8192 + 1000},
        {1000, 19, 100, 8192},
        {6000, 40, 80, 8192 + 1000},
        {3500, 40, 80, 8192 + 1000},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(send("play bgm from " + std::to_string(c.from) + " to 6500"), plat::MusicOk);
        plat::MusicChannelView v{};
        ASSERT_TRUE(plat::musicChannelView(0, v));
        EXPECT_EQ(v.program, c.program) << c.from;
        EXPECT_EQ(v.volume, c.volume) << c.from;
        EXPECT_EQ(v.pitchBend, c.bend) << c.from;
    }
}

TEST_F(MusicTest, MusicIsHeard) {
    PELIKOR_SKIP_ON_WINDOWS("the music is the system synthesizer's, outside the mix");
    load();
    send("play bgm from 0 to 2000");
    runTo(2000);
    EXPECT_GT(rms(100, 1900), 0.01);
    std::vector<int16_t> s = capturedSamples();
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LT(peak, 32767);
}

// The organ chord holds until 4000 ms; a new play from where nothing sounds
// releases it, and so does a close.
TEST_F(MusicTest, NewPlayAndCloseSilenceTheNotes) {
    PELIKOR_SKIP_ON_WINDOWS("the music is the system synthesizer's, outside the mix");
    load();
    send("play bgm from 0 to 6500");
    runTo(3000);
    double held = rms(2000, 3000);
    EXPECT_GT(held, 0.01);
    send("play bgm from 4500 to 6500");
    runTo(6000);
    EXPECT_LT(rms(5000, 6000), held / 50);

    send("play bgm from 0 to 6500");
    runTo(9000);
    EXPECT_GT(rms(8000, 9000), 0.01);
    send("close bgm");
    runTo(12000);
    EXPECT_LT(rms(11000, 12000), held / 50);
}

TEST_F(MusicTest, PlayWithoutFromGoesOnWhereItStopped) {
    load();
    send("play bgm from 0 to 1000 notify");
    runTo(1100);
    ASSERT_EQ(takeNotices().size(), 1u);
    // From 1000 to the end (6500): 5500 ms more.
    send("play bgm notify");
    runTo(1100 + 5490);
    EXPECT_TRUE(takeNotices().empty());
    runTo(1100 + 5520);
    EXPECT_EQ(takeNotices().size(), 1u);
}

// A paused play is silent and keeps its place, its range and its one
// notification: resumed, it ends as late as the pause was long.
TEST_F(MusicTest, PauseKeepsThePlaceAndResumeGoesOn) {
    load();
    ASSERT_EQ(send("play bgm from 5000 to 6500 notify"), plat::MusicOk);
    runTo(500);
    ASSERT_EQ(send("pause bgm"), plat::MusicOk);
    runTo(3000);
    EXPECT_TRUE(takeNotices().empty()) << "no end while paused";
    ASSERT_EQ(send("resume bgm"), plat::MusicOk);
    runTo(3000 + 990);
    EXPECT_TRUE(takeNotices().empty());
    runTo(3000 + 1020);
    std::vector<Notice> n = takeNotices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].code, plat::NotifySuccessful);
    EXPECT_EQ(send("resume bgm"), plat::MusicOk) << "nothing to resume: nothing happens";
    EXPECT_EQ(send("pause nothing"), plat::MusicErrUnknownDevice);
    EXPECT_EQ(send("pause bgm wait"), plat::MusicErrUnrecognizedCommand);
}

#ifndef _WIN32  // symbolic links to devices and named pipes are POSIX's
// Only a regular file of a sane size is read as music: a device, a pipe,
// a folder or an oversized file is refused at once (the game stays silent),
// and the next open is not hindered.
TEST_F(MusicTest, RefusesWhatIsNotASmallRegularFile) {
    std::string dir = ::testing::TempDir() + "/music-files";
    std::string cleanup = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system((cleanup + " && mkdir -p '" + dir + "/folder.mid'").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.mid").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/fifo.mid").c_str(), 0600), 0);
    // A good song with 5 MB of padding after its tracks.
    {
        std::ifstream in(fixture("format1.mid"), std::ios::binary);
        std::ofstream out(dir + "/big.mid", std::ios::binary);
        out << in.rdbuf();
        out << std::string(5 << 20, '\0');
    }
    for (const char* name : {"zero.mid", "fifo.mid", "folder.mid", "big.mid"}) {
        uint32_t result = send("open " + dir + "/" + name + " alias bgm");
        EXPECT_TRUE(result == plat::MusicErrInvalidFile || result == plat::MusicErrFileNotFound)
            << name << " " << result;
        EXPECT_EQ(send("close bgm"), plat::MusicErrUnknownDevice) << name;
    }
    load();
    std::system(cleanup.c_str());
}
#endif

// Without a usable soundfont the music is silent, but it keeps its time and
// reports its end, so the game's looping is the same. One line on standard
// error names the file and how to choose another; nothing of the library's.
TEST(MusicWithoutSoundfont, SilentButOnTimeWithOneLineSayingWhy) {
    PELIKOR_SKIP_ON_WINDOWS("no soundfont there: MidiOut.WithoutADeviceTheMusicIsSilentAndOnTime");
    std::string dir = ::testing::TempDir();
    std::string junk = dir + "/junk.sf2", damaged = dir + "/damaged.sf2";
    std::ofstream(junk, std::ios::binary) << std::string(5000, '\x5a');
    std::ofstream(damaged, std::ios::binary) << std::string("RIFF\x40\0\0\0sfbkLIST", 16) << std::string(56, '\x01');
    for (const std::string& soundfont : {std::string("/nonexistent/none.sf2"), junk, damaged}) {
        freshOutput(soundfont.c_str());
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(send("open " + fixture("format1.mid") + " alias bgm"), plat::MusicOk);
        send("play bgm from 0 to 1000 notify");
        runTo(1200);
        std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(errors.rfind("pelikor: ", 0), 0u) << errors;
        EXPECT_NE(errors.find(soundfont), std::string::npos) << errors;
        EXPECT_NE(errors.find("PELIKOR_SOUNDFONT"), std::string::npos) << errors;
        std::vector<Notice> n = takeNotices();
        ASSERT_EQ(n.size(), 1u) << soundfont;
        EXPECT_EQ(n[0].code, plat::NotifySuccessful);
        EXPECT_EQ(rms(0, 1200), 0.0);
        plat::MusicChannelView v;
        EXPECT_FALSE(plat::musicChannelView(0, v));
        send("close all");
    }
    freshOutput();
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(send("open " + fixture("format1.mid") + " alias bgm"), plat::MusicOk);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a good soundfont says nothing";
    send("close all");
}

TEST_F(MusicTest, CaptureIsAWavFile) {
    PELIKOR_SKIP_ON_WINDOWS("the music is the system synthesizer's, outside the mix");
    load();
    send("play bgm from 0 to 2000");
    runTo(2000);
    std::string path = ::testing::TempDir() + "/audio_music_capture.wav";
    ASSERT_TRUE(plat::headlessWriteWav(path.c_str()));
    std::string command = "sox " + path + " -n stat 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char line[256];
    while (std::fgets(line, sizeof line, p)) out += line;
    ASSERT_EQ(pclose(p), 0) << out;
    double length = 0, rmsAmplitude = 0, maximum = 0;
    for (size_t at = 0; at < out.size();) {
        size_t endOfLine = out.find('\n', at);
        std::string l = out.substr(at, endOfLine - at);
        std::sscanf(l.c_str(), "Length (seconds): %lf", &length);
        std::sscanf(l.c_str(), "RMS amplitude: %lf", &rmsAmplitude);
        std::sscanf(l.c_str(), "Maximum amplitude: %lf", &maximum);
        if (endOfLine == std::string::npos) break;
        at = endOfLine + 1;
    }
    EXPECT_NEAR(length, 2.0, 0.001);
    EXPECT_GT(rmsAmplitude, 0.01);
    EXPECT_LT(maximum, 1.0);
}

}  // namespace

namespace {

// The game's own command strings on its own compositions, once the build
// has put them beside the program: every range is inside its file and sounds.
TEST_F(MusicTest, TheGamesRangesPlayOnTheCompositions) {
    PELIKOR_SKIP_ON_WINDOWS("the music is the system synthesizer's, outside the mix");
    struct Track {
        const char* file;
        const char* play;
        uint32_t fromMs;
    } tracks[] = {
        {"pelikor0.mid", "play bgm from 5000 to 105000 notify", 5000},
        {"pelikor1.mid", "play bgm from 5000 to 157000 notify", 5000},
        {"pelikor2.mid", "play bgm from 3600 to 170000 notify", 3600},
    };
    int found = 0;
    for (const Track& t : tracks) {
        std::string path = std::string(PELIKOR_BINARY_DIR) + "/data/" + t.file;
        if (!std::ifstream(path).good()) continue;
        ++found;
        freshOutput();
        EXPECT_EQ(send("close bgm"), plat::MusicErrUnknownDevice);
        ASSERT_EQ(send("open " + path + " alias bgm"), plat::MusicOk) << t.file;
        ASSERT_EQ(send("set bgm time format ms"), plat::MusicOk);
        ASSERT_EQ(send(t.play), plat::MusicOk) << t.file;
        runTo(4000);
        EXPECT_GT(rms(0, 4000), 0.01) << t.file;
        EXPECT_TRUE(takeNotices().empty());
        send("close bgm");
    }
    if (!found) GTEST_SKIP() << "no compositions in the build's data directory";
}

}  // namespace
