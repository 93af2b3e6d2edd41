// The Standard MIDI File reader and the tempo map, on files written by
// other writers (mido with running status, abc2midi, our compositions) and
// on damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/audio/midi_file.h"
#include "support/systems.h"

namespace {

// Reads MIDI files into a MidiSong and checks the merged event list, the tempo map and the length
// computed from them. The bytes come from stored fixtures, from arrays built in place, from an
// abc2midi run and from the build's data directory. Each test reads its own bytes and fills its
// own song, so the order of the tests does not matter. A file that cannot be opened gives an empty
// vector here, which callers have to tell apart from a reader failure. The refusal tests go
// through readExact, which controls exactly how much memory the reader may touch.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fixture(const char* name) { return std::string(PELIKOR_SOURCE_DIR) + "/tests/fixtures/audio/" + name; }

// The reader gets a heap block of exactly `size` bytes, so a read past the end leaves the
// allocation, where a memory checker can report it; the whole vector would hide such a read in a
// truncation test. `size` must not exceed bytes.size(). Zero still allocates one byte, and the
// copy is skipped because an empty vector's data() may be null.
bool readExact(const std::vector<uint8_t>& bytes, size_t size, plat::MidiSong& out) {
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(copy.get(), bytes.data(), size);
    return plat::readMidiFile(copy.get(), size, out);
}

// Counts over all channels, since the mask drops the channel nibble. Tempo changes share the event
// list under their own status value and are left out by name, so they cannot be taken for a
// channel message of the same high nibble. A note-on with velocity 0 counts as 0x90 like any
// other.
int countKind(const plat::MidiSong& s, uint8_t kind) {
    int n = 0;
    for (const plat::MidiEvent& e : s.events) n += (e.status & 0xF0) == kind && e.status != plat::MidiStatusTempo;
    return n;
}

TEST(MidiReader, FormatZeroWithRunningStatus) {
    std::vector<uint8_t> bytes = readBytes(fixture("format0.mid"));
    ASSERT_FALSE(bytes.empty());
    plat::MidiSong song;
    ASSERT_TRUE(plat::readMidiFile(bytes.data(), bytes.size(), song));
    EXPECT_EQ(song.format, 0);
    EXPECT_EQ(song.ticksPerQuarter, 480);
    // Six note events, all status 0x90 after the first (running status);
    // the sysex and the text metas are skipped.
    EXPECT_EQ(countKind(song, 0x90), 6);
    EXPECT_EQ(countKind(song, 0xC0), 1);
    EXPECT_EQ(countKind(song, 0xB0), 1);
    EXPECT_EQ(countKind(song, 0xE0), 1);
    // The four counts above make nine (6 + 1 + 1 + 1), so this total also shows that no skipped
    // sysex or text meta left an event behind.
    EXPECT_EQ(song.events.size(), 9u + 2u);  // and two tempo changes
    const plat::MidiEvent* bend = nullptr;
    for (const plat::MidiEvent& e : song.events)
        if (e.status == 0xE0) bend = &e;
    ASSERT_NE(bend, nullptr);
    // A pitch bend is 14 bits, the low seven in data1, with 8192 as the centre. Here 6192 is 48 *
    // 128 + 48, so both data bytes are 48.
    EXPECT_EQ(bend->data1 | bend->data2 << 7, 8192 - 2000);
    EXPECT_EQ(bend->micros, 600000u);
    EXPECT_EQ(song.lastTick, 1920u);
    EXPECT_EQ(plat::midiLengthMillis(song), 1800u);
}

TEST(MidiReader, FormatOneMergesTracksInTimeOrder) {
    std::vector<uint8_t> bytes = readBytes(fixture("format1.mid"));
    plat::MidiSong song;
    ASSERT_TRUE(plat::readMidiFile(bytes.data(), bytes.size(), song));
    EXPECT_EQ(song.format, 1);
    EXPECT_EQ(song.trackCount, 3);
    EXPECT_EQ(song.ticksPerQuarter, 96);
    EXPECT_EQ(countKind(song, 0x90), 6 + 8);
    // Equal ticks are allowed, as events of different tracks may fall together; the check stops at
    // the first pair out of order.
    for (size_t i = 1; i < song.events.size(); ++i) ASSERT_LE(song.events[i - 1].tick, song.events[i].tick);
    // The conductor's tempo at tick 0 comes before the notes of tick 0.
    EXPECT_EQ(song.events[0].status, plat::MidiStatusTempo);
    EXPECT_EQ(song.lastTick, 960u);
    EXPECT_EQ(plat::midiLengthMillis(song), 6500u);
    ASSERT_EQ(song.tempoMap.size(), 3u);
    // With 96 ticks a quarter, tick 384 is four quarters of 500000 us, so 2000000; the next four
    // at 1000000 us each end at 6000000.
    EXPECT_EQ(song.tempoMap[1].micros, 2000000u);
    EXPECT_EQ(song.tempoMap[2].micros, 6000000u);
}

// 500000 us a quarter to tick 384, 1000000 to tick 768, then 250000.
TEST(MidiTempoMap, MillisecondsAndTicksAcrossTempoChanges) {
    std::vector<uint8_t> bytes = readBytes(fixture("format1.mid"));
    plat::MidiSong song;
    ASSERT_TRUE(plat::readMidiFile(bytes.data(), bytes.size(), song));
    // The cases sit on both sides of each tempo change and show that a time inside a tick gives
    // the tick already begun: 1999 ms is 383.8 ticks and gives 383, while 2000 ms gives 384.
    struct Case {
        uint32_t ms;
        uint64_t tick;
    } cases[] = {
        {0, 0},      {1000, 192}, {1999, 383}, {2000, 384}, {3000, 480},
        {4000, 576}, {5990, 767}, {6000, 768}, {6250, 864}, {6500, 960},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::midiMillisToTick(song, c.ms), c.tick) << c.ms;
        // The way back is exact only where the time falls on a whole tick. 1999 and 5990 do not:
        // tick 767 begins near 5989.6 ms, so converting it cannot return 5990.
        if (c.ms % 10 == 0 && c.ms != 5990) {
            EXPECT_EQ(plat::midiTickToMicros(song, c.tick), uint64_t(c.ms) * 1000) << c.tick;
        }
    }
    // Past the end the last tempo goes on.
    EXPECT_EQ(plat::midiMillisToTick(song, 7000), 960u + 192u);
}

