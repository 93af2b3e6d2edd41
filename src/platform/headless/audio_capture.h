// The headless backend's audio: the output is rendered in the run's virtual
// time, and kept in memory, streamed to a 16-bit WAV file, or let go.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

constexpr int HeadlessAudioRate = 22050;
constexpr int HeadlessAudioChannels = 1;

// Where the rendered output goes from the next openAudio on. The mix runs
// in every case, so sounds end and music reports its end on time; the music
// is synthesized only when the output is kept (AudioKeepNone leaves it out,
// which makes a run without a WAV file about twice as fast).
enum HeadlessAudioKeep { AudioKeepNone, AudioKeepMemory, AudioKeepFile };
// AudioKeepFile creates `path` at once and writes to it as the output is
// rendered, so a long run keeps no samples; false when it cannot be made.
bool headlessCaptureAudio(HeadlessAudioKeep keep, const char* path = nullptr);
// Puts the final sizes in the WAV file's header and closes it; false if any
// write failed. Nothing to do (true) when no file is open.
bool headlessFinishAudioFile();

// Renders the output up to `virtualMs` (a tick of the virtual clock); the
// capture starts at the tick at which openAudio was called. Never goes back.
void headlessAdvanceAudio(uint32_t virtualMs);
// What was kept in memory so far, as a PCM 16-bit WAV file.
bool headlessWriteWav(const char* path);
// The samples kept in memory (HeadlessAudioChannels interleaved).
const int16_t* headlessAudioSamples(size_t* count);

}  // namespace plat
