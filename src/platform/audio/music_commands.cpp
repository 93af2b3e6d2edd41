// The media-control command strings the game sends for its music. One
// sequencer device can be open at a time; it is known by its alias.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/audio_internal.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/sequencer.h"
#include "platform/files.h"
#include "platform/window.h"

namespace plat {

namespace {

// Turns a line of text into calls on the sequencer. sendMusicCommand splits the line into words
// and picks a handler by the first one. The handler checks its options, takes audioLock(),
// compares the second word with the open device's alias and then acts, except that opening reads a
// file and fills this record. Notifications are only queued under the lock and are posted after
// the handler has returned.
struct MusicDevice {
    bool open;
    std::string alias;
    intptr_t id;
    uint64_t lengthMicros;
};
// The one open device, read and changed under audioLock().
MusicDevice device;
// Each open takes a new number, so a notification from a closed song can be told from one of its
// successor. Counting from 1 keeps ids apart from the 0 of a closed device.
intptr_t nextDeviceId = 1;

constexpr int MaxWords = 16;

// Has to be new for each split: the words are appended to, and only the count is reset.
struct Words {
    std::string word[MaxWords];
    int count;
};

// Splits on blanks; a double-quoted word may hold blanks.
bool split(const char* text, Words& out) {
    out.count = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) return true;
        // A seventeenth word fails the whole command instead of being dropped.
        if (out.count == MaxWords) return false;
        std::string& w = out.word[out.count++];
        // A quote counts only at the start of a word, and one left open fails the command. Text
        // right after the closing quote starts a new word, so "a b"c gives a b and c.
        if (*p == '"') {
            ++p;
            while (*p && *p != '"') w += *p++;
            if (*p != '"') return false;
            ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t') w += *p++;
        }
    }
}

// Compares whole words without regard to case. The casts matter because tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
bool same(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together, or "open" would match "opened".
    return i == a.size() && !b[i];
}

bool number(const std::string& s, uint64_t& out) {
    // Ten digits at most keep the value below 10,000,000,000, so turning milliseconds into
    // microseconds later can't overflow 64 bits. Signs and blanks are refused as non-digits.
    if (s.empty() || s.size() > 10) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + uint64_t(c - '0');
    }
    return true;
}

// The game's songs are under 100 KB; anything past this is not a song.
constexpr size_t MaxSongBytes = 4 << 20;

enum class SongFile { Read, Missing, Refused };

// Reads a regular file of at most MaxSongBytes; a pipe or a device is never
// opened so that it could stall or flood the window thread.
SongFile readSongFile(const std::string& path, std::vector<uint8_t>& out) {
    int error;
    std::FILE* f = openRegularFile(path.c_str(), error);
    if (!f) return SongFile::Missing;  // or not a regular file: as good as missing
    struct stat st;
    // Stays Refused unless every step below succeeds, so a failed fstat or read error is reported
    // as an invalid file, not a missing one.
    SongFile result = SongFile::Refused;
    if (fstat(fileno(f), &st) == 0 && uint64_t(st.st_size) <= MaxSongBytes) {
        // One byte more than allowed tells a file that grew since.
        out.resize(size_t(st.st_size) + 1);
        size_t have = std::fread(out.data(), 1, out.size(), f);
        if (!std::ferror(f) && have <= MaxSongBytes) {
            // Drops the spare byte, and also the tail if the file has become shorter since its
            // size was taken.
            out.resize(have);
            result = SongFile::Read;
        }
    }
    std::fclose(f);
    if (result != SongFile::Read) out.clear();
    return result;
}

// Call with the lock held. The open test is needed because a closed device has an empty alias,
// which a quoted empty word would match.
bool isDevice(const std::string& name) { return device.open && same(name, device.alias.c_str()); }

