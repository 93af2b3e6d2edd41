// The one MIDI sequencer behind the music commands: a loaded song, the
// range being played, and the synthesizer that sounds it.
#pragma once
#include <cstdint>

#include "platform/audio/midi_file.h"
#include "platform/system/synth.h"

namespace plat {

struct Window;

// Window thread, outside the lock: makes the synthesizer once. False when
// no soundfont could be loaded; the sequencer then runs on in silence.
bool prepareSynth();

// The rest runs under audioLock().
// Replaces the song; what played stops at once.
void sequencerLoad(MidiSong&& song);
// Stops at once and forgets the song.
void sequencerUnload();
// Plays [fromMicros, toMicros). A pending notification of an earlier play
// is reported as aborted.
void sequencerPlay(uint64_t fromMicros, uint64_t toMicros, Window* notifyWindow, intptr_t deviceId);
// Reports a pending notification with `code` and drops it.
void sequencerCutNotify(uintptr_t code);
bool sequencerPlaying();
// Pause keeps the place, the range and the notification; resume plays on
// from the place. Each does nothing when there is nothing to do.
void sequencerPause();
void sequencerResume();

// What the synthesizer holds for a channel; takes the lock itself. False
// without a synthesizer.
bool musicChannelView(int channel, MusicChannelView& out);
uint64_t sequencerPositionMicros();

}  // namespace plat
