// RIFF WAVE reader: walks the chunks with every length checked against the
// buffer, so a damaged or hostile file is refused rather than overread.
#include "platform/audio/wave_file.h"

#include <cstring>

namespace plat {

namespace {

// Turns a wave held in memory into mono 16-bit samples in two steps. readWave walks the chunks and
// hands back a view that points into the caller's buffer, so that buffer must outlive the view.
// decodeWave then reads frames through the view, averages the channels and resamples to the wanted
// rate, relying on the format limits readWave has enforced.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t FormatPcm = 1;

}  // namespace

bool readWave(const uint8_t* data, size_t size, WaveView& out) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    // Chunks past the RIFF length are not part of the file.
    size_t end = size;
    // Added in 64 bits, since a stored length near 4 GiB plus 8 would wrap to a tiny end.
    uint64_t riffEnd = uint64_t(le32(data + 4)) + 8;
    if (riffEnd < end) end = size_t(riffEnd);
    // With end below 12, the unsigned end - pos in the loop would wrap to a huge number.
    if (end < 12) return false;

    bool haveFormat = false;
    // Copied to out only at the data chunk, so a refused file leaves out untouched.
    WaveView w{};
    size_t pos = 12;
    while (end - pos >= 8) {
        const uint8_t* chunk = data + pos;
        uint32_t length = le32(chunk + 4);
        if (length > end - pos - 8) return false;
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return false;
            uint16_t tag = le16(body);
            int channels = le16(body + 2);
            uint32_t rate = le32(body + 4);
            int blockAlign = le16(body + 12);
            int bits = le16(body + 14);
            if (tag != FormatPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
            // decodeWave computes offsets from channels and bits alone, so blockAlign has to
            // agree: 16-bit stereo needs 4.
            if (rate == 0 || rate > 192000 || blockAlign != channels * bits / 8) return false;
            w.sampleRate = int(rate);
            w.channels = channels;
            w.bitsPerSample = bits;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The frame count divides by the format's frame size, which is still zero before a
            // format chunk.
            if (!haveFormat) return false;
            w.samples = body;
            // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo give 2 frames.
            w.frameCount = length / size_t(w.channels * w.bitsPerSample / 8);
            out = w;
            return true;
        }
        // Chunk bodies are padded to even lengths.
        size_t step = 8 + size_t(length) + (length & 1);
        // A last chunk may lack its pad byte; stepping over it would put pos past end.
        if (step > end - pos) break;
        pos += step;
    }
    return false;
}

void decodeWave(const WaveView& wave, int sampleRate, std::vector<int16_t>& out) {
    auto sampleAt = [&](size_t frame) -> int {
        int sum = 0;
        for (int c = 0; c < wave.channels; ++c) {
            size_t i = frame * size_t(wave.channels) + size_t(c);
            if (wave.bitsPerSample == 8)
                sum += (int(wave.samples[i]) - 128) * 256;
            else
                sum += int16_t(le16(wave.samples + i * 2));
        }
        return sum / wave.channels;
    };
    out.clear();
    if (wave.frameCount == 0 || sampleRate <= 0) return;
    if (wave.sampleRate == sampleRate) {
        out.resize(wave.frameCount);
        for (size_t i = 0; i < wave.frameCount; ++i) out[i] = int16_t(sampleAt(i));
        return;
    }
    // Keeps the duration: 100 frames at 22050 become 200 at 44100.
    size_t count = size_t(uint64_t(wave.frameCount) * uint64_t(sampleRate) / uint64_t(wave.sampleRate));
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Source position in 32.32 fixed point.
        uint64_t pos = (uint64_t(i) * uint64_t(wave.sampleRate) << 32) / uint64_t(sampleRate);
        size_t a = size_t(pos >> 32);
        int s0 = sampleAt(a);
        // The last frame has no successor, so it is held.
        int s1 = a + 1 < wave.frameCount ? sampleAt(a + 1) : s0;
        out[i] = int16_t(interpolateSample(s0, s1, uint32_t(pos >> 16) & 0xFFFF));
    }
}

}  // namespace plat
