// The MIDI sequencer: walks the merged event list of the loaded song in
// step with the output and drives the synthesizer between rendering chunks,
// so events land on the exact sample. A synthesizer's own MIDI file player
// is not used: it cannot start from a point given in milliseconds.
#include <algorithm>
#include <utility>

#include "platform/audio/audio_internal.h"
#include "platform/audio/sequencer.h"
#include "platform/window.h"

namespace plat {

namespace {

struct Sequencer {
    bool loaded;
    MidiSong song;
    bool playing;
    uint64_t startMicros;
    uint64_t endMicros;
    uint64_t elapsedFrames;  // since startMicros, at `rate`
    int rate;
    size_t next;              // the first event not yet sent
    uint64_t positionMicros;  // where a play without "from" begins
    bool notifyPending;
    Window* notifyWindow;
    intptr_t deviceId;
    bool paused;
};
Sequencer seq;

bool synthTried;
int outputRate = 44100;
bool heard = true;

struct PendingNotify {
    Window* window;
    uintptr_t code;
    intptr_t deviceId;
};
constexpr int MaxPending = 16;
PendingNotify pending[MaxPending];
int pendingCount;

bool isNoteEvent(uint8_t kind) { return kind == 0x80 || kind == 0x90 || kind == 0xA0; }

// A tempo change is the sequencer's own; the rest goes to the synthesizer,
// the notes only while the music is heard.
void sendEvent(const MidiEvent& e) {
    if (e.status == MidiStatusTempo || (!heard && isNoteEvent(e.status & 0xF0))) return;
    synthSend(e);
}

uint64_t nowMicros() { return seq.startMicros + seq.elapsedFrames * 1000000 / uint64_t(seq.rate); }

void stop(bool cut) {
    if (seq.playing) seq.positionMicros = std::min(nowMicros(), seq.endMicros);
    seq.playing = false;
    synthSilence(cut);
}

}  // namespace

void queueMusicNotify(Window* window, uintptr_t code, intptr_t deviceId) {
    if (!window || pendingCount == MaxPending) return;
    pending[pendingCount++] = PendingNotify{window, code, deviceId};
}

void postQueuedMusicNotifies() {
    PendingNotify out[MaxPending];
    int count;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        count = pendingCount;
        std::copy(pending, pending + count, out);
        pendingCount = 0;
    }
    for (int i = 0; i < count; ++i) postMessage(out[i].window, MsgMusicNotify, out[i].code, out[i].deviceId);
}

void setAudioOutputRate(int sampleRate) {
    std::lock_guard<std::mutex> hold(audioLock());
    outputRate = sampleRate;
}

void setMusicHeard(bool on) {
    std::lock_guard<std::mutex> hold(audioLock());
    // Notes left sounding would come back stale when heard again.
    if (heard && !on) synthSilence(true);
    heard = on;
}

bool prepareSynth() {
    int rate;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        if (synthTried) return synthReady();
        synthTried = true;
        rate = outputRate;
    }
    return synthOpen(rate);
}

void shutdownMusic() {
    {
        std::lock_guard<std::mutex> hold(audioLock());
        seq = Sequencer{};
        pendingCount = 0;
        synthTried = false;
    }
    synthClose();
}

void sequencerLoad(MidiSong&& song) {
    sequencerUnload();
    seq.loaded = true;
    seq.song = std::move(song);
}

void sequencerUnload() {
    stop(true);
    seq.paused = false;
    seq.loaded = false;
    seq.song = MidiSong{};
    seq.positionMicros = 0;
}

void sequencerCutNotify(uintptr_t code) {
    if (seq.notifyPending) queueMusicNotify(seq.notifyWindow, code, seq.deviceId);
    seq.notifyPending = false;
}

void sequencerPlay(uint64_t fromMicros, uint64_t toMicros, Window* notifyWindow, intptr_t deviceId) {
    sequencerCutNotify(NotifyAborted);
    stop(false);
    if (!seq.loaded) return;
    const std::vector<MidiEvent>& events = seq.song.events;
    seq.next = 0;
    // Start from a clean channel state, then bring every channel to where
    // the song has it at `fromMicros`: instruments, controllers, bends.
    synthResetChannels();
    while (seq.next < events.size() && events[seq.next].micros < fromMicros) {
        const MidiEvent& e = events[seq.next++];
        uint8_t kind = e.status & 0xF0;
        if (kind == 0xB0 || kind == 0xC0 || kind == 0xD0 || kind == 0xE0) sendEvent(e);
    }
    seq.playing = true;
    seq.startMicros = fromMicros;
    seq.endMicros = toMicros;
    seq.elapsedFrames = 0;
    seq.rate = outputRate;
    seq.positionMicros = fromMicros;
    seq.notifyPending = notifyWindow != nullptr;
    seq.notifyWindow = notifyWindow;
    seq.deviceId = deviceId;
    seq.paused = false;
}

bool sequencerPlaying() { return seq.playing; }

void sequencerPause() {
    if (!seq.playing) return;
    stop(false);
    seq.paused = true;
}

void sequencerResume() {
    if (!seq.paused) return;
    // The notification waiting for the range's end stays the same one.
    Window* notifyWindow = seq.notifyPending ? seq.notifyWindow : nullptr;
    seq.notifyPending = false;
    sequencerPlay(seq.positionMicros, seq.endMicros, notifyWindow, seq.deviceId);
}

bool musicChannelView(int channel, MusicChannelView& out) {
    std::lock_guard<std::mutex> hold(audioLock());
    return synthChannelView(channel, out);
}

uint64_t sequencerPositionMicros() { return seq.playing ? nowMicros() : seq.positionMicros; }

void renderMusic(float* left, float* right, int frames, int sampleRate) {
    int done = 0;
    while (seq.playing) {
        if (seq.rate != sampleRate) {
            seq.startMicros = nowMicros();
            seq.elapsedFrames = 0;
            seq.rate = sampleRate;
        }
        uint64_t now = nowMicros();
        const std::vector<MidiEvent>& events = seq.song.events;
        while (seq.next < events.size() && events[seq.next].micros <= now && events[seq.next].micros < seq.endMicros)
            sendEvent(events[seq.next++]);
        if (now >= seq.endMicros) {
            stop(false);
            seq.positionMicros = seq.endMicros;
            if (seq.notifyPending) sequencerCutNotify(NotifySuccessful);
            break;
        }
        if (done == frames) break;
        uint64_t target = seq.endMicros;
        if (seq.next < events.size()) target = std::min(target, events[seq.next].micros);
        // The first frame at or after the next event.
        uint64_t targetFrame = ((target - seq.startMicros) * uint64_t(sampleRate) + 999999) / 1000000;
        uint64_t count = targetFrame > seq.elapsedFrames ? targetFrame - seq.elapsedFrames : 1;
        int n = int(std::min<uint64_t>(count, uint64_t(frames - done)));
        if (heard) synthRender(left + done, right + done, n, sampleRate);
        seq.elapsedFrames += uint64_t(n);
        done += n;
    }
    if (heard && done < frames) synthRender(left + done, right + done, frames - done, sampleRate);
}

}  // namespace plat
