// The game's own sounds and music, checked as shipped: each embedded WAV
// against its slot in the sound table, and the compiled MIDI files against
// the ranges the screens play and loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, so callers test for empty before they use
// the bytes.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The top byte is widened to unsigned before the shift, because as an int a byte of 0x80 or more
// would run into the sign bit. The caller makes sure that four bytes are there.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// MIDI files store numbers with the highest byte first, unlike the WAV files read with le32.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// ---------------------------------------------------------------- sounds

// What each kind of sound must be to sit in the mix: the weapons and
// explosions loud, the hits that come in runs of a hundred quiet, the
// chimes and the announcements in between.
struct SoundClass {
    const char* name;
    double peakMin, peakMax;  // of full scale
    double rmsMin, rmsMax;
};

// clang-format off
const SoundClass blast    = {"blast",        0.55, 0.9,  0.12, 0.45};
const SoundClass softHit  = {"soft hit",     0.2,  0.45, 0.03, 0.12};
const SoundClass chime    = {"chime",        0.6,  0.9,  0.15, 0.3};
const SoundClass announce = {"announcement", 0.6,  0.9,  0.1,  0.3};
// clang-format on

struct SoundSlot {
    const char* name;
    int lengthMs;
    const SoundClass* kind;
};

// clang-format off
const SoundSlot soundSlots[] = {
    {"PEXPLODE", 418, &blast},   {"FLASHBOM", 162, &blast},    {"POWERBOM", 333, &blast},
    {"SIDEBOM", 179, &blast},    {"EEXPLODE", 264, &blast},    {"EDAMAGE", 90, &softHit},
    {"HITITEM", 145, &softHit},  {"GETITEM", 217, &chime},     {"STAGE", 299, &announce},
    {"ONE", 306, &announce},     {"TWO", 363, &announce},      {"THREE", 335, &announce},
    {"FOUR", 357, &announce},    {"LASTSTG", 927, &announce},  {"CONG", 1104, &announce},
};
// clang-format on

struct WaveInfo {
    // Stays false unless both a format chunk and a data chunk were found; the other fields mean
    // nothing before that.
    bool ok = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0;
    // Points into the bytes given to parseWave, which must outlive this struct.
    const uint8_t* samples = nullptr;
    size_t count = 0;
};

// Walks the chunks; every length is checked against the bytes there are.
WaveInfo parseWave(const uint8_t* data, size_t size) {
    WaveInfo w;
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return w;
    // The RIFF length leaves out its own eight-byte header, so extra or missing bytes at the end
    // of the file are refused here.
    if (le32(data + 4) != size - 8) return w;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= size) {
        uint32_t length = le32(data + at + 4);
        const uint8_t* body = data + at + 8;
        // Compared by subtraction, which cannot wrap since the loop condition holds; adding a huge
        // length to the position could.
        if (length > size - at - 8) return w;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16) {
            w.format = le16(body);
            w.channels = le16(body + 2);
            w.rate = le32(body + 4);
            w.byteRate = le32(body + 8);
            w.blockAlign = le16(body + 12);
            w.bits = le16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            w.samples = body;
            w.count = length;
        }
        // Chunks are padded to an even length and the pad byte is not part of the stated length: a
        // chunk of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    w.ok = haveFormat && w.samples != nullptr;
    return w;
}

// GoogleTest finds this function by the argument's type and prints the sound's name for a
// parameter instead of its raw bytes.
void PrintTo(const SoundSlot& s, std::ostream* os) { *os << s.name; }

class SoundFile : public ::testing::TestWithParam<SoundSlot> {};

TEST_P(SoundFile, IsEmbeddedExactlyAsCommitted) {
    const SoundSlot& slot = GetParam();
    Bytes file = readFile(std::string(PELIKOR_SOURCE_DIR) + "/resources/sounds/" + slot.name + ".wav");
    ASSERT_FALSE(file.empty()) << slot.name;
    const plat::Resource* res = plat::findResource(slot.name, plat::ResourceWave);
    ASSERT_NE(res, nullptr) << slot.name;
    // Stops the test on a difference, so the comparison below never reads past the shorter of the
    // two.
    ASSERT_EQ(res->size, file.size()) << slot.name;
    EXPECT_EQ(std::memcmp(res->data, file.data(), file.size()), 0) << slot.name;
}

