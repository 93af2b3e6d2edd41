// A stand-in for the system's MIDI device on Windows: it records every
// message the synthesizer sends, with where the sequencer stood then.
#pragma once
#ifdef _WIN32
#include <cstdint>
#include <vector>

#include "platform/audio/sequencer.h"
#include "platform/system/midi_out.h"

namespace audio_test {

struct SentMessage {
    uint32_t message;  // status | data1 << 8 | data2 << 16
    uint64_t positionMicros;
};

inline std::vector<SentMessage>& sentMessages() {
    static std::vector<SentMessage> sent;
    return sent;
}

inline const plat::MidiOutCalls* recordingMidiOut() {
    static int device;
    static const plat::MidiOutCalls calls = {
        [] { return 1u; },
        []() -> void* { return &device; },
        [](void*, uint32_t message) {
            sentMessages().push_back(SentMessage{message, plat::sequencerPositionMicros()});
        },
        [](void*) {},
    };
    return &calls;
}

}  // namespace audio_test
#endif
