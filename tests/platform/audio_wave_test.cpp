// The RIFF WAVE reader on good files and on damaged ones.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "audio_support.h"
#include "platform/audio/wave_file.h"

using namespace audio_test;

namespace {

// A copy on the heap of exactly `size` bytes, so a read past the end is
// caught by the sanitizers.
bool readExact(const std::vector<uint8_t>& bytes, size_t size, plat::WaveView& out) {
    // An empty vector's data() may be null, so the copy is skipped for size 0 and one byte is
    // allocated to keep the pointer real. The block is freed on return, so a pointer into it left
    // in `out` would dangle; callers here look at the result alone.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(copy.get(), bytes.data(), size);
    bool ok = plat::readWave(copy.get(), size, out);
    return ok;
}

TEST(WaveReader, ReadsTheGameFormat) {
    std::vector<uint8_t> file = waveFile(11025, 1, 8, {0, 128, 255, 130, 126});
    plat::WaveView w;
    ASSERT_TRUE(plat::readWave(file.data(), file.size(), w));
    EXPECT_EQ(w.sampleRate, 11025);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bitsPerSample, 8);
    EXPECT_EQ(w.frameCount, 5u);
    std::vector<int16_t> pcm;
    plat::decodeWave(w, 11025, pcm);
    // Eight-bit samples are unsigned around 128 and become (v - 128) * 256: 0 gives -32768, 255
    // gives 127 * 256 = 32512, and 130 and 126 give 512 and -512.
    EXPECT_EQ(pcm, (std::vector<int16_t>{-32768, 0, 32512, 512, -512}));
}

TEST(WaveReader, SixteenBitStereoIsMixedToMono) {
    std::vector<uint8_t> pcm;
    // The casts keep the two's complement bits of a negative sample without sign extension into
    // the upper half. The values are left and right pairs: the second pair sums to -65536, which
    // needs more than 16 bits before it is halved, and the third cancels to 0.
    for (int v : {1000, 3000, -32768, -32768, 32767, -32767}) put16(pcm, uint32_t(uint16_t(int16_t(v))));
    std::vector<uint8_t> file = waveFile(44100, 2, 16, pcm);
    plat::WaveView w;
    ASSERT_TRUE(plat::readWave(file.data(), file.size(), w));
    EXPECT_EQ(w.frameCount, 3u);
    std::vector<int16_t> mono;
    plat::decodeWave(w, 44100, mono);
    EXPECT_EQ(mono, (std::vector<int16_t>{2000, -32768, 0}));
}

TEST(WaveReader, ResamplesToTheAskedRate) {
    plat::WaveView w;
    std::vector<uint8_t> file = levelWave(10, 100);
    ASSERT_TRUE(plat::readWave(file.data(), file.size(), w));
    std::vector<int16_t> up, down;
    plat::decodeWave(w, 44100, up);
    plat::decodeWave(w, 5512, down);
    // 44100 is exactly four times 11025, while 5512 is not quite half of it, so the second length
    // is cut to a whole frame: 1102 frames would give 4408 up and 550 down.
    EXPECT_EQ(up.size(), w.frameCount * 4);
    EXPECT_EQ(down.size(), w.frameCount * 5512 / 11025);
    // Interpolating between equal samples must give the same sample, so the level stays 10 * 256 =
    // 2560 right to the end of the buffer. ASSERT stops at the first wrong sample instead of
    // reporting thousands.
    for (int16_t s : up) ASSERT_EQ(s, 10 * 256);
}

TEST(WaveReader, SkipsOtherChunksAndTheirPadding) {
    std::vector<uint8_t> base = levelWave(5, 10);
    // fmt, then an odd-length LIST chunk with its pad byte, then data.
    std::vector<uint8_t> file(base.begin(), base.begin() + 36);
    for (char c : std::string("LIST")) file.push_back(uint8_t(c));
    // The length counts the three data bytes and not the pad byte after them. A reader that
    // skipped just 3 bytes would look for the next chunk id one byte early and miss the data
    // chunk.
    put32(file, 3);
    file.insert(file.end(), {'a', 'b', 'c', 0});
    file.insert(file.end(), base.begin() + 36, base.end());
    file.insert(file.end(), {'j', 'u', 'n', 'k'});  // past the RIFF length: not read
    // The RIFF length leaves out its own 8-byte header, and here also the 4 junk bytes, which puts
    // them outside the file as the reader should see it.
    uint32_t riff = uint32_t(file.size() - 8 - 4);
    std::memcpy(file.data() + 4, &riff, 4);
    plat::WaveView w;
    ASSERT_TRUE(plat::readWave(file.data(), file.size(), w));
    // In 8-bit mono a frame is one byte, so the frame count is the file size less the 44 bytes of
    // headers.
    EXPECT_EQ(w.frameCount, base.size() - 44);
}

