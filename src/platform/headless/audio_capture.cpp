// Headless audio: the same mix as the device, rendered in virtual time.
// Every command first renders up to the virtual present, so a sound played
// at tick T starts at T in the capture.
#include "platform/headless/audio_capture.h"

#include <cstdio>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/audio_internal.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace plat {

namespace {

bool capturing;
uint32_t startTick;
uint64_t renderedFrames;
std::vector<int16_t> captured;
bool rendering;  // a notification posted while rendering must not re-enter

void put16(FILE* f, uint16_t v) {
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void put32(FILE* f, uint32_t v) {
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

}  // namespace

void openAudio() {
    capturing = true;
    startTick = getTickCount();
    renderedFrames = 0;
    captured.clear();
    setAudioOutputRate(HeadlessAudioRate);
}

void closeAudio() {
    closeMusicDevices();
    stopSystemSound();
    capturing = false;
}

void headlessAdvanceAudio(uint32_t virtualMs) {
    if (!capturing || rendering) return;
    uint32_t elapsed = virtualMs - startTick;
    // A tick before the start (the clock never runs back) is ignored.
    if (elapsed > 0x80000000u) return;
    uint64_t target = uint64_t(elapsed) * HeadlessAudioRate / 1000;
    if (target <= renderedFrames) return;
    rendering = true;
    size_t at = captured.size();
    captured.resize(at + size_t(target - renderedFrames) * HeadlessAudioChannels);
    renderAudio(captured.data() + at, int(target - renderedFrames), HeadlessAudioRate, HeadlessAudioChannels);
    renderedFrames = target;
    rendering = false;
}

bool headlessWriteWav(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    uint32_t bytes = uint32_t(captured.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, HeadlessAudioChannels);
    put32(f, HeadlessAudioRate);
    put32(f, HeadlessAudioRate * HeadlessAudioChannels * 2);
    put16(f, HeadlessAudioChannels * 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (int16_t s : captured) put16(f, uint16_t(s));
    return std::fclose(f) == 0;
}

const int16_t* headlessAudioSamples(size_t* count) {
    if (count) *count = captured.size();
    return captured.data();
}

void audioCatchUp() { headlessAdvanceAudio(getTickCount()); }

void audioWaitSystemSound(uint32_t lengthMs) {
    // The window thread waits for the sound: so does the virtual clock.
    headless::advanceClock(lengthMs);
    headlessAdvanceAudio(getTickCount());
}

}  // namespace plat