TEST_P(SoundFile, IsMono11025Hz8BitPcmOfItsLength) {
    const SoundSlot& slot = GetParam();
    const plat::Resource* res = plat::findResource(slot.name, plat::ResourceWave);
    ASSERT_NE(res, nullptr) << slot.name;
    WaveInfo w = parseWave(res->data, res->size);
    ASSERT_TRUE(w.ok) << slot.name;
    EXPECT_EQ(w.format, 1) << slot.name;
    EXPECT_EQ(w.channels, 1) << slot.name;
    EXPECT_EQ(w.rate, 11025u) << slot.name;
    EXPECT_EQ(w.bits, 8) << slot.name;
    EXPECT_EQ(w.blockAlign, 1) << slot.name;
    EXPECT_EQ(w.byteRate, 11025u) << slot.name;
    // At one byte a sample the byte count is also the sample count: 418 ms are about 4608 bytes.
    // The 5 ms of tolerance are some 55 samples.
    double ms = w.count * 1000.0 / 11025.0;
    EXPECT_NEAR(ms, slot.lengthMs, 5.0) << slot.name;
}

TEST_P(SoundFile, SitsInTheMixAsItsKind) {
    const SoundSlot& slot = GetParam();
    const plat::Resource* res = plat::findResource(slot.name, plat::ResourceWave);
    ASSERT_NE(res, nullptr) << slot.name;
    WaveInfo w = parseWave(res->data, res->size);
    ASSERT_TRUE(w.ok && w.count > 0) << slot.name;
    double sum = 0, mean = 0;
    int peak = 0;
    size_t atRail = 0;
    for (size_t i = 0; i < w.count; ++i) {
        int v = int(w.samples[i]) - 128;  // 8-bit PCM is unsigned, centred on 128
        sum += double(v) * v;
        mean += v;
        peak = std::max(peak, std::abs(v));
        if (w.samples[i] == 0 || w.samples[i] == 255) ++atRail;
    }
    const SoundClass& kind = *slot.kind;
    double rms = std::sqrt(sum / double(w.count)) / 128.0;
    EXPECT_GE(peak / 128.0, kind.peakMin) << slot.name << " peaks too low for a " << kind.name;
    EXPECT_LE(peak / 128.0, kind.peakMax) << slot.name << " peaks too high for a " << kind.name;
    EXPECT_GE(rms, kind.rmsMin) << slot.name << " is too quiet for a " << kind.name;
    EXPECT_LE(rms, kind.rmsMax) << slot.name << " is too loud for a " << kind.name;
    EXPECT_EQ(atRail, 0u) << slot.name << " touches full scale";
    // An offset wastes headroom and thumps when the sound starts and stops.
    EXPECT_LT(std::abs(mean / double(w.count)) / 128.0, 0.005) << slot.name;
}

TEST_P(SoundFile, StartsAndEndsWithoutAClick) {
    // The mixer starts sounds at any moment and cuts and queues them back to
    // back: a sound that starts or stops on a large sample value clicks.
    const SoundSlot& slot = GetParam();
    const plat::Resource* res = plat::findResource(slot.name, plat::ResourceWave);
    ASSERT_NE(res, nullptr) << slot.name;
    WaveInfo w = parseWave(res->data, res->size);
    ASSERT_TRUE(w.ok && w.count > 0) << slot.name;
    EXPECT_LE(std::abs(int(w.samples[0]) - 128), 4) << slot.name;
    EXPECT_LE(std::abs(int(w.samples[w.count - 1]) - 128), 4) << slot.name;
}

// Each test is named after its sound, so a failure names the slot and one sound can be picked with
// a filter. Such names must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SoundTable, SoundFile, ::testing::ValuesIn(soundSlots),
                         [](const ::testing::TestParamInfo<SoundSlot>& slot) { return std::string(slot.param.name); });

TEST(SoundFiles, AreAllDifferent) {
    // Fifteen slots, fifteen recordings: a copied file would play the wrong cue.
    std::vector<Bytes> seen;
    for (const SoundSlot& slot : soundSlots) {
        const plat::Resource* res = plat::findResource(slot.name, plat::ResourceWave);
        ASSERT_NE(res, nullptr) << slot.name;
        Bytes b(res->data, res->data + res->size);
        // Compared with each recording before it, so every pair is compared once.
        for (const Bytes& other : seen) EXPECT_NE(b, other) << slot.name;
        seen.push_back(b);
    }
}

