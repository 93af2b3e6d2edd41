// Any bytes as a Standard MIDI File, then the tempo map both ways.
#include "platform/audio/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::MidiSong song;
    if (plat::readMidiFile(data, size, song)) {
        uint64_t tick = plat::midiMillisToTick(song, 5000);
        plat::midiTickToMicros(song, tick);
        plat::midiLengthMillis(song);
    }
    return 0;
}
