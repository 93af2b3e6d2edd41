// Music through the media-control command strings. The title and stage
// tracks loop: the end of their range is reported and played again.
#include "sound/music.h"

#include "platform/audio.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/view.h"

namespace pelikor {

namespace {

// Music is driven by command strings that all name the alias bgm, so a track has to be loaded
// before it can be played. A play command asks for a notification at its end, which goes to the
// main window and comes back through onMusicNotify to start the next round. The menu switch opens
// or closes the music to suit the current screen.
struct TrackCommands {
    const char* open;
    const char* play;
};
// Indexed by MusicTrack, so the rows keep the enum's order.
const TrackCommands tracks[] = {
    {"open pelikor0.mid alias bgm", "play bgm from 5000 to 105000 notify"},
    {"open pelikor1.mid alias bgm", "play bgm from 5000 to 157000 notify"},
    {"open pelikor2.mid alias bgm", "play bgm from 3600 to 170000 notify"},
};

void send(const char* command, plat::Window* callback) {
    if (plat::traceEnabled()) plat::traceEvent("music", plat::traceQuote(command));
    plat::sendMusicCommand(command, callback);
}

}  // namespace

void loadTrack(MusicTrack track) {
    // The alias must be free before the next file can be opened under it.
    send("close bgm", nullptr);
    send(tracks[track].open, nullptr);
    // The play ranges count in milliseconds: 5000 to 105000 runs from 5 s to 105 s.
    send("set bgm time format ms", nullptr);
}

void playTrack(MusicTrack track) { send(tracks[track].play, view.mainWindow); }

void closeMusic() { send("close bgm", nullptr); }

void pauseMusic(bool paused) {
    if (options.bgmEnabled) send(paused ? "pause bgm" : "resume bgm", nullptr);
}

void onMusicNotify(uintptr_t wParam) {
    // A play that was cut short or replaced reports another code and must not start again.
    if (wParam != plat::NotifySuccessful || !options.bgmEnabled) return;
    // The screen decides what repeats, not the track that ended. The file is not reopened, so the
    // screen's own track must still be loaded.
    if (screen.screenMode == ModeTitle)
        playTrack(TrackTitle);
    else if (screen.screenMode == ModePlaying)
        playTrack(TrackStage);
}

void toggleMusic() {
    if (options.bgmEnabled) {
        closeMusic();
        options.bgmEnabled = 0;
        return;
    }
    int track = -1;
    switch (screen.screenMode) {
    case ModeOpening:
    case ModeClearBonus: track = TrackOpening; break;
    case ModeTitle:
    case ModeHighScore:
    case ModeEnding: track = TrackTitle; break;
    case ModeStageIntro:
    case ModePlaying:
    case ModeStageClear:
    case ModeGameOver: track = TrackStage; break;
    default: break;
    }
    // A screen without a track leaves nothing open, yet the option still goes on.
    if (track < 0) {
        closeMusic();
    } else {
        loadTrack(MusicTrack(track));
        playTrack(MusicTrack(track));
    }
    options.bgmEnabled = 1;
}

}  // namespace pelikor
