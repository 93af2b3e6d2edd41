// Shared pieces of the audio tests: WAV files built in memory, a fresh
// headless output per test, and measures over the captured samples.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "midi_out_double.h"
#include "platform/audio.h"
#include "platform/audio/audio_internal.h"
#include "platform/headless/audio_capture.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace audio_test {

constexpr const char* TestSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr uint32_t StartTick = 1000000;

inline void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// A RIFF WAVE file: `pcm` already in the file's sample layout.
inline std::vector<uint8_t> waveFile(int rate, int channels, int bits, const std::vector<uint8_t>& pcm,
                                     int formatTag = 1) {
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    put32(v, uint32_t(36 + pcm.size()));
    for (char c : std::string("WAVEfmt ")) v.push_back(uint8_t(c));
    put32(v, 16);
    put16(v, uint32_t(formatTag));
    put16(v, uint32_t(channels));
    put32(v, uint32_t(rate));
    put32(v, uint32_t(rate * channels * bits / 8));
    put16(v, uint32_t(channels * bits / 8));
    put16(v, uint32_t(bits));
    for (char c : std::string("data")) v.push_back(uint8_t(c));
    put32(v, uint32_t(pcm.size()));
    v.insert(v.end(), pcm.begin(), pcm.end());
    return v;
}

// The game's own format: mono 11025 Hz 8 bit, a constant level (the offset
// from 128), so every sounding wave can be told from the sum.
inline std::vector<uint8_t> levelWave(int level, int ms) {
    return waveFile(11025, 1, 8, std::vector<uint8_t>(size_t(11025 * ms / 1000), uint8_t(128 + level)));
}
// What a 16-bit sample of a sounding wave becomes in the capture, through
// the mix's level for effects; and a level of an 8-bit wave.
inline int heard(int sample) { return int(float(sample) * (1.0f / 32768.0f) * plat::EffectsLevel * 32768.0f); }
inline int captured(int level) { return heard(level * 256); }

// Fresh clock and output; music with the small GM soundfont, or on Windows
// through a recording MIDI device.
inline void freshOutput(const char* soundfont = TestSoundfont) {
    plat::closeAudio();
    setenv("PELIKOR_SOUNDFONT", soundfont, 1);
#ifdef _WIN32
    plat::useMidiOutCalls(recordingMidiOut());
    sentMessages().clear();
#endif
    plat::headless::Config config;
    config.startTick = StartTick;
    plat::headless::configure(config);
    plat::headlessCaptureAudio(plat::AudioKeepMemory);
    plat::openAudio();
    plat::setAudioVolumes(100, 100);
}

// Moves the virtual clock to `ms` after the start and renders up to it.
inline void runTo(uint32_t ms) {
    plat::headless::setClock(StartTick + ms);
    plat::headlessAdvanceAudio(StartTick + ms);
}

inline std::vector<int16_t> capturedSamples() {
    size_t n = 0;
    const int16_t* s = plat::headlessAudioSamples(&n);
    return std::vector<int16_t>(s, s + n);
}

inline size_t frameAt(uint32_t ms) { return size_t(uint64_t(ms) * plat::HeadlessAudioRate / 1000); }

// The captured sample at `ms` after the start.
inline int sampleAt(uint32_t ms) {
    std::vector<int16_t> s = capturedSamples();
    size_t i = frameAt(ms);
    return i < s.size() ? s[i] : -99999;
}

// Root mean square over [fromMs, toMs), 0..1.
inline double rms(uint32_t fromMs, uint32_t toMs) {
    std::vector<int16_t> s = capturedSamples();
    size_t a = frameAt(fromMs), b = std::min(frameAt(toMs), s.size());
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a)) / 32768.0;
}

}  // namespace audio_test
