// Music on Windows: the sequencer's messages reach the system's MIDI device
// (a recording stand-in here) as the song has them, each when the output
// passes its time; without a device the music is silent and on time.
#include "audio_support.h"
#include "support/systems.h"

#ifdef _WIN32
#include <fstream>
#include <iterator>

#include "platform/audio/midi_file.h"
#include "platform/audio/sequencer.h"

using namespace audio_test;

namespace {

int windowMarker;
plat::Window* const window = reinterpret_cast<plat::Window*>(&windowMarker);

std::string fixture(const char* name) { return std::string(PELIKOR_SOURCE_DIR) + "/tests/fixtures/audio/" + name; }
uint32_t send(const std::string& command) { return plat::sendMusicCommand(command.c_str(), window); }

plat::MidiSong readSong(const char* name) {
    std::ifstream in(fixture(name), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    plat::MidiSong song;
    EXPECT_TRUE(plat::readMidiFile(bytes.data(), bytes.size(), song));
    return song;
}

uint32_t packed(const plat::MidiEvent& e) {
    return uint32_t(e.status) | uint32_t(e.data1) << 8 | uint32_t(e.data2) << 16;
}

}  // namespace

// After the reset of every channel and the state before `from`, each of the
// song's messages in [from, to) in order, sent once the output has reached
// its time and within one mixing block of it.
TEST(MidiOut, TheSongsMessagesInOrderEachAtItsTime) {
    plat::MidiSong song = readSong("format1.mid");
    for (uint32_t from : {0u, 3500u}) {
        freshOutput();
        ASSERT_EQ(send("open " + fixture("format1.mid") + " alias bgm"), plat::MusicOk);
        ASSERT_EQ(send("set bgm time format ms"), plat::MusicOk);
        ASSERT_EQ(send("play bgm from " + std::to_string(from) + " to 6500"), plat::MusicOk);
        size_t afterStart = sentMessages().size();
        runTo(7000);
        std::vector<SentMessage> sent(sentMessages().begin() + std::ptrdiff_t(afterStart), sentMessages().end());
        std::vector<const plat::MidiEvent*> expected;
        for (const plat::MidiEvent& e : song.events)
            if (e.status != plat::MidiStatusTempo && e.micros >= uint64_t(from) * 1000 && e.micros < 6500000)
                expected.push_back(&e);
        ASSERT_GE(sent.size(), expected.size()) << from;
        const uint64_t block = 512 * 1000000ull / plat::HeadlessAudioRate + 1;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sent[i].message, packed(*expected[i])) << from << " message " << i;
            EXPECT_GE(sent[i].positionMicros + block, expected[i]->micros) << from << " message " << i;
            EXPECT_LE(sent[i].positionMicros, expected[i]->micros + block) << from << " message " << i;
        }
        // At the end of the range every note is released.
        for (size_t i = expected.size(); i < sent.size(); ++i) EXPECT_EQ(sent[i].message & 0xF0, 0xB0u) << i;
        send("close all");
    }
}

// The player's music volume goes into every channel's volume controller on
// the device; the channel keeps the song's own value.
TEST(MidiOut, TheMusicVolumeScalesTheChannelVolumes) {
    freshOutput();
    ASSERT_EQ(send("open " + fixture("format1.mid") + " alias bgm"), plat::MusicOk);
    send("set bgm time format ms");
    send("play bgm from 3500 to 6500");
    runTo(100);
    sentMessages().clear();
    plat::setAudioVolumes(50, 100);
    ASSERT_EQ(sentMessages().size(), 16u);
    for (int ch = 0; ch < 16; ++ch) {
        plat::MusicChannelView v{};
        ASSERT_TRUE(plat::musicChannelView(ch, v));
        EXPECT_EQ(sentMessages()[size_t(ch)].message,
                  uint32_t(0xB0 | ch) | 7u << 8 | uint32_t((v.volume + 1) / 2) << 16)
            << ch;
    }
    plat::MusicChannelView first{};
    plat::musicChannelView(0, first);
    EXPECT_EQ(first.volume, 80) << "the song's volume at 3500 ms";
    plat::setAudioVolumes(100, 100);
    send("close all");
}

TEST(MidiOut, WithoutADeviceTheMusicIsSilentAndOnTime) {
    static const plat::MidiOutCalls none = {[] { return 0u; }, []() -> void* { return nullptr; },
                                            [](void*, uint32_t) {}, [](void*) {}};
    freshOutput();
    plat::useMidiOutCalls(&none);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(send("open " + fixture("format1.mid") + " alias bgm"), plat::MusicOk);
    send("set bgm time format ms");
    send("play bgm from 0 to 1000 notify");
    runTo(1200);
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "pelikor: music is silent: the system has no MIDI output device\n");
    int notices = 0;
    plat::Msg m;
    for (int i = 0; i < 1000 && plat::peekMessage(m); ++i)
        if (m.window == window && m.message == plat::MsgMusicNotify && m.wParam == plat::NotifySuccessful) ++notices;
    EXPECT_EQ(notices, 1);
    plat::MusicChannelView v;
    EXPECT_FALSE(plat::musicChannelView(0, v));
    send("close all");
    plat::useMidiOutCalls(recordingMidiOut());
}
#endif
