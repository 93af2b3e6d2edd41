// The six-channel mixer, the one-voice system sound and the output mix.
// Sessions, waves and channels are fixed tables; handles point at rows.
// Waves are converted to their session's rate when opened; the output
// resamples every session and the voice to the device's rate.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/audio_internal.h"
#include "platform/audio/resampler.h"
#include "platform/audio/wave_file.h"
#include "platform/audio_testing.h"
#include "platform/system/synth.h"

namespace plat {

// Mixing is pulled by the output: renderAudio asks for frames, adds up every active session's
// channels and the system voice, joins the music and limits the sum. Commands only change the
// tables below, under audioLock(), and the next render picks the change up. Those that alter or
// report what is sounding first call audioCatchUp(), so frames already due are made from the old
// state. The tables never move or grow, which is why a row's address can serve as a handle.
constexpr int MaxSessions = 4;
constexpr int MaxWaves = 64;
constexpr int QueueLength = 16;

struct MixWave {
    bool active;
    MixSession* session;
    std::vector<int16_t> samples;  // mono, at the session's rate
};

// One entry of a channel's queue. The wave pointer is borrowed from the wave table, so mixFreeWave
// must take out every entry that names a wave before its row is given up.
struct QueuedPlay {
    MixWave* wave;
    // Repeats still to come after the pass now sounding: 0 plays the wave once, 2 plays it three
    // times, and MixLoopForever is never counted down.
    uint16_t loopsLeft;
};

struct MixChannel {
    bool open;
    QueuedPlay queue[QueueLength];  // queue[0] is the one sounding
    int count;
    // The upper 32 bits are the sample index and the lower 32 the fraction, so 0x180000000 lies
    // halfway between samples 1 and 2.
    uint64_t position;  // in the sounding wave, 32.32 fixed point
};

struct MixSession {
    bool active;     // row in use
    bool activated;  // heard; an inactive session runs on silently
    int sampleRate;
    MixChannel channels[MixChannelCount];
};

namespace {

MixSession sessions[MaxSessions];
MixWave waves[MaxWaves];

// The single voice of the system sound. It keeps its samples at the sound's own rate and has no
// queue: a new sound replaces the old one.
struct SystemVoice {
    std::vector<int16_t> samples;
    int sampleRate;
    uint64_t position;  // 32.32
    bool playing;
};
SystemVoice voice;

// Compares addresses without following the pointer, so a handle that points at no row is refused
// without being read. A row that has been closed is refused through its active flag.
template <typename T, int rowCount>
bool rowOf(T* p, T (&table)[rowCount]) {
    for (int i = 0; i < rowCount; ++i)
        if (p == &table[i]) return table[i].active;
    return false;
}

bool validSession(MixSession* s) { return s && rowOf(s, sessions); }
// A wave also has to belong to the session, because its samples were converted to that session's
// rate and would play at the wrong pitch in another.
bool validWave(MixSession* s, MixWave* w) { return w && rowOf(w, waves) && w->session == s; }

void flush(MixChannel& c) {
    c.count = 0;
    c.position = 0;
}

// Drops the sounding wave; the next one starts where it ended, so queued
// waves follow without a gap.
void popFront(MixChannel& c, uint64_t carry) {
    // Needs at least one queued wave. With count 0 the size would wrap round to a huge number.
    std::memmove(&c.queue[0], &c.queue[1], sizeof(QueuedPlay) * size_t(c.count - 1));
    --c.count;
    c.position = c.count ? carry : 0;
}

// A wave at the output's own rate is read sample for sample; any other is
// resampled through the band-limited kernel.
float readAt(const std::vector<int16_t>& pcm, uint64_t position, uint64_t step) {
    // The step is exactly 1 << 32 only when both rates are equal, and then the fraction stays 0.
    // Callers must keep position below the end of the samples, since the index isn't checked here.
    if (step == uint64_t(1) << 32) return float(pcm[size_t(position >> 32)]);
    return resampleAt(pcm, position);
}

// Adds one session's channels, `frames` output frames at `outRate`, to `mix`.
void mixSession(MixSession& s, float* mix, int frames, int outRate) {
    // Source samples per output frame in 32.32: 11025 Hz into 44100 Hz gives 0.25, so four output
    // frames pass for each sample.
    uint64_t step = (uint64_t(s.sampleRate) << 32) / uint64_t(outRate);
    for (MixChannel& c : s.channels) {
        if (!c.open) continue;
        // The count is tested on every frame because a queue can run dry in the middle of a block;
        // the rest of the block then gets nothing from this channel.
        for (int i = 0; i < frames && c.count; ++i) {
            const std::vector<int16_t>& pcm = c.queue[0].wave->samples;
            uint64_t length = uint64_t(pcm.size()) << 32;
            if (c.position >= length) {
                QueuedPlay& q = c.queue[0];
                // An empty wave is dropped even if it should loop. Taking a length of 0 off the
                // position would never bring it below the end, and the loop would not finish.
                if (length && q.loopsLeft) {
                    if (q.loopsLeft != MixLoopForever) --q.loopsLeft;
                    // Keeps the overshoot instead of going back to 0, so a loop stays in step:
                    // ending at 100.25 in a 100-sample wave resumes at 0.25.
                    c.position -= length;
                } else {
                    popFront(c, length ? c.position - length : 0);
                }
                // No sample was written for this frame, so the same frame is tried again with the
                // repeated or next wave. Several very short waves may be passed over this way
                // before one sounds.
                --i;
                continue;
            }
            // Only the adding depends on activation. The position moves on regardless, so a
            // session activated later is heard from where it would have been.
            if (s.activated) mix[i] += readAt(pcm, c.position, step) * (1.0f / 32768.0f);
            c.position += step;
        }
    }
}

void mixVoice(float* mix, int frames, int outRate) {
    // After a stop by playSystemSound the rate is 0 and so is the step, but playing is false then
    // and the loop below doesn't run.
    uint64_t step = (uint64_t(voice.sampleRate) << 32) / uint64_t(outRate);
    uint64_t length = uint64_t(voice.samples.size()) << 32;
    for (int i = 0; i < frames && voice.playing; ++i) {
        mix[i] += readAt(voice.samples, voice.position, step) * (1.0f / 32768.0f);
        voice.position += step;
        // Over as soon as its last sample is out, so a blocking play ends on time.
        if (voice.position >= length) voice.playing = false;
    }
}

// The sum passes unchanged up to LimiterKnee and is bent smoothly toward
// LimiterCeiling above it, so a pile-up of effects over the music is
// squeezed rather than clipped and the output never reaches full scale.
float softLimit(float v) {
    float magnitude = std::fabs(v);
    if (magnitude <= LimiterKnee) return v;
    // The bend uses tanh, whose slope at 0 is 1, so the curve leaves the straight part without a
    // corner. An input of 1.0 gives 0.6 + 0.37 * tanh(0.4 / 0.37), about 0.89.
    constexpr float Room = LimiterCeiling - LimiterKnee;
    float bent = LimiterKnee + Room * std::tanh((magnitude - LimiterKnee) / Room);
    return v < 0 ? -bent : bent;
}

// Full scale 1.0 becomes 32768, one more than an int16_t holds, so both ends are clamped before
// the cast. The cast itself drops the fraction toward zero.
int16_t toSample(float v) {
    float s = v * 32768.0f;
    if (s > 32767.0f) return 32767;
    if (s < -32768.0f) return -32768;
    return int16_t(s);
}

}  // namespace

std::mutex& audioLock() {
    // Built at the first call, so code in other files can take the lock whatever order their
    // globals are set up in.
    static std::mutex m;
    return m;
}

// ---- mixer --------------------------------------------------------------

uint32_t mixGetInfo(MixInfo* info) {
    // The caller states how large its structure is. One smaller than MixInfoSize is refused before
    // a single field is written.
    if (!info || info->size < MixInfoSize) return MixErrVersion;
    info->versionMajor = MixVersionMajor;
    info->versionMinor = MixVersionMinor;
    std::memset(info->date, 0, sizeof info->date);
    std::memcpy(info->date, "Pelikor", 7);
    info->formats = MixFormatAll;
    return MixOk;
}

// Returns a free row, or null when the table is full or the configuration asks for something other
// than mono or one of the three rates. The new session has closed channels and is not activated,
// so it needs mixOpenChannel and mixActivate before it is heard.
MixSession* mixConfigureInit(const MixConfig* config) {
    int rate = 11025;
    if (config) {
        if ((config->flags & WMIX_CONFIG_CHANNELS) && config->channels != 1) return nullptr;
        if (config->flags & WMIX_CONFIG_SAMPLINGRATE) {
            switch (config->samplingRate) {
            case 11: rate = 11025; break;
            case 22: rate = 22050; break;
            case 44: rate = 44100; break;
            default: return nullptr;
            }
        }
    }
    std::lock_guard<std::mutex> hold(audioLock());
    for (MixSession& s : sessions) {
        if (s.active) continue;
        s = MixSession{};
        s.active = true;
        s.sampleRate = rate;
        return &s;
    }
    return nullptr;
}

MixWave* mixOpenWave(MixSession* session, const uint8_t* data, size_t size) {
    WaveView view;
    int rate;
    {
        // The lock is held just long enough to read the rate. Parsing and converting run without
        // it, so a long wave doesn't hold up the output.
        std::lock_guard<std::mutex> hold(audioLock());
        if (!validSession(session)) return nullptr;
        rate = session->sampleRate;
    }
    if (!readWave(data, size, view)) return nullptr;
    std::vector<int16_t> samples;
    decodeWave(view, rate, samples);
    std::lock_guard<std::mutex> hold(audioLock());
    for (MixWave& w : waves) {
        if (w.active) continue;
        w.active = true;
        w.session = session;
        // The row owns the converted samples and keeps no pointer into the caller's data.
        w.samples = std::move(samples);
        return &w;
    }
    return nullptr;
}

uint32_t mixOpenChannel(MixSession* session, int channel, uint32_t flags) {
    std::lock_guard<std::mutex> hold(audioLock());
    if (!validSession(session)) return MixErrBadSession;
    // The flags are compared as whole values, not tested as bits. With WMIX_OPENCOUNT the channel
    // argument is a number of channels: 3 opens channels 0 to 2. A channel that was already open
    // keeps its queue.
    int first = channel, last = channel;
    if (flags == WMIX_OPENALL) {
        first = 0;
        last = MixChannelCount - 1;
    } else if (flags == WMIX_OPENCOUNT) {
        if (channel < 1 || channel > MixChannelCount) return MixErrBadChannel;
        first = 0;
        last = channel - 1;
    } else if (flags != WMIX_OPENSINGLE || channel < 0 || channel >= MixChannelCount) {
        return MixErrBadChannel;
    }
    for (int i = first; i <= last; ++i) session->channels[i].open = true;
    return MixOk;
}

uint32_t mixActivate(MixSession* session, bool active) {
    // Comes before the lock, here and in the commands below: catching up may render, rendering
    // takes the same lock, and a std::mutex can't be locked twice by one thread.
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    if (!validSession(session)) return MixErrBadSession;
    session->activated = active;
    return MixOk;
}

uint32_t mixPlay(const MixPlayParams* params) {
    if (!params) return MixErrBadParam;
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    MixSession* s = params->session;
    if (!validSession(s)) return MixErrBadSession;
    if (params->channel < 0 || params->channel >= MixChannelCount) return MixErrBadChannel;
    MixChannel& c = s->channels[params->channel];
    if (!c.open) return MixErrChannelClosed;
    if (!validWave(s, params->wave)) return MixErrBadWave;
    // Runs after all the handle checks, so a refused call leaves the queue alone, and before the
    // full test, so a play that clears the queue always finds room.
    if (params->flags & WMIX_CLEARQUEUE) flush(c);
    if (c.count == QueueLength) return MixErrQueueFull;
    if (c.count == 0) c.position = 0;
    c.queue[c.count++] = QueuedPlay{params->wave, params->loops};
    return MixOk;
}

uint32_t mixFlushChannel(MixSession* session, int channel, uint32_t flags) {
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    if (!validSession(session)) return MixErrBadSession;
    // With WMIX_ALL the channel argument is ignored. Flushed channels stay open, unlike those
    // reset by mixCloseChannel.
    if (flags & WMIX_ALL) {
        for (MixChannel& c : session->channels) flush(c);
        return MixOk;
    }
    if (channel < 0 || channel >= MixChannelCount) return MixErrBadChannel;
    if (!session->channels[channel].open) return MixErrChannelClosed;
    flush(session->channels[channel]);
    return MixOk;
}

// Nothing to do here, since waves move forward as renderAudio mixes them.
uint32_t mixPump() { return MixOk; }

uint32_t mixCloseChannel(MixSession* session, int channel, uint32_t flags) {
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    if (!validSession(session)) return MixErrBadSession;
    if (flags & WMIX_ALL) {
        for (MixChannel& c : session->channels) c = MixChannel{};
        return MixOk;
    }
    if (channel < 0 || channel >= MixChannelCount) return MixErrBadChannel;
    session->channels[channel] = MixChannel{};
    return MixOk;
}

uint32_t mixFreeWave(MixSession* session, MixWave* wave) {
    audioCatchUp();
    // Declared outside the locked block, so the sample memory is released after the lock.
    std::vector<int16_t> freed;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        if (!validSession(session)) return MixErrBadSession;
        if (!validWave(session, wave)) return MixErrBadWave;
        for (MixChannel& c : session->channels) {
            // Closes the gaps in place and keeps the order. Freeing A from the queue A B A C
            // leaves B C, and B starts at its beginning because the sounding entry went. If only
            // waiting entries go, the sounding wave keeps its position.
            int kept = 0;
            for (int i = 0; i < c.count; ++i) {
                if (c.queue[i].wave != wave) {
                    c.queue[kept++] = c.queue[i];
                } else if (i == 0) {
                    c.position = 0;
                }
            }
            c.count = kept;
        }
        freed.swap(wave->samples);
        wave->active = false;
        wave->session = nullptr;
    }
    return MixOk;
}

