// Background music: one MIDI file open at a time under the alias "bgm".
#pragma once
#include <cstdint>

namespace pelikor {

enum MusicTrack : int { TrackOpening, TrackTitle, TrackStage };

void loadTrack(MusicTrack track);
void playTrack(MusicTrack track);
void closeMusic();
void onMusicNotify(uintptr_t wParam);
// Music on or off, as bgmEnabled says after it; the menu mirrors it.
void toggleMusic();
// A paused game's music waits where it was.
void pauseMusic(bool paused);

}  // namespace pelikor