TEST(MidiTempoMap, SmpteTimingHasFixedTicks) {
    // 25 frames a second, 40 ticks a frame: one tick is a millisecond.
    std::vector<uint8_t> f = {'M',  'T', 'h',  'd',  0,   0,   0,    6,    0,    0,   0,    1,
                              0xE7, 40,  'M',  'T',  'r', 'k', 0,    0,    0,    12,  0x00, 0x90,
                              60,   100, 0x87, 0x68, 60,  0,   0x00, 0xFF, 0x2F, 0x00};
    plat::MidiSong song;
    ASSERT_TRUE(plat::readMidiFile(f.data(), f.size(), song));
    // SMPTE division has no quarter note to count ticks in, and 0 says so. Code that divides by
    // ticksPerQuarter must handle this case first.
    EXPECT_EQ(song.ticksPerQuarter, 0);
    EXPECT_EQ(plat::midiLengthMillis(song), 1000u);
    EXPECT_EQ(plat::midiMillisToTick(song, 250), 250u);
}

// abc2midi writes the compositions: its files are read as they are.
TEST(MidiReader, ReadsWhatAbc2midiWrites) {
    PELIKOR_SKIP_ON_WINDOWS("abc2midi is a tool of the build machine");
    std::string dir = ::testing::TempDir();
    std::string abc = dir + "/audio_midi_test.abc", mid = dir + "/audio_midi_test.mid";
    {
        std::ofstream out(abc);
        out << "X:1\nT:scale\nM:4/4\nL:1/8\nQ:1/4=100\nK:C\n%%MIDI program 1 73\n"
               "V:1\nCDEF GABc|c2B2 A2G2|\nV:2\n%%MIDI program 2 33\nC,4 G,4|C,8|\n";
    }
    std::string command = "abc2midi " + abc + " -o " + mid + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<uint8_t> bytes = readBytes(mid);
    plat::MidiSong song;
    ASSERT_TRUE(plat::readMidiFile(bytes.data(), bytes.size(), song));
    EXPECT_EQ(song.format, 1);
    // The tune has twelve notes in the first voice and three in the second; with the two program
    // changes that makes 17, the least that passes.
    EXPECT_EQ(countKind(song, 0xC0) + countKind(song, 0x90) > 16, true);
    // Two bars of 4/4 at 100 quarters a minute: 4.8 s.
    EXPECT_NEAR(double(plat::midiLengthMillis(song)), 4800.0, 50.0);
}

// The game's three compositions, once the build has put them beside the program.
TEST(MidiReader, ReadsTheCompositions) {
    // The lengths are lower bounds, so a composition may grow without touching this table but
    // fails if it comes out shorter.
    struct Track {
        const char* file;
        uint32_t atLeastMs;
    } tracks[] = {{"pelikor0.mid", 106000}, {"pelikor1.mid", 158000}, {"pelikor2.mid", 171000}};
    int found = 0;
    for (const Track& t : tracks) {
        std::vector<uint8_t> bytes = readBytes(std::string(PELIKOR_BINARY_DIR) + "/data/" + t.file);
        // A missing composition is passed over without failing; the test is skipped only when none
        // of them is found.
        if (bytes.empty()) continue;
        ++found;
        plat::MidiSong song;
        ASSERT_TRUE(plat::readMidiFile(bytes.data(), bytes.size(), song)) << t.file;
        EXPECT_GE(plat::midiLengthMillis(song), t.atLeastMs) << t.file;
    }
    if (!found) GTEST_SKIP() << "no compositions in the build's data directory";
}

