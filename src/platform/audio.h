// Sound and music of the platform layer: a six-channel mixer with sessions
// and waves opened from memory, a one-voice system sound player, and music
// driven by the classic media-control command strings.
//
// Everything here is called from the window thread. Mixing runs in the
// audio output (SDL's callback, or the headless capture) under the layer's
// lock; calls here only change what the next rendered samples hold.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

struct Window;

// ---- mixer --------------------------------------------------------------

// Play flags.
constexpr uint32_t WMIX_QUEUEWAVE = 0x00;     // queue behind what the channel plays
constexpr uint32_t WMIX_CLEARQUEUE = 0x01;    // empty the channel's queue, start at once
constexpr uint32_t WMIX_HIGHPRIORITY = 0x04;  // accepted: nothing is mixed ahead, every play starts at once
// Flush and close flags.
constexpr uint32_t WMIX_ALL = 0x01;      // every channel of the session
constexpr uint32_t WMIX_NOREMIX = 0x02;  // accepted; nothing is pre-mixed here
// Open-channel flags.
constexpr uint32_t WMIX_OPENSINGLE = 0;  // the one channel given
constexpr uint32_t WMIX_OPENALL = 1;     // every channel
constexpr uint32_t WMIX_OPENCOUNT = 2;   // channels 0 .. n-1
// Configuration flags: which fields of MixConfig are given.
constexpr uint32_t WMIX_CONFIG_CHANNELS = 0x01;
constexpr uint32_t WMIX_CONFIG_SAMPLINGRATE = 0x02;

constexpr int MixChannelCount = 6;
constexpr uint16_t MixInfoSize = 20;  // the information record's size field
constexpr uint8_t MixVersionMajor = 2;
constexpr uint8_t MixVersionMinor = 0;
// Loop count that never ends.
constexpr uint16_t MixLoopForever = 0xFFFF;

enum MixResult : uint32_t {
    MixOk = 0,
    MixErrBadSession = 1,
    MixErrBadWave = 2,
    MixErrBadChannel = 3,
    MixErrChannelClosed = 4,
    MixErrBadParam = 5,
    MixErrQueueFull = 6,
    MixErrVersion = 7,
};

// Wave format bits of MixInfo::formats: rate (11, 22, 44 kHz) x mono/stereo x 8/16 bit.
constexpr uint32_t MixFormatAll = 0x0FFF;

#pragma pack(push, 1)
struct MixInfo {
    uint16_t size;  // set by the caller to MixInfoSize
    uint8_t versionMajor;
    uint8_t versionMinor;
    char date[12];
    uint32_t formats;
};
struct MixConfig {
    uint16_t size;
    uint32_t flags;         // WMIX_CONFIG_*
    uint16_t channels;      // 1 (mono sessions only)
    uint16_t samplingRate;  // 11, 22 or 44 (kHz, as 11025, 22050, 44100)
};
#pragma pack(pop)

struct MixSession;
struct MixWave;

struct MixPlayParams {
    uint16_t size;
    MixSession* session;
    int channel;
    MixWave* wave;
    Window* notifyWindow;  // accepted, never notified
    uint32_t flags;        // WMIX_CLEARQUEUE, WMIX_HIGHPRIORITY, WMIX_QUEUEWAVE
    uint16_t loops;        // extra repeats; MixLoopForever repeats until flushed
};

// Fills the record; a size field below MixInfoSize is another version: MixErrVersion.
uint32_t mixGetInfo(MixInfo* info);
// A new session, inactive (silent) until mixActivate; null when the
// configuration asks for something the mixer cannot do.
MixSession* mixConfigureInit(const MixConfig* config);
// A RIFF WAVE file in memory: PCM, 8 or 16 bit, mono or stereo. The samples
// are copied and converted to the session's format; null for anything else.
MixWave* mixOpenWave(MixSession* session, const uint8_t* data, size_t size);
uint32_t mixOpenChannel(MixSession* session, int channel, uint32_t flags);
uint32_t mixActivate(MixSession* session, bool active);
uint32_t mixPlay(const MixPlayParams* params);
// Stops what plays and empties the queue; WMIX_ALL for every channel.
uint32_t mixFlushChannel(MixSession* session, int channel, uint32_t flags);
// Mixing happens in the output itself, so there is nothing to pump.
uint32_t mixPump();
uint32_t mixCloseChannel(MixSession* session, int channel, uint32_t flags);
uint32_t mixFreeWave(MixSession* session, MixWave* wave);
// Frees the session's waves and channels too.
uint32_t mixCloseSession(MixSession* session);

// ---- one-voice system sound ---------------------------------------------

constexpr uint32_t SND_SYNC = 0x00;    // return when the sound has played
constexpr uint32_t SND_ASYNC = 0x01;   // return at once
constexpr uint32_t SND_MEMORY = 0x04;  // the sound is a WAV file in memory (always)

// Plays a RIFF WAVE file from memory on the one voice, cutting what it
// played. Null data only stops the voice. False for a wave it cannot play.
bool playSystemSound(const uint8_t* data, size_t size, uint32_t flags);
bool systemSoundPlaying();

// ---- music --------------------------------------------------------------

enum MusicResult : uint32_t {
    MusicOk = 0,
    MusicErrUnrecognizedCommand = 257,
    MusicErrUnknownDevice = 263,
    MusicErrMissingParameter = 273,
    MusicErrFileNotFound = 275,
    MusicErrOutOfRange = 282,
    MusicErrBadTimeFormat = 293,
    MusicErrDuplicateAlias = 289,
    MusicErrInvalidFile = 296,
    MusicErrDeviceOpen = 265,
};

// "open FILE [type sequencer] alias NAME", "set NAME time format ms",
// "play NAME [from MS] [to MS] [notify]", "pause NAME", "resume NAME",
// "close NAME|all". A command with
// "notify" reports to `notifyWindow` with MsgMusicNotify (wParam the
// MusicNotify code, lParam the device id). Files are Standard MIDI Files
// found through findDataFile.
uint32_t sendMusicCommand(const char* command, Window* notifyWindow);

// ---- output -------------------------------------------------------------

// Mixes everything that sounds into `frames` interleaved 16-bit frames.
// The one mixing function of both backends; takes the layer's lock.
void renderAudio(int16_t* out, int frames, int sampleRate, int channels);

// The player's volumes, 0 to 100 percent of the levels the mix is made
// for (so the mix never comes nearer full scale than at 100); out-of-range
// values are taken to the nearest end.
void setAudioVolumes(int musicPercent, int effectsPercent);

// Called by the backend at start and at exit.
void openAudio();
void closeAudio();

}  // namespace plat
