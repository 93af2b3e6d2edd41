// The synthesizer that sounds the sequencer's MIDI events: FluidSynth
// rendering into the mix on Linux, the system's General MIDI synthesizer
// through winmm on Windows, the page's on the web (both outside the mix). Every call but synthOpen and synthClose is made
// under audioLock().
#pragma once
#include <cstdint>

#include "platform/audio/midi_file.h"

namespace plat {

// What the synthesizer holds for a channel.
struct MusicChannelView {
    int program;
    int volume;
    int pitchBend;
};

// Window thread, outside the lock: makes the synthesizer for output at
// `sampleRate`. False, with one line on standard error saying why, when
// there is none; the music then goes on in silence, on time.
bool synthOpen(int sampleRate);
// Outside the lock: frees it.
void synthClose();
bool synthReady();

// A channel message (not a tempo change).
void synthSend(const MidiEvent& e);
// Releases every note, the sustained ones too; `cut` also ends their tails.
void synthSilence(bool cut);
// Every channel back to its start: controllers reset, bend centred,
// programs reset.
void synthResetChannels();
// The next `frames` of the synthesizer at `sampleRate` into `left` and
// `right`, which come silent; a synthesizer outside the mix leaves them so.
void synthRender(float* left, float* right, int frames, int sampleRate);
bool synthChannelView(int channel, MusicChannelView& out);
// The player's music volume, 0 to 1: a synthesizer outside the mix takes it
// itself (the mix scales what is rendered into it).
void synthSetVolume(float volume);

}  // namespace plat
