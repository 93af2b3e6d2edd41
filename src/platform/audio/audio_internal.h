// What the audio pieces of the platform layer share among themselves and
// with the two backends' output code.
#pragma once
#include <cstdint>
#include <mutex>

namespace plat {

struct Window;

// Levels of the output mix: the effects well above the music, the music
// loud enough to carry the screens that play nothing else. Several effects
// at once sum to about twice one effect's peak; the soft limiter on the sum
// takes what goes above its knee, so the mix never reaches full scale.
constexpr float EffectsLevel = 0.5f;  // every mixer channel and the system sound
constexpr double MusicGain = 0.56;    // the synthesizer's gain
constexpr float LimiterKnee = 0.6f;   // of full scale: below it the sum is untouched
constexpr float LimiterCeiling = 0.97f;

// Held while mixing and while the window thread changes what is mixed.
std::mutex& audioLock();

// Provided by each backend.
// Brings the output up to the present before a command changes it (the
// headless capture renders up to the virtual clock; a device needs nothing).
void audioCatchUp();
// Returns when the system sound voice has finished (about `lengthMs`).
void audioWaitSystemSound(uint32_t lengthMs);

// The output's rate, told by the backend before it renders; the
// synthesizer is made for it.
void setAudioOutputRate(int sampleRate);

// Music, mixed under the lock: fills `left` and `right` with the synthesizer.
void renderMusic(float* left, float* right, int frames, int sampleRate);
// Whether anyone keeps the music (on by default). Unheard, the sequencer
// keeps its clock, its events and every channel's state, but starts no
// notes and synthesizes nothing, so `left` and `right` stay as they are:
// the headless host's output is costly to make and usually let go.
void setMusicHeard(bool heard);
// Closes every music device without notifications and frees the synthesizer.
void shutdownMusic();
void closeMusicDevices();
// Stops the system sound voice without waiting for the output.
void stopSystemSound();

// Notifications found under the lock are posted once it is released, so the
// message queue's own lock is never taken inside ours.
void queueMusicNotify(Window* window, uintptr_t code, intptr_t deviceId);
void postQueuedMusicNotifies();

}  // namespace plat
