// Background music: one MIDI file open at a time under the alias "bgm".
#pragma once
#include <cstdint>

namespace pelikor {

enum MusicTrack : int { TrackOpening, TrackTitle, TrackStage };

void loadTrack(MusicTrack track);
void playTrack(MusicTrack track);
void closeMusic();
void onMusicNotify(uintptr_t wParam);
void toggleMusic();

}  // namespace pelikor
