// Standard MIDI File reader. Every length and variable-length number is
// checked against its chunk, so a damaged file is refused, never overread.
// Tracks are merged into one time-ordered list; meta events other than
// tempo, and system exclusive messages, are skipped.
#include "platform/audio/midi_file.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Turns a file image into one event list with times in microseconds. readMidiFile checks the
// header, has readTrack append each track's events at absolute ticks, then sorts them, builds the
// tempo map and stamps the times. That order matters: the map needs sorted events, and the times
// need the finished map. The caller's song is replaced only on success.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Microseconds per quarter note, in force until the first tempo event.
constexpr uint32_t DefaultTempo = 500000;  // 120 quarter notes a minute

// A cursor over one track's bytes. pos never passes length, so length - pos cannot wrap.
struct Reader {
    const uint8_t* p;
    size_t length;
    size_t pos;

    bool byte(uint8_t& out) {
        if (pos >= length) return false;
        out = p[pos++];
        return true;
    }
    // At most four bytes, as the file format allows.
    bool number(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b)) return false;
            // Seven bits per byte, highest first; a set top bit means more follow. 0x81 0x48 gives
            // 1 * 128 + 72 = 200.
            out = out << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool skip(uint32_t n) {
        // Comparing with what remains avoids the overflow that pos + n could have.
        if (n > length - pos) return false;
        pos += n;
        return true;
    }
};

bool readTrack(const uint8_t* body, size_t length, std::vector<MidiEvent>& events, uint64_t& endTick) {
    Reader r{body, length, 0};
    uint64_t tick = 0;
    uint8_t running = 0;
    while (r.pos < r.length) {
        uint32_t delta;
        if (!r.number(delta)) return false;
        // Deltas count from the previous event of any sort, so skipped events must still advance
        // the tick.
        tick += delta;
        uint8_t status;
        if (!r.byte(status)) return false;
        if (!(status & 0x80)) {
            // Running status: this byte is the first data byte.
            if (!running) return false;
            --r.pos;
            status = running;
        }
        if (status == 0xFF) {
            uint8_t type;
            uint32_t n;
            // The whole body is checked here, before the tempo bytes are read directly from it.
            if (!r.byte(type) || !r.number(n) || n > r.length - r.pos) return false;
            if (type == 0x51) {
                if (n < 3) return false;
                const uint8_t* t = body + r.pos;
                // Three bytes, high first: 07 A1 20 is 500000.
                uint32_t tempo = uint32_t(t[0]) << 16 | uint32_t(t[1]) << 8 | t[2];
                // midiMicrosToTick divides by the tempo, so zero must not get through.
                if (tempo == 0) return false;
                events.push_back(MidiEvent{tick, 0, MidiStatusTempo, 0, 0, tempo});
            }
            r.pos += n;
            running = 0;
            // End of track: later bytes in the chunk are ignored. A track that simply runs out of
            // bytes is accepted too.
            if (type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t n;
            if (!r.number(n) || !r.skip(n)) return false;
            running = 0;
        } else if (status > 0xF0) {
            // System common and real-time messages have no place in a file.
            return false;
        } else {
            uint8_t kind = status & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            int count = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            uint8_t d[2] = {0, 0};
            for (int i = 0; i < count; ++i)
                if (!r.byte(d[i]) || (d[i] & 0x80)) return false;
            events.push_back(MidiEvent{tick, 0, status, d[0], d[1], 0});
            running = status;
        }
    }
    // Includes the delta before the end mark, so silence after the last note counts toward the
    // length.
    endTick = tick;
    return true;
}

}  // namespace