// Power spectrum of an 8-bit sound, zero-padded to a power of two: bin k is
// k * 11025 / size Hz.
std::vector<double> powerSpectrum(const WaveInfo& w) {
    // The transform below works only on powers of two; 4608 samples, for example, are padded to
    // 8192.
    size_t size = 1;
    while (size < w.count) size <<= 1;
    std::vector<std::complex<double>> x(size);
    // Centred on zero and scaled to the range from -1 to 1; the elements beyond the sound keep
    // their initial zero.
    for (size_t i = 0; i < w.count; ++i) x[i] = (int(w.samples[i]) - 128) / 128.0;
    // Puts the samples into bit-reversed order, as the in-place transform needs. j counts upwards
    // from the top bit: with a size of 8, index 1 swaps with 4 and 3 with 6. The test i < j keeps
    // a pair from being swapped back.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins neighbouring transforms of half the length into one of length len, until one
    // covers the whole array.
    for (size_t len = 2; len <= size; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t at = 0; at < size; at += len) {
            std::complex<double> turn = 1;
            for (size_t k = 0; k < len / 2; ++k, turn *= step) {
                // Both values are read before either place is written, since the results go back
                // into the same two places.
                std::complex<double> a = x[at + k], b = x[at + k + len / 2] * turn;
                x[at + k] = a + b;
                x[at + k + len / 2] = a - b;
            }
        }
    }
    std::vector<double> power(size / 2);
    // For real input the upper half mirrors the lower, so half the bins are enough. Bin 0 stays
    // zero, which keeps a constant offset out of the sums.
    for (size_t k = 1; k < size / 2; ++k) power[k] = std::norm(x[k]);  // no DC
    return power;
}

// Shares of a sound's power by band.
struct Tone {
    double above250;  // what a small speaker can play
    double above300;
    double below500;  // the weight of a blast
    double above1k;   // its brightness
};

Tone toneOf(const char* name) {
    const plat::Resource* res = plat::findResource(name, plat::ResourceWave);
    if (res == nullptr) return {};
    WaveInfo w = parseWave(res->data, res->size);
    if (!w.ok || w.count == 0) return {};
    std::vector<double> power = powerSpectrum(w);
    double hzPerBin = 11025.0 / double(2 * power.size());
    double total = 0;
    Tone t{};
    for (size_t k = 1; k < power.size(); ++k) {
        double hz = double(k) * hzPerBin;
        total += power[k];
        if (hz > 250) t.above250 += power[k];
        if (hz > 300) t.above300 += power[k];
        if (hz < 500) t.below500 += power[k];
        if (hz > 1000) t.above1k += power[k];
    }
    if (total > 0) t = {t.above250 / total, t.above300 / total, t.below500 / total, t.above1k / total};
    return t;
}

TEST_P(SoundFile, IsHeardOnSmallSpeakers) {
    // A laptop speaker plays little below 300 Hz: a sound whose energy lies
    // down there is nearly silent on one.
    EXPECT_GE(toneOf(GetParam().name).above300, 0.3) << GetParam().name;
}

TEST(SoundFiles, ShipExplosionIsTheHeaviestYetBright) {
    // A lost ship must be heard on a laptop's speaker, weigh more in the low
    // mids than any other effect, and still cut through the mix with a crack.
    Tone ship = toneOf("PEXPLODE");
    EXPECT_GT(ship.above250, 0.5);
    EXPECT_GT(ship.above1k, 0.08);
    for (const SoundSlot& slot : soundSlots) {
        if (std::strcmp(slot.name, "PEXPLODE") == 0) continue;
        EXPECT_GT(ship.below500, toneOf(slot.name).below500) << slot.name;
    }
}

// ---------------------------------------------------------------- music

struct Note {
    double start, end;  // seconds
    int channel, key;
};

struct Song {
    // True only when all tracks parsed to their end and at least one note was found; readSong
    // leaves it false on each early return.
    bool ok = false;
    int tracks = 0;
    double lastEventSeconds = 0;  // last note-off
    std::vector<Note> notes;
};

