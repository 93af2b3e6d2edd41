// Music on Windows: the sequencer's messages reach the system's MIDI device
// (a recording stand-in here) as the Linux synthesizer is asked for them,
// each at the same place of the output; without a device the music is
// silent and on time.
#include "audio_support.h"
#include "support/systems.h"

#ifdef _WIN32
#include <sstream>

#include "platform/audio/sequencer.h"
#include "support/synth_calls.h"

using namespace audio_test;

namespace {

int windowMarker;
plat::Window* const window = reinterpret_cast<plat::Window*>(&windowMarker);

std::string fixture(const char* name) { return std::string(PELIKOR_SOURCE_DIR) + "/tests/fixtures/audio/" + name; }
uint32_t send(const std::string& command) { return plat::sendMusicCommand(command.c_str(), window); }

// What the device is sent for the sequencer's calls that reach every
// channel: each message once per channel, the channel in the status.
struct EveryChannel {
    const char* call;
    uint8_t messages[4][3];
    int count;
};
const EveryChannel everyChannel[] = {
    {"reset", {{0xB0, 121, 0}, {0xB0, 7, 100}, {0xE0, 0x00, 0x40}, {0xC0, 0, 0}}, 4},
    {"silence release", {{0xB0, 64, 0}, {0xB0, 123, 0}}, 2},
    {"silence cut", {{0xB0, 64, 0}, {0xB0, 120, 0}}, 2},
};

std::string messageLine(uint64_t micros, uint32_t message) {
    return testing_support::synthSendLine(micros, uint8_t(message), uint8_t(message >> 8), uint8_t(message >> 16));
}

// The stored calls of the Linux synthesizer, as the messages the device
// gets for them; at full music volume a message goes as the song has it.
std::string deviceMessagesFor(const std::string& calls) {
    std::istringstream in(calls);
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            out += line + "\n";
            continue;
        }
        size_t space = line.find(' ');
        uint64_t micros = std::stoull(line.substr(0, space));
        std::string call = line.substr(space + 1);
        const EveryChannel* each = nullptr;
        for (const EveryChannel& e : everyChannel)
            if (call == e.call) each = &e;
        if (!each) {
            out += line + "\n";
            continue;
        }
        for (int ch = 0; ch < 16; ++ch)
            for (int i = 0; i < each->count; ++i)
                out += testing_support::synthSendLine(micros, uint8_t(each->messages[i][0] | ch), each->messages[i][1],
                                                      each->messages[i][2]);
    }
    return out;
}

}  // namespace

// The fixed song over its ranges: the device is sent the messages for the
// very calls the Linux synthesizer is asked for (the stored list
// tests/synth_seam keeps), each at the same place of the output.
TEST(MidiOut, TheMessagesAreTheLinuxSynthesizersCallsAtTheirTimes) {
    static_assert(StartTick == testing_support::FixedSongStartTick);
    std::string calls = testing_support::readSynthCalls();
    ASSERT_FALSE(calls.empty()) << testing_support::synthCallsFixture();
    std::string sent;
    size_t from = 0;
    testing_support::playFixedSong([] { freshOutput(); },
                                   [&](const std::string& heading) {
                                       sent += heading;
                                       from = sentMessages().size();
                                   },
                                   [&] {
                                       for (size_t i = from; i < sentMessages().size(); ++i)
                                           sent +=
                                               messageLine(sentMessages()[i].positionMicros, sentMessages()[i].message);
                                   });
    EXPECT_EQ(sent, deviceMessagesFor(calls));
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
