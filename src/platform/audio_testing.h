// For tests: a look at the mixer's channels.
#pragma once
#include "platform/audio.h"

namespace plat {

// Whether a channel sounds, and how many waves wait behind.
struct MixChannelState {
    bool open;
    const MixWave* playing;
    int queued;
};
MixChannelState mixChannelState(MixSession* session, int channel);

}  // namespace plat
