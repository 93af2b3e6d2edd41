// The MIDI sequencer: walks the merged event list of the loaded song in
// step with the output and drives FluidSynth between rendering chunks, so
// events land on the exact sample. The MIDI file player of FluidSynth is not
// used: it cannot start from a point given in milliseconds.
#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/audio/audio_internal.h"
#include "platform/audio/sequencer.h"
#include "platform/window.h"

namespace plat {

namespace {

constexpr const char* DefaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr int MidiChannels = 16;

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

fluid_settings_t* settings;
fluid_synth_t* synth;
int synthRate;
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

void send(const MidiEvent& e) {
    if (!synth || e.status == MidiStatusTempo) return;
    int ch = e.status & 0x0F;
    if (!heard && isNoteEvent(e.status & 0xF0)) return;
    switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, ch, e.data1); break;
    case 0x90: fluid_synth_noteon(synth, ch, e.data1, e.data2); break;
    case 0xA0: fluid_synth_key_pressure(synth, ch, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(synth, ch, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, ch, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, ch, e.data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, ch, e.data1 | e.data2 << 7); break;
    }
}

// Releases every note, the sustained ones too; `cut` also ends their tails.
void silence(bool cut) {
    if (!synth) return;
    for (int ch = 0; ch < MidiChannels; ++ch) fluid_synth_cc(synth, ch, 64, 0);
    if (cut)
        fluid_synth_all_sounds_off(synth, -1);
    else
        fluid_synth_all_notes_off(synth, -1);
}

uint64_t nowMicros() { return seq.startMicros + seq.elapsedFrames * 1000000 / uint64_t(seq.rate); }

void stop(bool cut) {
    if (seq.playing) seq.positionMicros = std::min(nowMicros(), seq.endMicros);
    seq.playing = false;
    silence(cut);
}

void synthWrite(float* left, float* right, int frames) {
    if (synth && heard) fluid_synth_write_float(synth, frames, left, 0, 1, right, 0, 1);
}

// FluidSynth's soundfont loaders (libinstpatch among them) may print on
// standard error through GLib when a file is damaged, past FluidSynth's own
// log functions. Standard error goes to /dev/null while a soundfont loads;
// what failed is said once, in our words.
int quietStderr() {
    std::fflush(stderr);
    int saved = dup(2);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) ::close(null);
    return saved;
}

void restoreStderr(int saved) {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
}

// Music goes on silent, on time; the player is told once why, and how to
// choose another soundfont.
void reportSoundfont(const char* path) {
    const char* why = access(path, F_OK) != 0   ? "not found"
                      : access(path, R_OK) != 0 ? "cannot be read"
                                                : "is not a usable soundfont";
    std::fprintf(stderr, "pelikor: music is silent: soundfont %s %s (choose another with PELIKOR_SOUNDFONT=FILE)\n",
                 path, why);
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
    if (heard && !on && synth) fluid_synth_all_sounds_off(synth, -1);
    heard = on;
}

bool prepareSynth() {
    int rate;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        if (synthTried) return synth != nullptr;
        synthTried = true;
        rate = outputRate;
    }
    // The library's own messages are not for the player; a failure is
    // reported below, in one line.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    const char* named = std::getenv("PELIKOR_SOUNDFONT");
    const char* path = named && *named ? named : DefaultSoundfont;
    fluid_settings_t* s = new_fluid_settings();
    fluid_synth_t* made = nullptr;
    if (s) {
        fluid_settings_setnum(s, "synth.sample-rate", double(rate));
        fluid_settings_setnum(s, "synth.gain", MusicGain);
        // Every call into the synthesizer is made under our own lock.
        fluid_settings_setint(s, "synth.threadsafe-api", 0);
        made = new_fluid_synth(s);
    }
    int loaded = FLUID_FAILED;
    if (made) {
        int saved = quietStderr();
        loaded = fluid_synth_sfload(made, path, 1);
        restoreStderr(saved);
    }
    if (loaded == FLUID_FAILED) {
        if (made) delete_fluid_synth(made);
        if (s) delete_fluid_settings(s);
        reportSoundfont(path);
        return false;
    }
    std::lock_guard<std::mutex> hold(audioLock());
    settings = s;
    synth = made;
    synthRate = rate;
    return true;
}

void shutdownMusic() {
    fluid_synth_t* oldSynth;
    fluid_settings_t* oldSettings;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        seq = Sequencer{};
        pendingCount = 0;
        oldSynth = synth;
        oldSettings = settings;
        synth = nullptr;
        settings = nullptr;
        synthTried = false;
    }
    if (oldSynth) delete_fluid_synth(oldSynth);
    if (oldSettings) delete_fluid_settings(oldSettings);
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
    if (synth) {
        // Start from a clean channel state, then bring every channel to where
        // the song has it at `fromMicros`: instruments, controllers, bends.
        for (int ch = 0; ch < MidiChannels; ++ch) {
            fluid_synth_cc(synth, ch, 121, 0);
            fluid_synth_pitch_bend(synth, ch, 8192);
        }
        fluid_synth_program_reset(synth);
    }
    while (seq.next < events.size() && events[seq.next].micros < fromMicros) {
        const MidiEvent& e = events[seq.next++];
        uint8_t kind = e.status & 0xF0;
        if (kind == 0xB0 || kind == 0xC0 || kind == 0xD0 || kind == 0xE0) send(e);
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
    if (!synth) return false;
    int sfont = 0, bank = 0, preset = 0;
    fluid_synth_get_program(synth, channel, &sfont, &bank, &preset);
    out.program = preset;
    fluid_synth_get_cc(synth, channel, 7, &out.volume);
    fluid_synth_get_pitch_bend(synth, channel, &out.pitchBend);
    return true;
}

uint64_t sequencerPositionMicros() { return seq.playing ? nowMicros() : seq.positionMicros; }

void renderMusic(float* left, float* right, int frames, int sampleRate) {
    if (synth && synthRate != sampleRate) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        fluid_synth_set_sample_rate(synth, float(sampleRate));
#pragma GCC diagnostic pop
        synthRate = sampleRate;
    }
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
            send(events[seq.next++]);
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
        synthWrite(left + done, right + done, n);
        seq.elapsedFrames += uint64_t(n);
        done += n;
    }
    if (done < frames) synthWrite(left + done, right + done, frames - done);
}

}  // namespace plat
