// Windows' General MIDI synthesizer: winmm's midiOut through the MIDI mapper.
#include <windows.h>

#include <mmsystem.h>

#include "platform/system/midi_out.h"

namespace plat {

namespace {

// Wraps winmm's midiOut calls as plain functions in one table, the device handle passing between
// them as a void pointer.
unsigned deviceCount() { return midiOutGetNumDevs(); }
void* open() {
    HMIDIOUT out = nullptr;
    // Every failure, whatever winmm's error code, reaches the caller as a null device.
    return midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR ? out : nullptr;
}
void shortMessage(void* device, uint32_t message) { midiOutShortMsg(HMIDIOUT(device), DWORD(message)); }
void close(void* device) { midiOutClose(HMIDIOUT(device)); }

}  // namespace

const MidiOutSystem systemMidiOut = {{deviceCount, open, shortMessage, close},
                                     "the system has no MIDI output device",
                                     "the MIDI output device cannot be opened"};

}  // namespace plat
