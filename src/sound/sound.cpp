// Sound effects. Every failure is told in a box and leaves the feature off.
#include "sound/sound.h"

#include <cstdio>

#include "platform/resources.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "shared/options.h"
#include "shared/view.h"

namespace pelikor {

namespace {

// Effects play either through a WaveMix session, on numbered channels, or through the system's
// single-sound call, as waveMixEnabled chooses at each play. The mixer needs openWaveMix first,
// which fills the session and one wave per effect. The system call needs loadSoundResources, which
// fills the raw data and sizes. Both sets live in sounds and are indexed by SoundId, like the
// table of names, channels and flags.
constexpr uint32_t ClearAndStart = plat::WMIX_CLEARQUEUE | plat::WMIX_HIGHPRIORITY;
constexpr char SoundCaption[] = "PELIKOR";

void warn(const char* text) { plat::messageBox(view.mainWindow, text, SoundCaption, plat::IconWarning); }

// The format must hold exactly one %s; a message longer than the buffer is cut off, not overrun.
void warnAbout(const char* format, const char* name) {
    char text[160];
    std::snprintf(text, sizeof text, format, name);
    warn(text);
}

}  // namespace

// Rows follow SoundId. Effects on one channel replace each other through ClearAndStart, while CONG
// is queued and so waits for what channel 0 is still playing.
const SoundPlayback soundTable[SoundCount] = {
    {"PEXPLODE", 0, ClearAndStart, 0}, {"FLASHBOM", 1, ClearAndStart, 0}, {"POWERBOM", 1, ClearAndStart, 0},
    {"SIDEBOM", 1, ClearAndStart, 0},  {"EEXPLODE", 2, ClearAndStart, 0}, {"EDAMAGE", 3, ClearAndStart, 0},
    {"HITITEM", 4, ClearAndStart, 0},  {"GETITEM", 5, ClearAndStart, 0},  {"STAGE", 0, ClearAndStart, 1},
    {"ONE", 0, ClearAndStart, 0},      {"TWO", 0, ClearAndStart, 0},      {"THREE", 0, ClearAndStart, 0},
    {"FOUR", 0, ClearAndStart, 0},     {"LASTSTG", 0, ClearAndStart, 0},  {"CONG", 0, plat::WMIX_QUEUEWAVE, 0},
};

SoundState sounds;

void playSound(SoundId id, int flush) {
    // The range check comes before the id is used as an index.
    if (!options.soundEnabled || id < 0 || id >= SoundCount) return;
    const SoundPlayback& row = soundTable[id];
    if (plat::traceEnabled()) plat::traceEvent("sound", std::string(row.name) + " flush=" + (flush ? "1" : "0"));
    if (!options.waveMixEnabled) {
        // A row with wait set, such as STAGE, holds the caller until the sound has ended. The
        // mixer path below does not look at wait.
        uint32_t flags = plat::SND_MEMORY | (row.wait ? plat::SND_SYNC : plat::SND_ASYNC);
        plat::playSystemSound(sounds.soundData[id], sounds.soundSize[id], flags);
        return;
    }
    // Flushing empties the row's channel first, so even a queued effect starts without waiting.
    if (flush) plat::mixFlushChannel(sounds.waveMixSession, row.channel, plat::WMIX_ALL);
    plat::MixPlayParams params{};
    params.size = 24;
    params.session = sounds.waveMixSession;
    params.channel = row.channel;
    params.wave = sounds.mixWaves[id];
    params.notifyWindow = nullptr;
    params.flags = row.playFlags;
    params.loops = 0;
    plat::mixPlay(&params);
}

// Returns 1 when the mixer is ready and 0 once a step has failed. A failure after the session is
// made leaves it, and the waves opened so far, in sounds, where closeWaveMix can release them.
int openWaveMix() {
    plat::MixInfo info{};
    info.size = plat::MixInfoSize;
    // Only the low 16 bits of the result are compared with 0.
    if (uint16_t(plat::mixGetInfo(&info)) != 0) {
        warn("WAVMIX32.DLLのバージョンが違います。");
        return 0;
    }
    plat::MixConfig config{};
    config.size = 10;
    config.flags = plat::WMIX_CONFIG_CHANNELS | plat::WMIX_CONFIG_SAMPLINGRATE;
    config.channels = 1;
    config.samplingRate = 11;
    sounds.waveMixSession = plat::mixConfigureInit(&config);
    if (!sounds.waveMixSession) {
        warn("WaveMixがオープンできません。");
        return 0;
    }
    for (int id = 0; id < SoundCount; ++id) {
        sounds.mixWaves[id] = openWaveResource(sounds.waveMixSession, soundTable[id].name);
        if (!sounds.mixWaves[id]) {
            warnAbout("サウンドリソース %s の読み込みに失敗しました。", soundTable[id].name);
            return 0;
        }
    }
    if (plat::mixOpenChannel(sounds.waveMixSession, plat::MixChannelCount, plat::WMIX_OPENCOUNT) != 0) {
        warn("WaveMixのチャンネルのオープンに失敗しました。");
        return 0;
    }
    // The window may be inactive by now, so the session starts in the window's present state.
    plat::mixActivate(sounds.waveMixSession, view.appActive != 0);
    return 1;
}

// Null stands both for a missing resource and for a wave the mixer refused; the caller reports
// them alike.
plat::MixWave* openWaveResource(plat::MixSession* session, const char* name) {
    const plat::Resource* r = plat::findResource(name, plat::ResourceWave);
    if (!r) return nullptr;
    return plat::mixOpenWave(session, r->data, r->size);
}

// Channels and waves are released through the session, so it is closed last. Cleared pointers make
// a second call do nothing and let a half-finished opening be closed too.
void closeWaveMix() {
    if (!sounds.waveMixSession) return;
    plat::mixCloseChannel(sounds.waveMixSession, 8, plat::WMIX_ALL);
    for (plat::MixWave*& wave : sounds.mixWaves) {
        if (wave) plat::mixFreeWave(sounds.waveMixSession, wave);
        wave = nullptr;
    }
    plat::mixCloseSession(sounds.waveMixSession);
    sounds.waveMixSession = nullptr;
}

// Keeps pointers to the resource data, not copies. It stops at the first missing sound, leaving
// later entries as they were.
int loadSoundResources() {
    for (int id = 0; id < SoundCount; ++id) {
        const plat::Resource* r = plat::findResource(soundTable[id].name, plat::ResourceWave);
        sounds.soundData[id] = r ? r->data : nullptr;
        sounds.soundSize[id] = r ? uint32_t(r->size) : 0;
        if (!sounds.soundData[id]) {
            warnAbout("サウンドリソース %s のロックに失敗しました。", soundTable[id].name);
            return 0;
        }
    }
    return 1;
}

void activateSound(int active) {
    // No session while the mixer is closed: nothing to tell.
    if (sounds.waveMixSession) plat::mixActivate(sounds.waveMixSession, active != 0);
}

void pumpSound() { plat::mixPump(); }

}  // namespace pelikor
