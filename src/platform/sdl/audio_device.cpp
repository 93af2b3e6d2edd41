// The desktop's audio output: one SDL device at its own rate, fed by the
// layer's mixer from SDL's callback. Without a device, a silent sink pulls
// the same mix at the same pace, so sounds end and music reports its end
// just as if it were heard.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/audio_internal.h"

namespace plat {

namespace {

constexpr int SinkRate = 22050;
constexpr int SinkChannels = 2;

SDL_AudioDeviceID device;
int deviceRate = 44100;
int deviceChannels = 2;
uint32_t bufferMs;  // what the device holds beyond the last mix
std::thread sink;
std::atomic<bool> sinkRunning;

void fill(void*, Uint8* stream, int length) {
    int frames = length / int(sizeof(int16_t) * size_t(deviceChannels));
    renderAudio(reinterpret_cast<int16_t*>(stream), frames, deviceRate, deviceChannels);
}

void runSink() {
    using Clock = std::chrono::steady_clock;
    std::vector<int16_t> discard;
    auto start = Clock::now();
    uint64_t rendered = 0;
    while (sinkRunning.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        uint64_t micros = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
        uint64_t target = micros * SinkRate / 1000000;
        if (target <= rendered) continue;
        int frames = int(target - rendered);
        discard.resize(size_t(frames) * SinkChannels);
        renderAudio(discard.data(), frames, SinkRate, SinkChannels);
        rendered = target;
    }
}

}  // namespace

void openAudio() {
    if (device || sinkRunning.load()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = fill;
        // The device's own rate and channel count; SDL converts the sample format.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device) {
            deviceRate = have.freq;
            deviceChannels = have.channels;
            bufferMs = uint32_t(have.samples) * 1000 / uint32_t(have.freq);
            setAudioOutputRate(have.freq);
            SDL_PauseAudioDevice(device, 0);
            return;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    setAudioOutputRate(SinkRate);
    sinkRunning = true;
    sink = std::thread(runSink);
}

void closeAudio() {
    if (device) {
        SDL_CloseAudioDevice(device);
        device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (sinkRunning.exchange(false)) sink.join();
    bufferMs = 0;
    closeMusicDevices();
    stopSystemSound();
}

void audioCatchUp() {}

void audioWaitSystemSound(uint32_t lengthMs) {
    // The output may lag the call by a buffer; give up a second late at most.
    uint32_t start = SDL_GetTicks();
    while (systemSoundPlaying() && SDL_GetTicks() - start < lengthMs + 1000) SDL_Delay(5);
    // Mixed is not yet heard: the device still holds a buffer of it.
    if (device) SDL_Delay(bufferMs);
}

}  // namespace plat