// A small Standard MIDI File reader: enough to time notes through the
// file's tempo map. Running status, meta and sysex events are handled.
Song readSong(const Bytes& f) {
    Song song;
    if (f.size() < 14 || std::memcmp(f.data(), "MThd", 4) != 0 || be32(&f[4]) < 6) return song;
    int tracks = be16(&f[10]);
    int division = be16(&f[12]);
    // A set top bit means time-code division instead of ticks per beat, which the tempo arithmetic
    // below does not cover; 0 would be divided by.
    if (division & 0x8000 || division == 0) return song;
    // value is the microseconds per beat for a tempo event and the velocity for a note-on.
    struct Timed {
        uint64_t tick;
        int kind;
        int channel, key, value;
    };  // kind 0 tempo, 1 on, 2 off
    // Collected from all tracks before any timing is done, because a tempo change in one track
    // applies to the notes of the others.
    std::vector<Timed> events;
    size_t at = 8 + be32(&f[4]);
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > f.size() || std::memcmp(&f[at], "MTrk", 4) != 0) return song;
        size_t end = at + 8 + be32(&f[at + 4]);
        if (end > f.size()) return song;
        size_t p = at + 8;
        uint64_t tick = 0;
        int status = 0;
        // Reads a variable-length number: seven bits a byte, highest first, with the top bit set
        // on all but the last. 0x81 0x48 gives 1 x 128 + 72 = 200. It fails at the end of the
        // track or after four bytes without a last one.
        auto varLen = [&](uint32_t& out) {
            out = 0;
            for (int i = 0; i < 4; ++i) {
                if (p >= end) return false;
                uint8_t b = f[p++];
                out = out << 7 | (b & 0x7F);
                if (!(b & 0x80)) return true;
            }
            return false;
        };
        while (p < end) {
            uint32_t delta;
            if (!varLen(delta)) return song;
            tick += delta;
            if (p >= end) return song;
            // A byte without the top bit is already data: the previous status stays in force and
            // the byte is not consumed here.
            if (f[p] & 0x80) status = f[p++];
            if (status == 0xFF) {
                if (p >= end) return song;
                int type = f[p++];
                uint32_t len;
                if (!varLen(len) || len > end - p) return song;
                if (type == 0x51 && len == 3)
                    events.push_back({tick, 0, 0, 0, int(f[p] << 16 | f[p + 1] << 8 | f[p + 2])});
                p += len;
                // Meta and sysex events end running status, so a data byte straight after one is
                // refused below.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                uint32_t len;
                if (!varLen(len) || len > end - p) return song;
                p += len;
                status = 0;
            } else if (status >= 0x80) {
                int hi = status & 0xF0;
                // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
                // channel messages two.
                int size = (hi == 0xC0 || hi == 0xD0) ? 1 : 2;
                if (p + size > end) return song;
                int a = f[p], b = size > 1 ? f[p + 1] : 0;
                p += size;
                // A note-on with velocity 0 is a note-off by the MIDI standard and falls through
                // to the branch below.
                if (hi == 0x90 && b > 0)
                    events.push_back({tick, 1, status & 0x0F, a, b});
                else if (hi == 0x80 || hi == 0x90)
                    events.push_back({tick, 2, status & 0x0F, a, 0});
            } else {
                return song;  // data byte with no status to run on
            }
        }
        at = end;
    }
    // Merges the tracks into one time line. The pass below subtracts unsigned ticks, so they must
    // never go backwards.
    std::stable_sort(events.begin(), events.end(), [](const Timed& x, const Timed& y) {
        return x.tick != y.tick ? x.tick < y.tick : x.kind < y.kind;
    });
    double seconds = 0;
    uint64_t lastTick = 0;
    // The standard's default of 120 beats a minute, which holds until the first tempo event.
    double usPerBeat = 500000;
    // One slot for each channel and key, with the index of its sounding note. An index stays valid
    // while the notes vector grows; a pointer would not.
    std::vector<std::pair<size_t, bool>> open(16 * 128, {0, false});
    for (const Timed& e : events) {
        // The time since the last event is added at the tempo in force before this one. With a
        // division of 480, 480 ticks at 500000 microseconds a beat are half a second.
        seconds += double(e.tick - lastTick) * usPerBeat / division / 1e6;
        lastTick = e.tick;
        if (e.kind == 0) {
            usPerBeat = e.value;
        } else if (e.kind == 1) {
            open[e.channel * 128 + e.key] = {song.notes.size(), true};
            song.notes.push_back({seconds, seconds, e.channel, e.key});
        } else {
            auto& slot = open[e.channel * 128 + e.key];
            // A note-off with no sounding note ends nothing, though it still counts towards
            // lastEventSeconds.
            if (slot.second) song.notes[slot.first].end = seconds;
            slot.second = false;
            song.lastEventSeconds = std::max(song.lastEventSeconds, seconds);
        }
    }
    song.tracks = tracks;
    song.ok = !song.notes.empty();
    return song;
}

struct Track {
    const char* file;
    // The last note-off must come no earlier than this, a little beyond loopTo.
    double atLeastSeconds;
    double loopFrom, loopTo;  // the range the game plays
    bool loops;               // played again from loopFrom when it ends
};

