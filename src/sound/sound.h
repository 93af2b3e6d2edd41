// The 15 sound effects: on the six-channel mixer, or one at a time on the
// system voice when the mixer is off.
#pragma once
#include <cstdint>

#include "platform/audio.h"

namespace pelikor {

// clang-format off
enum SoundId : int {
    PEXPLODE, FLASHBOM, POWERBOM, SIDEBOM, EEXPLODE, EDAMAGE, HITITEM, GETITEM,
    STAGE, ONE, TWO, THREE, FOUR, LASTSTG, CONG,
    SoundCount
};
// clang-format on

struct SoundPlayback {
    const char* name;  // the resource's name
    int channel;
    uint32_t playFlags;
    int wait;  // without the mixer: return only when the sound has played
};
extern const SoundPlayback soundTable[SoundCount];

// The mixer's session and waves while it is open; the effects' data as the
// resources hold it, for the system voice.
struct SoundState {
    plat::MixSession* waveMixSession = nullptr;
    plat::MixWave* mixWaves[SoundCount] = {};
    const uint8_t* soundData[SoundCount] = {};
    uint32_t soundSize[SoundCount] = {};
};
extern SoundState sounds;

void playSound(SoundId id, int flush);
int openWaveMix();
void closeWaveMix();
int loadSoundResources();
plat::MixWave* openWaveResource(plat::MixSession* session, const char* name);
void activateSound(int active);
void pumpSound();

}  // namespace pelikor
