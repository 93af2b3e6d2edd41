// Standard MIDI File reader (formats 0 and 1) and the song's tempo map.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// One channel message, or a tempo change (status 0xFF, tempo set).
struct MidiEvent {
    uint64_t tick;
    uint64_t micros;  // from the start of the song, through the tempo map
    uint8_t status;   // 0x80..0xEF, or MidiStatusTempo
    uint8_t data1;
    uint8_t data2;
    uint32_t tempo;  // microseconds per quarter note, tempo events only
};
constexpr uint8_t MidiStatusTempo = 0xFF;

struct TempoPoint {
    uint64_t tick;
    uint64_t micros;
    uint32_t tempo;  // microseconds per quarter note from here on
};

struct MidiSong {
    int format;
    int trackCount;
    int ticksPerQuarter;            // 0 for SMPTE timing
    uint64_t smpteNanosPerTick;     // SMPTE timing only: a fixed tick length
    std::vector<MidiEvent> events;  // every track merged, in time order
    std::vector<TempoPoint> tempoMap;
    uint64_t lastTick;  // the latest end of track
    uint64_t lengthMicros;
};

// False for anything damaged; nothing outside [data, data + size) is read.
bool readMidiFile(const uint8_t* data, size_t size, MidiSong& out);

uint64_t midiTickToMicros(const MidiSong& song, uint64_t tick);
uint64_t midiMicrosToTick(const MidiSong& song, uint64_t micros);
inline uint64_t midiMillisToTick(const MidiSong& song, uint32_t ms) {
    return midiMicrosToTick(song, uint64_t(ms) * 1000);
}
inline uint32_t midiLengthMillis(const MidiSong& song) { return uint32_t((song.lengthMicros + 999) / 1000); }

}  // namespace plat