uint32_t openCommand(const Words& w, Window* window) {
    if (w.count < 2) return MusicErrMissingParameter;
    // Without an alias option the device is known by the file name as it was given.
    std::string alias = w.word[1];
    bool notify = false;
    for (int i = 2; i < w.count; ++i) {
        if (same(w.word[i], "alias") && i + 1 < w.count) {
            alias = w.word[++i];
        } else if (same(w.word[i], "type") && i + 1 < w.count) {
            if (!same(w.word[++i], "sequencer")) return MusicErrUnrecognizedCommand;
        } else if (same(w.word[i], "notify")) {
            notify = true;
        } else if (!same(w.word[i], "wait")) {
            // An option that lacks its value falls through to here: "open song.mid alias" reports
            // a missing parameter, while an unknown word is an unrecognized command.
            return same(w.word[i], "alias") || same(w.word[i], "type") ? MusicErrMissingParameter
                                                                       : MusicErrUnrecognizedCommand;
        }
    }
    {
        // Checked before the file work, so a second open fails early. The block ends the lock
        // again, and reading and parsing the song don't hold up the output.
        std::lock_guard<std::mutex> hold(audioLock());
        if (device.open) return same(alias, device.alias.c_str()) ? MusicErrDuplicateAlias : MusicErrDeviceOpen;
    }
    std::vector<uint8_t> bytes;
    SongFile read = readSongFile(findDataFile(w.word[1].c_str()), bytes);
    if (read == SongFile::Missing) return MusicErrFileNotFound;
    if (read == SongFile::Refused) return MusicErrInvalidFile;
    MidiSong song;
    if (!readMidiFile(bytes.data(), bytes.size(), song)) return MusicErrInvalidFile;
    prepareSynth();
    std::lock_guard<std::mutex> hold(audioLock());
    device.open = true;
    device.alias = alias;
    device.id = nextDeviceId++;
    // Copied before the song is moved into the sequencer on the next line.
    device.lengthMicros = song.lengthMicros;
    sequencerLoad(std::move(song));
    // Opening is complete at this point, so success is queued at once.
    if (notify) queueMusicNotify(window, NotifySuccessful, device.id);
    return MusicOk;
}

// Accepts a time format of milliseconds and changes no setting, since times are taken in that unit
// anyway. At least one format must be given; "notify" or "wait" alone counts as a missing
// parameter.
uint32_t setCommand(const Words& w, Window* window) {
    if (w.count < 2) return MusicErrMissingParameter;
    std::lock_guard<std::mutex> hold(audioLock());
    if (!isDevice(w.word[1])) return MusicErrUnknownDevice;
    bool notify = false;
    bool any = false;
    for (int i = 2; i < w.count; ++i) {
        if (same(w.word[i], "time") && i + 1 < w.count && same(w.word[i + 1], "format")) {
            if (i + 2 >= w.count) return MusicErrMissingParameter;
            // Milliseconds are the only time format the game uses, and the default.
            if (!same(w.word[i + 2], "ms") && !same(w.word[i + 2], "milliseconds")) return MusicErrBadTimeFormat;
            i += 2;
            any = true;
        } else if (same(w.word[i], "notify")) {
            notify = true;
        } else if (!same(w.word[i], "wait")) {
            return MusicErrUnrecognizedCommand;
        }
    }
    if (!any) return MusicErrMissingParameter;
    if (notify) {
        // The earlier notification is cut before this command's own is queued, so the window gets
        // them in that order.
        sequencerCutNotify(NotifySuperseded);
        queueMusicNotify(window, NotifySuccessful, device.id);
    }
    return MusicOk;
}