TEST(WaveReader, RefusesWhatItCannotPlay) {
    // Overwrites bytes of a good file in place, so each patched case differs from a playable file
    // in one field. `at` plus the patch must stay inside the file, as memcpy does not check.
    auto patched = [](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = levelWave(10, 20);
        std::memcpy(f.data() + at, bytes.data(), bytes.size());
        return f;
    };
    // Offsets used by the patches: 4 RIFF length, 12 fmt id, 16 fmt length, 24 rate, 32 block
    // align, 36 data id, 40 data length. A RIFF length of 20 ends the file at byte 28, while the
    // fmt body runs from 20 to 36. The huge lengths also catch 32-bit wrap-around: 20 + 0xFFFFFFF0
    // comes out as 4, which would pass a plain end check.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"not RIFF", patched(0, {'R', 'I', 'F', 'X'})},
        {"not WAVE", patched(8, {'A', 'V', 'I', ' '})},
        {"RIFF length zero", patched(4, {0, 0, 0, 0})},
        {"RIFF length ends inside fmt", patched(4, {20, 0, 0, 0})},
        {"float samples", waveFile(11025, 1, 32, std::vector<uint8_t>(40), 3)},
        {"24 bit", waveFile(11025, 1, 24, std::vector<uint8_t>(60))},
        {"three channels", waveFile(11025, 3, 8, std::vector<uint8_t>(60))},
        {"ADPCM", waveFile(11025, 1, 8, std::vector<uint8_t>(60), 2)},
        {"zero rate", patched(24, {0, 0, 0, 0})},
        {"wrong block align", patched(32, {2, 0})},
        {"short fmt chunk", patched(16, {12, 0, 0, 0})},
        {"fmt chunk past the end", patched(16, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"no fmt chunk", patched(12, {'d', 'a', 't', 'x'})},
        {"data past the end", patched(40, {0xFF, 0xFF, 0, 0})},
        {"huge data length", patched(40, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"no data chunk", patched(36, {'d', 'a', 't', 'x'})},
    };
    for (const Case& c : cases) {
        plat::WaveView w;
        EXPECT_FALSE(readExact(c.file, c.file.size(), w)) << c.what;
    }
}

TEST(WaveReader, EveryTruncationIsRefused) {
    std::vector<uint8_t> file = levelWave(10, 5);
    plat::WaveView w;
    // Starts at 0 bytes and stops one short of the full size, so losing even the last sample byte
    // is a refusal. The full file is then accepted, which shows the length alone was the reason.
    for (size_t n = 0; n < file.size(); ++n) EXPECT_FALSE(readExact(file, n, w)) << n;
    EXPECT_TRUE(readExact(file, file.size(), w));
}

// Found by fuzzing: neighbours at opposite extremes, resampled up, made the
// interpolation overflow. Every sample lies on the line between its two.
TEST(WaveReader, InterpolatesBetweenExtremesWithoutOverflow) {
    const int source[] = {-32768, 32767, -32768, 32767};
    std::vector<uint8_t> pcm;
    for (int v : source) put16(pcm, uint32_t(uint16_t(int16_t(v))));
    std::vector<uint8_t> file = waveFile(8000, 1, 16, pcm);
    plat::WaveView w;
    ASSERT_TRUE(plat::readWave(file.data(), file.size(), w));
    std::vector<int16_t> out;
    plat::decodeWave(w, 11025, out);
    // 4 * 11025 / 8000 is 5.51, cut to 5 output samples.
    ASSERT_EQ(out.size(), 4u * 11025 / 8000);
    for (size_t i = 0; i < out.size(); ++i) {
        // The position of output sample i on the source's time line. For i = 1 it is 0.726, so the
        // expected value is -32768 + 65535 * 0.726, about 14786. The step of 65535 between
        // neighbours does not fit in 16 bits.
        double at = double(i) * 8000 / 11025;
        size_t a = size_t(at);
        // The last source sample has no right neighbour and is held, which keeps the index inside
        // the array.
        double s1 = a + 1 < 4 ? source[a + 1] : source[a];
        double expected = source[a] + (s1 - source[a]) * (at - double(a));
        // The tolerance of 2 leaves room for the rounding of the position and of the result.
        EXPECT_NEAR(out[i], expected, 2.0) << i;
    }
}

}  // namespace
