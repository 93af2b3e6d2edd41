// The headless backend's audio: the output is rendered in the run's virtual
// time into memory and can be written out as a 16-bit WAV file.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

constexpr int HeadlessAudioRate = 22050;
constexpr int HeadlessAudioChannels = 1;

// Renders the output up to `virtualMs` (a tick of the virtual clock); the
// capture starts at the tick at which openAudio was called. Never goes back.
void headlessAdvanceAudio(uint32_t virtualMs);
// Everything captured so far, as a PCM 16-bit WAV file.
bool headlessWriteWav(const char* path);
// The captured samples (HeadlessAudioChannels interleaved).
const int16_t* headlessAudioSamples(size_t* count);

}  // namespace plat
