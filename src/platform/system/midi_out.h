// The calls a synthesizer outside the mix is sent its short messages
// through (winmm's midiOut on Windows, the page's synthesizer on the web), so
// a test can stand in for the system's MIDI device and record what it is
// sent.
#pragma once
#include <cstdint>

namespace plat {

struct MidiOutCalls {
    unsigned (*deviceCount)();
    // The General MIDI device (the MIDI mapper); null when it can't be opened.
    void* (*open)();
    void (*shortMessage)(void* device, uint32_t message);  // status | data1 << 8 | data2 << 16
    void (*close)(void* device);
};

// The system's own device, and why the music is silent without it.
struct MidiOutSystem {
    MidiOutCalls calls;
    const char* noDevice;
    const char* cannotOpen;
};
extern const MidiOutSystem systemMidiOut;

// The calls to make from now on; null for the system's own.
void useMidiOutCalls(const MidiOutCalls* calls);

}  // namespace plat