const Track tracks[] = {
    {"pelikor0.mid", 106, 5.0, 105.0, false},
    {"pelikor1.mid", 158, 5.0, 157.0, true},
    {"pelikor2.mid", 171, 3.6, 170.0, true},
};

void PrintTo(const Track& t, std::ostream* os) { *os << t.file; }

class MusicFile : public ::testing::TestWithParam<Track> {
protected:
    // Reads the compiled file from the build directory. ASSERT cannot be used in a function that
    // returns a value; with an empty file readSong returns a song that is not ok, and the callers'
    // own ASSERT stops the test.
    Song load() {
        Bytes f = readFile(std::string(PELIKOR_BINARY_DIR) + "/data/" + GetParam().file);
        EXPECT_FALSE(f.empty()) << GetParam().file << " was not built";
        return readSong(f);
    }
};

TEST_P(MusicFile, ParsesAndOutlastsItsRange) {
    Song song = load();
    ASSERT_TRUE(song.ok) << GetParam().file;
    EXPECT_GE(song.lastEventSeconds, GetParam().atLeastSeconds) << GetParam().file;
    // Music plays on through the range: no gap of a whole second anywhere.
    std::vector<std::pair<double, double>> spans;
    for (const Note& n : song.notes) spans.push_back({n.start, n.end});
    std::sort(spans.begin(), spans.end());
    // The time up to which sound is known to go on, starting where the game starts the range.
    double reach = GetParam().loopFrom;
    for (auto [s, e] : spans) {
        if (s > GetParam().loopTo) break;
        // A note that ends before that point lies within what is already covered. Otherwise its
        // start is measured against it: with cover up to 10.0 s, a next note at 10.6 passes and
        // one at 11.2 fails.
        if (e < reach) continue;
        EXPECT_LT(s - reach, 1.0) << GetParam().file << " falls silent at " << reach << " s";
        reach = std::max(reach, e);
    }
    EXPECT_GE(reach, GetParam().loopTo - 0.01) << GetParam().file;
}

TEST_P(MusicFile, HasMelodyHarmonyBassAndDrums) {
    Song song = load();
    ASSERT_TRUE(song.ok) << GetParam().file;
    std::vector<int> perChannel(16, 0);
    int lowest = 127;
    for (const Note& n : song.notes) {
        ++perChannel[n.channel];
        // Index 9 is channel 10, the drum channel, where a key selects an instrument and not a
        // pitch, so it must not count as bass.
        if (n.channel != 9) lowest = std::min(lowest, n.key);
    }
    int voiced = 0;
    for (int c = 0; c < 16; ++c)
        if (c != 9 && perChannel[c] >= 16) ++voiced;
    // At least three channels besides the drums must have 16 notes or more, so a part of a few
    // stray notes does not count as a voice.
    EXPECT_GE(voiced, 3) << GetParam().file;
    EXPECT_GE(perChannel[9], 32) << GetParam().file << " has no drum part on channel 10";
    EXPECT_LE(lowest, 45) << GetParam().file << " has no bass";
}

TEST_P(MusicFile, LoopPointsFallOnDownbeats) {
    // The sequencer starts a range with no notes sounding and cuts them all
    // at its end; a note held over a loop point would be lost or chopped, so
    // the music breaks cleanly there and starts a bar on each. The opening
    // does not loop: its last chord rings on past the end of its range.
    Song song = load();
    ASSERT_TRUE(song.ok) << GetParam().file;
    const double eps = 0.005;
    std::vector<double> points{GetParam().loopFrom};
    // The end is checked only where play returns from it to loopFrom; for the opening the start is
    // enough.
    if (GetParam().loops) points.push_back(GetParam().loopTo);
    for (double point : points) {
        int starting = 0;
        for (const Note& n : song.notes) {
            // Held means begun clearly before the point and ended clearly after it. A note that
            // stops on the point, within 5 ms, is a clean break.
            if (n.start < point - eps && n.end > point + eps)
                ADD_FAILURE() << GetParam().file << ": note " << n.key << " on channel " << n.channel + 1
                              << " is held across " << point << " s";
            if (n.start >= point - eps && n.start <= point + eps) ++starting;
        }
        EXPECT_GE(starting, 3) << GetParam().file << ": no downbeat at " << point << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicFile, ::testing::ValuesIn(tracks),
                         [](const ::testing::TestParamInfo<Track>& track) {
                             // Keeps "pelikor0" and drops ".mid", as a dot is not allowed in a
                             // test name. It relies on the stems being eight characters long.
                             return std::string(track.param.file).substr(0, 8);
                         });

}  // namespace
