// Any bytes as a song for the sequencer: read, loaded, played over spans
// chosen by the file's last bytes and rendered to the end of each span, at
// rates that change mid-play. No synthesizer: the sequencer's own walk.
#include <mutex>
#include <utility>

#include "platform/audio/audio_internal.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/sequencer.h"

namespace {

constexpr int Rates[] = {1000, 11025, 22050, 44100};
constexpr int BlockFrames = 4096;
constexpr uint64_t MaxFramesPerSpan = 1 << 18;  // bounds the work on a very long song

float left[BlockFrames], right[BlockFrames];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::MidiSong song;
    if (!plat::readMidiFile(data, size, song)) return 0;
    // As the play command allows: any range inside the length in whole ms.
    uint64_t length = (song.lengthMicros + 999) / 1000 * 1000;
    const uint8_t* tail = data + size - 4;  // a song is at least 14 bytes
    std::lock_guard<std::mutex> hold(plat::audioLock());
    plat::sequencerLoad(std::move(song));
    for (int span = 0; span < 2; ++span) {
        uint64_t from = length * tail[2 * span] / 255;
        uint64_t to = from + (length - from) * tail[2 * span + 1] / 255;
        plat::sequencerPlay(from, to, nullptr, 0);
        int rate = Rates[tail[2 * span] & 3];
        for (uint64_t frames = 0; plat::sequencerPlaying() && frames < MaxFramesPerSpan; frames += BlockFrames) {
            plat::renderMusic(left, right, BlockFrames, rate);
            if (frames == BlockFrames * 4) rate = Rates[tail[2 * span + 1] & 3];
        }
        plat::sequencerPositionMicros();
    }
    plat::sequencerUnload();
    return 0;
}
