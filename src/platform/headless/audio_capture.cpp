// Headless audio: the same mix as the device, rendered in virtual time.
// Every command first renders up to the virtual present, so a sound played
// at tick T starts at T in the capture.
#include "platform/headless/audio_capture.h"
#include "platform/files.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/audio_internal.h"
#include "platform/core/window_state.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr int BlockFrames = 8192;  // rendered at a time, whatever the gap
constexpr long WavHeaderBytes = 44;
// A RIFF file counts its length in 32 bits; past that the file stops growing.
constexpr uint64_t MaxDataBytes = 0xFFFFFFFFull - 36;

HeadlessAudioKeep keep = AudioKeepNone;
bool capturing;
uint32_t startTick;
uint64_t renderedFrames;
std::vector<int16_t> captured;  // AudioKeepMemory
int16_t block[BlockFrames * HeadlessAudioChannels];
bool rendering;  // a notification posted while rendering must not re-enter

struct WavFile {
    FILE* f;
    uint64_t dataBytes;
    bool failed;
};
WavFile wav;

void put16(uint8_t* b, uint16_t v) {
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
}
void put32(uint8_t* b, uint32_t v) {
    put16(b, uint16_t(v));
    put16(b + 2, uint16_t(v >> 16));
}

bool writeHeader(FILE* f, uint64_t dataBytes) {
    uint8_t h[WavHeaderBytes];
    uint32_t bytes = uint32_t(std::min(dataBytes, MaxDataBytes));
    std::copy_n("RIFF", 4, h);
    put32(h + 4, 36 + bytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, HeadlessAudioChannels);
    put32(h + 24, HeadlessAudioRate);
    put32(h + 28, HeadlessAudioRate * HeadlessAudioChannels * 2);
    put16(h + 32, HeadlessAudioChannels * 2);
    put16(h + 34, 16);
    std::copy_n("data", 4, h + 36);
    put32(h + 40, bytes);
    return std::fwrite(h, 1, sizeof h, f) == sizeof h;
}

bool writeSamples(FILE* f, const int16_t* samples, size_t count) {
    uint8_t bytes[BlockFrames * HeadlessAudioChannels * 2];
    while (count) {
        size_t n = std::min(count, size_t(BlockFrames * HeadlessAudioChannels));
        for (size_t i = 0; i < n; ++i) put16(bytes + 2 * i, uint16_t(samples[i]));
        if (std::fwrite(bytes, 2, n, f) != n) return false;
        samples += n;
        count -= n;
    }
    return true;
}

// The file holds a header and nothing yet: a fresh capture.
void restartFile() {
    wav.dataBytes = 0;
    if (std::fseek(wav.f, 0, SEEK_SET) != 0 || !writeHeader(wav.f, 0) || std::fflush(wav.f) != 0 ||
        ftruncate(fileno(wav.f), WavHeaderBytes) != 0)
        wav.failed = true;
}

void keepBlock(const int16_t* samples, size_t count) {
    if (keep == AudioKeepMemory) {
        captured.insert(captured.end(), samples, samples + count);
    } else if (keep == AudioKeepFile && wav.f && !wav.failed) {
        size_t room = size_t(std::min<uint64_t>(count, (MaxDataBytes - wav.dataBytes) / 2));
        if (!writeSamples(wav.f, samples, room)) wav.failed = true;
        wav.dataBytes += uint64_t(room) * 2;
    }
}

}  // namespace

bool headlessCaptureAudio(HeadlessAudioKeep how, const char* path) {
    headlessFinishAudioFile();
    keep = how;
    setMusicHeard(how != AudioKeepNone);
    std::vector<int16_t>().swap(captured);
    if (how != AudioKeepFile) return true;
    wav = WavFile{path ? openFile(path, "wb") : nullptr, 0, false};
    if (!wav.f) {
        keep = AudioKeepNone;
        setMusicHeard(false);
        return false;
    }
    restartFile();
    return !wav.failed;
}

bool headlessFinishAudioFile() {
    if (!wav.f) return true;
    bool ok = !wav.failed && std::fseek(wav.f, 0, SEEK_SET) == 0 && writeHeader(wav.f, wav.dataBytes);
    ok = std::fclose(wav.f) == 0 && ok;
    wav = WavFile{};
    return ok;
}

void openAudio() {
    capturing = true;
    startTick = backend::ticks();
    renderedFrames = 0;
    captured.clear();
    if (wav.f) restartFile();
    setAudioOutputRate(HeadlessAudioRate);
    setMusicHeard(keep != AudioKeepNone);
}

void closeAudio() {
    closeMusicDevices();
    stopSystemSound();
    capturing = false;
    if (wav.f && std::fflush(wav.f) != 0) wav.failed = true;
}

void headlessAdvanceAudio(uint32_t virtualMs) {
    if (!capturing || rendering) return;
    uint32_t elapsed = virtualMs - startTick;
    // A tick before the start (the clock never runs back) is ignored.
    if (elapsed > 0x80000000u) return;
    uint64_t target = uint64_t(elapsed) * HeadlessAudioRate / 1000;
    rendering = true;
    while (renderedFrames < target) {
        int n = int(std::min<uint64_t>(target - renderedFrames, BlockFrames));
        renderAudio(block, n, HeadlessAudioRate, HeadlessAudioChannels);
        keepBlock(block, size_t(n) * HeadlessAudioChannels);
        renderedFrames += uint64_t(n);
    }
    rendering = false;
}

bool headlessWriteWav(const char* path) {
    FILE* f = openFile(path, "wb");
    if (!f) return false;
    bool ok = writeHeader(f, uint64_t(captured.size()) * 2) && writeSamples(f, captured.data(), captured.size());
    return std::fclose(f) == 0 && ok;
}

const int16_t* headlessAudioSamples(size_t* count) {
    if (count) *count = captured.size();
    return captured.data();
}

void audioCatchUp() { headlessAdvanceAudio(backend::ticks()); }

void audioWaitSystemSound(uint32_t lengthMs) {
    // The window thread waits for the sound: so does the virtual clock.
    headless::advanceClock(lengthMs);
    headlessAdvanceAudio(backend::ticks());
}

}  // namespace plat
