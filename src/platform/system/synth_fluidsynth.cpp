// The synthesizer on Linux: FluidSynth with a General MIDI soundfont,
// rendered into the mix between the sequencer's events.
#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_internal.h"
#include "platform/system/synth.h"

namespace plat {

namespace {

constexpr const char* DefaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr int MidiChannels = 16;

fluid_settings_t* settings;
fluid_synth_t* synth;
int synthRate;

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

bool synthOpen(int rate) {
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

void synthClose() {
    fluid_synth_t* oldSynth;
    fluid_settings_t* oldSettings;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        oldSynth = synth;
        oldSettings = settings;
        synth = nullptr;
        settings = nullptr;
    }
    if (oldSynth) delete_fluid_synth(oldSynth);
    if (oldSettings) delete_fluid_settings(oldSettings);
}

bool synthReady() { return synth != nullptr; }

void synthSend(const MidiEvent& e) {
    if (!synth) return;
    int ch = e.status & 0x0F;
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

void synthSilence(bool cut) {
    if (!synth) return;
    for (int ch = 0; ch < MidiChannels; ++ch) fluid_synth_cc(synth, ch, 64, 0);
    if (cut)
        fluid_synth_all_sounds_off(synth, -1);
    else
        fluid_synth_all_notes_off(synth, -1);
}

void synthResetChannels() {
    if (!synth) return;
    for (int ch = 0; ch < MidiChannels; ++ch) {
        fluid_synth_cc(synth, ch, 121, 0);
        fluid_synth_pitch_bend(synth, ch, 8192);
    }
    fluid_synth_program_reset(synth);
}

void synthRender(float* left, float* right, int frames, int sampleRate) {
    if (!synth) return;
    if (synthRate != sampleRate) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        fluid_synth_set_sample_rate(synth, float(sampleRate));
#pragma GCC diagnostic pop
        synthRate = sampleRate;
    }
    fluid_synth_write_float(synth, frames, left, 0, 1, right, 0, 1);
}

bool synthChannelView(int channel, MusicChannelView& out) {
    if (!synth) return false;
    int sfont = 0, bank = 0, preset = 0;
    fluid_synth_get_program(synth, channel, &sfont, &bank, &preset);
    out.program = preset;
    fluid_synth_get_cc(synth, channel, 7, &out.volume);
    fluid_synth_get_pitch_bend(synth, channel, &out.pitchBend);
    return true;
}

// Rendered into the mix, which scales it.
void synthSetVolume(float) {}

}  // namespace plat