TEST(MidiReader, RefusesDamagedFiles) {
    std::vector<uint8_t> good = readBytes(fixture("format0.mid"));
    ASSERT_GT(good.size(), 40u);
    // Overwrites bytes in a copy and never changes the size, so the patch must fit inside the
    // file. The size check above covers this: the furthest patch ends at byte 22.
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::memcpy(f.data() + at, bytes.data(), bytes.size());
        return f;
    };
    // The fields are big-endian, high byte first, so a division of 0xE128 is stored as 0xE1, 0x28.
    // The track count is only what the header claims; nothing here adds the tracks.
    auto header = [](uint16_t format, uint16_t tracks, uint16_t division) {
        return std::vector<uint8_t>{'M',
                                    'T',
                                    'h',
                                    'd',
                                    0,
                                    0,
                                    0,
                                    6,
                                    uint8_t(format >> 8),
                                    uint8_t(format),
                                    uint8_t(tracks >> 8),
                                    uint8_t(tracks),
                                    uint8_t(division >> 8),
                                    uint8_t(division)};
    };
    // Appends one track chunk without touching the header's count, which lets a case claim two
    // tracks and carry one. Only the last length byte is filled in, so a body must stay under 256
    // bytes.
    auto withTrack = [&](std::vector<uint8_t> h, std::vector<uint8_t> body) {
        h.insert(h.end(), {'M', 'T', 'r', 'k', 0, 0, 0});
        h.push_back(uint8_t(body.size()));
        h.insert(h.end(), body.begin(), body.end());
        return h;
    };
    const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
    // Closes the events with an end-of-track meta, so a missing end is not what gets the file
    // refused. The cases cut by the track end call withTrack directly instead: the 0x00 that
    // starts the end meta would otherwise serve as the missing velocity of the cut note.
    auto track = [&](std::vector<uint8_t> events) {
        events.insert(events.end(), end.begin(), end.end());
        return withTrack(header(0, 1, 96), events);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"not MThd", patched(0, {'M', 'T', 'h', 'x'})},
        {"format 2", withTrack(header(2, 1, 96), end)},
        {"format 0 with two tracks", withTrack(withTrack(header(0, 2, 96), end), end)},
        {"no tracks", header(1, 0, 96)},
        {"missing track", withTrack(header(1, 2, 96), end)},
        {"zero division", withTrack(header(0, 1, 0), end)},
        {"bad SMPTE rate", withTrack(header(0, 1, 0xE128), end)},
        {"short header", patched(4, {0, 0, 0, 4})},
        {"header past the end", patched(4, {0x7F, 0, 0, 0})},
        {"track past the end", patched(18, {0, 0, 0x7F, 0})},
        {"running status with no status", track({0x00, 60, 100})},
        {"data byte with the high bit", track({0x00, 0x90, 60, 0x80})},
        {"five-byte delta", track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100})},
        {"meta past the track", track({0x00, 0xFF, 0x01, 0x40, 'a'})},
        {"sysex past the track", track({0x00, 0xF0, 0x40, 0x7E})},
        {"short tempo", track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})},
        {"zero tempo", track({0x00, 0xFF, 0x51, 0x03, 0, 0, 0})},
        {"system real-time in a file", track({0x00, 0xF8})},
        {"note cut by the track end", withTrack(header(0, 1, 96), {0x00, 0x90, 60})},
        {"delta cut by the track end", withTrack(header(0, 1, 96), {0x00, 0x90, 60, 100, 0x81})},
        {"meta cancels running status", track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x00, 0x10, 60, 0})},
    };
    for (const Case& c : cases) {
        plat::MidiSong song;
        EXPECT_FALSE(readExact(c.file, c.file.size(), song)) << c.what;
    }
    // The same event lists with a status byte in place are fine.
    plat::MidiSong song;
    // Differs from the last refused case only by the 0x90 after the second delta, which pins that
    // refusal on the missing status and not on the meta event.
    std::vector<uint8_t> fine = track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x00, 0x10, 0x90, 60, 0});
    EXPECT_TRUE(readExact(fine, fine.size(), song));
}

TEST(MidiReader, EveryTruncationIsRefused) {
    for (const char* name : {"format0.mid", "format1.mid"}) {
        std::vector<uint8_t> file = readBytes(fixture(name));
        plat::MidiSong song;
        // Every proper prefix is tried, from no bytes at all to one byte short. The whole file
        // must then be read, so the refusals come from the cut and not from the fixture.
        for (size_t n = 0; n < file.size(); ++n) EXPECT_FALSE(readExact(file, n, song)) << name << " " << n;
        EXPECT_TRUE(readExact(file, file.size(), song)) << name;
    }
}

}  // namespace
