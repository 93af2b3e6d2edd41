// What the shared sequencer asks of the synthesizer while it plays a fixed
// song over fixed ranges, one line a call with where the output stood:
//   <micros> send <status> <data1> <data2>   (hex)
//   <micros> reset
//   <micros> silence cut|release
// The Linux synthesizer's seam records it into the stored list
// (tests/synth_seam); the Windows device double checks its messages
// against the same list (tests/platform/audio_midi_out_test.cpp).
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace testing_support {

// The headless clock's start the fresh output of each side is configured with.
constexpr uint32_t FixedSongStartTick = 1000000;

inline std::string synthCallsFixture() {
    return std::string(PELIKOR_SOURCE_DIR) + "/tests/fixtures/audio/format1_synth_calls.txt";
}

inline std::string readSynthCalls() {
    std::ifstream in(synthCallsFixture(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string synthCallLine(uint64_t micros, const char* what) {
    return std::to_string(micros) + " " + what + "\n";
}

inline std::string synthSendLine(uint64_t micros, uint8_t status, uint8_t data1, uint8_t data2) {
    char what[32];
    std::snprintf(what, sizeof what, "send %02x %02x %02x", status, data1, data2);
    return synthCallLine(micros, what);
}

// The song played from the start and from the middle, each range to its
// end and a little past it: `section` is called with a heading line before
// each play command (the calls of the play itself follow) and `done` once
// the range has ended, before the song is closed.
inline void playFixedSong(const std::function<void()>& freshOutput,
                          const std::function<void(const std::string&)>& section, const std::function<void()>& done) {
    static int windowMarker;
    plat::Window* window = reinterpret_cast<plat::Window*>(&windowMarker);
    const std::string song = std::string(PELIKOR_SOURCE_DIR) + "/tests/fixtures/audio/format1.mid";
    constexpr uint32_t To = 6500, Until = 7000;
    for (uint32_t from : {0u, 3500u}) {
        freshOutput();
        plat::sendMusicCommand(("open " + song + " alias bgm").c_str(), window);
        plat::sendMusicCommand("set bgm time format ms", window);
        std::string play = "play bgm from " + std::to_string(from) + " to " + std::to_string(To);
        section("# " + play + "\n");
        plat::sendMusicCommand(play.c_str(), window);
        plat::headless::setClock(FixedSongStartTick + Until);
        plat::headlessAdvanceAudio(FixedSongStartTick + Until);
        done();
        plat::sendMusicCommand("close all", window);
    }
}

}  // namespace testing_support