uint32_t playCommand(const Words& w, Window* window) {
    if (w.count < 2) return MusicErrMissingParameter;
    bool notify = false;
    bool haveFrom = false, haveTo = false;
    uint64_t from = 0, to = 0;
    for (int i = 2; i < w.count; ++i) {
        if (same(w.word[i], "from") || same(w.word[i], "to")) {
            uint64_t v;
            if (i + 1 >= w.count) return MusicErrMissingParameter;
            if (!number(w.word[i + 1], v)) return MusicErrOutOfRange;
            (same(w.word[i], "from") ? from : to) = v * 1000;
            (same(w.word[i], "from") ? haveFrom : haveTo) = true;
            ++i;
        } else if (same(w.word[i], "notify")) {
            notify = true;
        } else {
            // "wait" would hold the window thread for the whole range.
            return MusicErrUnrecognizedCommand;
        }
    }
    std::lock_guard<std::mutex> hold(audioLock());
    if (!isDevice(w.word[1])) return MusicErrUnknownDevice;
    // The length in whole milliseconds, rounded up, is a valid end.
    uint64_t length = (device.lengthMicros + 999) / 1000 * 1000;
    // Without "from" the song goes on from its present position, and without "to" it runs to the
    // end.
    if (!haveFrom) from = sequencerPositionMicros();
    if (!haveTo) to = length;
    if (from > length || to > length || from > to) return MusicErrOutOfRange;
    // The window is handed on instead of queuing success here, because the range has yet to be
    // played. A null window means no notification.
    sequencerPlay(from, to, notify ? window : nullptr, device.id);
    return MusicOk;
}

// "pause" and "resume" of the device, without options.
uint32_t pauseCommand(const Words& w, bool pause) {
    if (w.count < 2) return MusicErrMissingParameter;
    // Any option is refused, even the "notify" and "wait" that closing accepts.
    if (w.count > 2) return MusicErrUnrecognizedCommand;
    std::lock_guard<std::mutex> hold(audioLock());
    if (!isDevice(w.word[1])) return MusicErrUnknownDevice;
    if (pause)
        sequencerPause();
    else
        sequencerResume();
    return MusicOk;
}

uint32_t closeCommand(const Words& w, Window* window) {
    if (w.count < 2) return MusicErrMissingParameter;
    bool notify = false;
    for (int i = 2; i < w.count; ++i) {
        if (same(w.word[i], "notify"))
            notify = true;
        else if (!same(w.word[i], "wait"))
            return MusicErrUnrecognizedCommand;
    }
    std::lock_guard<std::mutex> hold(audioLock());
    // "close all" succeeds with nothing open, while a name that isn't the open device's alias is
    // an error.
    bool all = same(w.word[1], "all");
    if (!all && !isDevice(w.word[1])) return MusicErrUnknownDevice;
    if (device.open) {
        sequencerCutNotify(NotifyAborted);
        sequencerUnload();
        // Saved first, because resetting the device clears the id that the notification needs.
        intptr_t id = device.id;
        device = MusicDevice{};
        if (notify) queueMusicNotify(window, NotifySuccessful, id);
    }
    return MusicOk;
}

}  // namespace

uint32_t sendMusicCommand(const char* command, Window* notifyWindow) {
    Words w;
    if (!command || !split(command, w) || w.count == 0) return MusicErrUnrecognizedCommand;
    // Done once for all commands and before any handler takes the lock, so the music already due
    // is rendered from the state before the command.
    audioCatchUp();
    uint32_t result = MusicErrUnrecognizedCommand;
    if (same(w.word[0], "open"))
        result = openCommand(w, notifyWindow);
    else if (same(w.word[0], "set"))
        result = setCommand(w, notifyWindow);
    else if (same(w.word[0], "play"))
        result = playCommand(w, notifyWindow);
    else if (same(w.word[0], "close"))
        result = closeCommand(w, notifyWindow);
    else if (same(w.word[0], "pause") || same(w.word[0], "resume"))
        result = pauseCommand(w, same(w.word[0], "pause"));
    // Runs after failed commands too, and every handler has released the lock by now.
    postQueuedMusicNotifies();
    return result;
}

// The layer's half of closing the output: no device, no music.
void closeMusicDevices() {
    {
        std::lock_guard<std::mutex> hold(audioLock());
        // Resets the device without queuing a notification, unlike closeCommand. The lock is
        // released before shutdownMusic is called.
        device = MusicDevice{};
    }
    shutdownMusic();
}

}  // namespace plat