uint32_t mixCloseSession(MixSession* session) {
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    if (!validSession(session)) return MixErrBadSession;
    // The session's waves go with it. Its row will be reused, and a wave left behind would then
    // pass as belonging to the next session there.
    for (MixWave& w : waves) {
        if (!w.active || w.session != session) continue;
        w.active = false;
        w.session = nullptr;
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<int16_t>().swap(w.samples);
    }
    *session = MixSession{};
    return MixOk;
}

MixChannelState mixChannelState(MixSession* session, int channel) {
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    if (!validSession(session) || channel < 0 || channel >= MixChannelCount) return MixChannelState{false, nullptr, 0};
    const MixChannel& c = session->channels[channel];
    // The sounding wave is reported apart from those waiting: three entries give the first wave
    // and a count of 2.
    return MixChannelState{c.open, c.count ? c.queue[0].wave : nullptr, c.count > 1 ? c.count - 1 : 0};
}

// ---- system sound -------------------------------------------------------

bool playSystemSound(const uint8_t* data, size_t size, uint32_t flags) {
    // Null data is the way to stop: the samples stay empty, playing becomes false and the call
    // succeeds. Data that can't be read returns false before the voice is touched, so the present
    // sound goes on.
    std::vector<int16_t> samples;
    int rate = 0;
    if (data) {
        WaveView view;
        if (!readWave(data, size, view)) return false;
        rate = view.sampleRate;
        decodeWave(view, rate, samples);
    }
    audioCatchUp();
    {
        std::lock_guard<std::mutex> hold(audioLock());
        voice.samples.swap(samples);
        voice.sampleRate = rate;
        voice.position = 0;
        voice.playing = data && !voice.samples.empty();
    }
    // `samples` now holds the cut sound and is freed outside the lock.
    if (data && !(flags & SND_ASYNC)) {
        uint32_t frames;
        {
            std::lock_guard<std::mutex> hold(audioLock());
            frames = uint32_t(voice.samples.size());
        }
        // Waits without the lock, which the output needs to play the sound to its end. The time is
        // rounded up, so 1000 frames at 22050 Hz give 46 ms, not 45. The product is 64-bit because
        // 32 bits would overflow after about 97 seconds at 44100 Hz.
        audioWaitSystemSound(uint32_t((uint64_t(frames) * 1000 + uint64_t(rate) - 1) / uint64_t(rate)));
    }
    return true;
}

