// winmm's midiOut calls as the Windows synthesizer makes them, so a test can
// stand in for the system's MIDI device and record what it is sent.
#pragma once
#include <windows.h>

#include <mmsystem.h>

namespace plat {

struct MidiOutCalls {
    UINT (*deviceCount)();
    MMRESULT (*open)(HMIDIOUT* out, UINT device);
    MMRESULT (*shortMessage)(HMIDIOUT out, DWORD message);
    MMRESULT (*close)(HMIDIOUT out);
};

// The calls to make from now on; null for the system's own.
void useMidiOutCalls(const MidiOutCalls* calls);

}  // namespace plat