bool readMidiFile(const uint8_t* data, size_t size, MidiSong& out) {
    if (!data || size < 14 || std::memcmp(data, "MThd", 4) != 0) return false;
    uint32_t headerLength = be32(data + 4);
    // The size test above keeps size - 8 from wrapping.
    if (headerLength < 6 || headerLength > size - 8) return false;
    MidiSong song{};
    song.format = be16(data + 8);
    song.trackCount = be16(data + 10);
    uint16_t division = be16(data + 12);
    if (song.format > 1 || song.trackCount == 0 || (song.format == 0 && song.trackCount != 1)) return false;
    if (division & 0x8000) {
        // The high byte is the frame rate negated: 0xE7 is -25, so 25 frames a second.
        int fps = -int(int8_t(division >> 8));
        int perFrame = division & 0xFF;
        if (perFrame == 0 || (fps != 24 && fps != 25 && fps != 29 && fps != 30)) return false;
        // 29 stands for 30 drop-frame: 29.97 frames a second.
        uint64_t milliFps = fps == 29 ? 29970 : uint64_t(fps) * 1000;
        // At 25 frames and 40 ticks a frame this is 1000000, one millisecond a tick.
        // ticksPerQuarter stays 0, which is how the conversions below recognise this timing.
        song.smpteNanosPerTick = 1000000000000ull / (milliFps * uint64_t(perFrame));
    } else {
        if (division == 0) return false;
        song.ticksPerQuarter = division;
    }

    size_t pos = 8 + size_t(headerLength);
    int tracksRead = 0;
    while (tracksRead < song.trackCount && size - pos >= 8) {
        uint32_t length = be32(data + pos + 4);
        if (length > size - pos - 8) return false;
        // Other chunks are stepped over and do not count as tracks.
        if (std::memcmp(data + pos, "MTrk", 4) == 0) {
            uint64_t endTick = 0;
            if (!readTrack(data + pos + 8, length, song.events, endTick)) return false;
            song.lastTick = std::max(song.lastTick, endTick);
            ++tracksRead;
        }
        pos += 8 + size_t(length);
    }
    if (tracksRead < song.trackCount) return false;

    // Tracks were appended one after another; a stable sort keeps the
    // order of events at the same tick (earlier tracks first).
    std::stable_sort(song.events.begin(), song.events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });

    // A point at tick 0 guarantees that the lookups below always find one at or before their
    // target.
    song.tempoMap.push_back(TempoPoint{0, 0, DefaultTempo});
    if (song.ticksPerQuarter) {
        for (const MidiEvent& e : song.events) {
            if (e.status != MidiStatusTempo) continue;
            TempoPoint& last = song.tempoMap.back();
            if (e.tick == last.tick) {
                // At equal ticks the later event wins; a tempo at tick 0 replaces the default this
                // way.
                last.tempo = e.tempo;
            } else {
                // Converted before the new point is added, so the time up to this tick runs at the
                // old tempo.
                uint64_t micros = midiTickToMicros(song, e.tick);
                song.tempoMap.push_back(TempoPoint{e.tick, micros, e.tempo});
            }
        }
    }
    for (MidiEvent& e : song.events) e.micros = midiTickToMicros(song, e.tick);
    song.lengthMicros = midiTickToMicros(song, song.lastTick);
    out = std::move(song);
    return true;
}

uint64_t midiTickToMicros(const MidiSong& song, uint64_t tick) {
    if (!song.ticksPerQuarter) return tick * song.smpteNanosPerTick / 1000;
    // Finds the first point past the tick; the one before it is in force, even when it starts
    // exactly there.
    auto it = std::upper_bound(song.tempoMap.begin(), song.tempoMap.end(), tick,
                               [](uint64_t t, const TempoPoint& p) { return t < p.tick; });
    const TempoPoint& p = *(it - 1);
    // With 96 ticks a quarter at the default tempo, tick 240 is 240 * 500000 / 96 = 1250000
    // microseconds.
    return p.micros + (tick - p.tick) * p.tempo / uint64_t(song.ticksPerQuarter);
}

// Both directions round down, so a round trip can lose a tick: at 96 a quarter and the default
// tempo, tick 1 is 5208 microseconds, which converts back to 0.
uint64_t midiMicrosToTick(const MidiSong& song, uint64_t micros) {
    if (!song.ticksPerQuarter) return song.smpteNanosPerTick ? micros * 1000 / song.smpteNanosPerTick : 0;
    auto it = std::upper_bound(song.tempoMap.begin(), song.tempoMap.end(), micros,
                               [](uint64_t m, const TempoPoint& p) { return m < p.micros; });
    const TempoPoint& p = *(it - 1);
    return p.tick + (micros - p.micros) * uint64_t(song.ticksPerQuarter) / p.tempo;
}

}  // namespace plat