void stopSystemSound() {
    // Declared before the guard and so destroyed after it: the old samples are freed once the lock
    // is released.
    std::vector<int16_t> freed;
    std::lock_guard<std::mutex> hold(audioLock());
    voice.samples.swap(freed);
    voice.playing = false;
}

bool systemSoundPlaying() {
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    return voice.playing;
}

// ---- output -------------------------------------------------------------

namespace {
float musicVolume = 1.0f, effectsVolume = 1.0f;  // under the lock
float percent(int p) { return float(p < 0 ? 0 : p > 100 ? 100 : p) / 100.0f; }
}  // namespace

void setAudioVolumes(int musicPercent, int effectsPercent) {
    // Frames already due are rendered at the old volumes first.
    audioCatchUp();
    std::lock_guard<std::mutex> hold(audioLock());
    musicVolume = percent(musicPercent);
    effectsVolume = percent(effectsPercent);
    synthSetVolume(musicVolume);
}

// Writes frames * channels interleaved samples to `out`. The lock is held for the whole request,
// so a command takes effect between requests, not inside one.
void renderAudio(int16_t* out, int frames, int sampleRate, int channels) {
    constexpr int Block = 512;
    // Static buffers shared by all calls; the lock below keeps two renders from using them at
    // once.
    static float effects[Block], left[Block], right[Block];
    {
        std::lock_guard<std::mutex> hold(audioLock());
        while (frames > 0) {
            // Longer requests are cut to the buffer size: 1200 frames run as 512, 512 and 176.
            int n = std::min(frames, Block);
            std::fill(effects, effects + n, 0.0f);
            // The music buffers need clearing too, since renderMusic leaves them as they are while
            // the music is unheard.
            std::fill(left, left + n, 0.0f);
            std::fill(right, right + n, 0.0f);
            for (MixSession& s : sessions)
                if (s.active) mixSession(s, effects, n, sampleRate);
            mixVoice(effects, n, sampleRate);
            renderMusic(left, right, n, sampleRate);
            const float fxLevel = EffectsLevel * effectsVolume;
            for (int i = 0; i < n; ++i) {
                float fx = effects[i] * fxLevel;
                float l = softLimit(fx + left[i] * musicVolume), r = softLimit(fx + right[i] * musicVolume);
                // Mono output is the mean of the two limited sides. With more than two channels,
                // the ones past left and right are silent.
                if (channels == 1) {
                    *out++ = toSample(0.5f * (l + r));
                    continue;
                }
                *out++ = toSample(l);
                *out++ = toSample(r);
                for (int c = 2; c < channels; ++c) *out++ = 0;
            }
            frames -= n;
        }
    }
    // Stands outside the locked block, as the queued notifications must be posted with the lock
    // released.
    postQueuedMusicNotifies();
}

}  // namespace plat
