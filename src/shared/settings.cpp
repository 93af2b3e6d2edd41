// pelikor.ini: read once before the window exists, rewritten at exit and
// whenever the high-score screen opens.
//
// Line 1: left top width height renderStyle bgm sound waveMix (read whole)
// Line 2: the last name typed, right-justified in 11 columns
// Lines 3-12: "%8ld %2ld %11s %s": score, stageCode + 1, name, check string
#include "shared/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/window.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/settings_testing.h"
#include "shared/view.h"

namespace pelikor {

HighScoreState scores;

// Each digit value owns a few of the ten digit characters, so the stored
// string doesn't read as the score at a glance.
const char* const checkDigitSets[3] = {"4071", "952", "368"};

namespace {

const char iniName[] = "pelikor.ini";
// Beside the table and apart from it, so the replace of the table is never
// held up by a lock on the table itself.
const char lockName[] = "pelikor.ini.lock";
// The first damaged copy has this name, later ones a number after it.
const char damagedCopyName[] = "pelikor.ini.bad";
constexpr int DamagedCopyLimit = 100;
const char damageText[] = "pelikor.iniファイルのハイスコア情報が\n壊れているので初期化します。";
const char damageCaption[] = "PELIKOR ERROR";
// A failed save, with the reason in place of %s.
const char saveFailedText[] =
    "pelikor.iniに保存できませんでした（%s）。\nハイスコアは終了するときにもう一度保存します。";
const char saveFailedAtExitText[] = "pelikor.iniに保存できませんでした（%s）。\n今回のハイスコアは保存されていません。";

// Lines are read with this buffer: a longer line is read in pieces of 98
// bytes, each piece taken as a line of its own. The placement line is the
// exception: it is read whole, so a long number can't spill into the lines
// after it; of a very long one only the start is kept.
constexpr int LineBufferSize = 99;
constexpr size_t PlacementLineLimit = 4096;

// Columns of a high-score line.
constexpr int StageColumn = 9;
constexpr int NameColumn = 12;
constexpr int CheckColumn = 24;

// Once a check value passes this it matches no score; it stops there.
constexpr int64_t CheckValueCeiling = int64_t(1) << 40;

// atol without its overflow: leading white space, a sign, digits. Values
// beyond 32 bits are clamped to the nearest end of the range.
bool scanNumber(const char*& p, int64_t& out) {
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* q = p;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*q))) return false;
    int64_t v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*q)); ++q) {
        if (v <= INT32_MAX) v = v * 10 + (*q - '0');
    }
    v = negative ? -v : v;
    out = v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v;
    p = q;
    return true;
}

// fgets as a text-mode read gives it: a CR before the LF is part of the
// line end, so a file saved with CR LF line ends reads as it was meant.
char* readLine(char* line, int size, std::FILE* file) {
    int n = 0;
    while (n < size - 1) {
        int c = std::getc(file);
        if (c == EOF) break;
        if (c == '\r') {
            int next = std::getc(file);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, file);
            }
        }
        line[n++] = char(c);
        if (c == '\n') break;
    }
    line[n] = 0;
    return n == 0 || std::ferror(file) ? nullptr : line;
}

// A whole line, its line end as readLine takes it; false at the end of the
// file or on a read error.
bool readWholeLine(std::string& line, std::FILE* file) {
    line.clear();
    bool any = false;
    for (;;) {
        int c = std::getc(file);
        if (c == EOF) break;
        any = true;
        if (c == '\r') {
            int next = std::getc(file);
            if (next == '\n') break;
            if (next != EOF) std::ungetc(next, file);
        }
        if (c == '\n') break;
        if (line.size() < PlacementLineLimit) line += char(c);
    }
    return any && !std::ferror(file);
}

int32_t leadingNumber(const char* p) {
    int64_t v = 0;
    scanNumber(p, v);
    return int32_t(v);
}

void removeLeadingSpaces(char* s) {
    size_t n = 0;
    while (s[n] == ' ') ++n;
    if (n) std::memmove(s, s + n, std::strlen(s + n) + 1);
}

// Up to 11 characters of `line` into a name, ended at the line's end.
void takeName(char* name, const char* line) {
    int n = 0;
    for (; n < 11 && line[n] && line[n] != '\n'; ++n) name[n] = line[n];
    name[n] = 0;
    removeLeadingSpaces(name);
}

void setFirstStartDefaults() {
    view.viewWidth = 640;
    view.viewHeight = 470;
    view.windowLeft = (plat::getSystemMetric(plat::MetricScreenWidth) - 640) / 2;
    view.windowTop = (plat::getSystemMetric(plat::MetricScreenHeight) - 470) / 2;
    options.renderStyle = StyleHalftone;
    options.bgmEnabled = 1;
    options.soundEnabled = 1;
    options.waveMixEnabled = 1;
    setDefaultHighScores();
    std::strcpy(scores.lastEnteredName, "Tessalondri");
}

// One high-score line into `e`; false when it doesn't hold its check.
bool parseHighScoreLine(const char* line, HighScoreEntry& e) {
    size_t length = std::strlen(line);
    if (length && line[length - 1] == '\n') --length;

    const char* p = line;
    int64_t score = 0;
    scanNumber(p, score);
    e.score = int32_t(score);
    // A score of more than eight digits pushes the later columns right by
    // as much; it is still the line the writer made.
    size_t shift = size_t(p - line) > 8 ? size_t(p - line) - 8 : 0;
    // Too short to reach the check string: there is none to compare.
    if (length < CheckColumn + shift) return false;

    int64_t stage = leadingNumber(line + StageColumn + shift);
    e.stageCode = int32_t(stage - 1 < INT32_MIN ? INT32_MIN : stage - 1);
    std::memcpy(e.name, line + NameColumn + shift, 11);
    e.name[11] = 0;
    removeLeadingSpaces(e.name);

    std::string check(line + CheckColumn + shift, length - CheckColumn - shift);
    int64_t value = 0;
    return decodeCheckString(check.c_str(), value) && value == e.score;
}

// The damaged file as it was, so the scores in it can still be recovered
// after the default table is written over it at exit. Earlier copies stay:
// each new one takes the first free name. False when none could be kept.
bool keepDamagedCopy(std::FILE* in) {
    int error = 0;
    if (std::fseek(in, 0, SEEK_SET) != 0) error = errno;
    for (int n = 0; !error && n < DamagedCopyLimit; ++n) {
        std::string name = damagedCopyName + (n ? "." + std::to_string(n) : std::string());
        std::FILE* out = plat::createNewFile(name.c_str(), error);
        if (!out) {
            if (error == EEXIST && n + 1 < DamagedCopyLimit) error = 0;
            continue;
        }
        char block[4096];
        size_t got;
        bool ok = true;
        while (ok && (got = std::fread(block, 1, sizeof block, in)) > 0) ok = std::fwrite(block, 1, got, out) == got;
        ok = ok && !std::ferror(in) && std::fflush(out) == 0;
        if (!ok) error = errno ? errno : EIO;
        if (std::fclose(out) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (ok) return true;
        std::remove(name.c_str());
    }
    std::fprintf(stderr, "pelikor: the damaged %s could not be copied aside (%s): it is left as it is\n", iniName,
                 plat::fileErrorText(error).c_str());
    return false;
}

// A read-only file or folder, or a folder that is gone, is kept so on
// purpose; every other failure costs the player the new scores.
bool failureWorthTelling(int error) { return error != EACCES && error != EPERM && error != EROFS && error != ENOENT; }

void reportFailedSave(int error, SaveMoment moment) {
    if (!failureWorthTelling(error)) return;
    std::string reason = plat::fileErrorText(error);
    std::fprintf(stderr, "pelikor: %s could not be saved (%s): %s\n", iniName, reason.c_str(),
                 moment == SaveAtExit ? "this game's new high scores are lost"
                                      : "the high scores are kept and saved again at exit");
    char text[512];
    std::snprintf(text, sizeof text, moment == SaveAtExit ? saveFailedAtExitText : saveFailedText, reason.c_str());
    plat::messageBox(view.mainWindow, text, damageCaption, plat::IconWarning);
}

bool sameEntry(const HighScoreEntry& a, const HighScoreEntry& b) {
    return a.score == b.score && a.stageCode == b.stageCode && std::strcmp(a.name, b.name) == 0;
}

bool readTableFrom(std::FILE* file, HighScoreEntry* table) {
    char line[LineBufferSize];
    for (int i = 0; i < 10; ++i) {
        if (!readLine(line, sizeof line, file)) return false;
        if (!parseHighScoreLine(line, table[i])) return false;
    }
    return true;
}

// The table the file holds now, which another game may have saved since
// this one read it; false when there is none to be had.
bool readCurrentTable(HighScoreEntry* table) {
    int error = 0;
    std::FILE* file = plat::openRegularFile(iniName, error);
    if (!file) return false;
    std::string placement;
    char name[LineBufferSize];
    bool ok = readWholeLine(placement, file) && readLine(name, sizeof name, file) && readTableFrom(file, table);
    ok = ok && !std::ferror(file);
    std::fclose(file);
    return ok;
}

// The rows of highScores beyond the table last saved (each saved row
// matched once) are this game's new entries; each ranks into `table` as a
// new score does.
void mergeNewEntries(HighScoreEntry* table) {
    bool matched[10] = {};
    for (const HighScoreEntry& e : scores.highScores) {
        bool saved = false;
        for (int j = 0; j < 10 && !saved; ++j) {
            if (!matched[j] && sameEntry(scores.savedHighScores[j], e)) saved = matched[j] = true;
        }
        if (saved) continue;
        int rank = rankAmong(table, e);
        if (rank == 10) continue;
        for (int i = 8; i >= rank; i--) table[i + 1] = table[i];
        table[rank] = e;
    }
}

void reportUnreadFile(const char* reason) {
    scores.leaveFileAlone = true;
    std::fprintf(stderr,
                 "pelikor: %s can't be read (%s): playing with the default settings; the file is left as it is\n",
                 iniName, reason);
}

std::string settingsText(const HighScoreEntry* table) {
    plat::Rect r{view.windowLeft, view.windowTop, view.windowLeft + view.viewWidth, view.windowTop + view.viewHeight};
    // Without a window the values read at start are still the placement.
    if (view.mainWindow) r = plat::getNormalRect(view.mainWindow);

    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                  options.renderStyle, options.bgmEnabled, options.soundEnabled, options.waveMixEnabled);
    text += line;
    std::snprintf(line, sizeof line, "%11.11s\n", scores.lastEnteredName);
    text += line;
    for (int i = 0; i < 10; ++i) {
        const HighScoreEntry& e = table[i];
        char check[MaxCheckLength + 1];
        makeCheckString(e.score, check);
        std::snprintf(line, sizeof line, "%8d %2lld %11.11s %s\n", e.score, static_cast<long long>(e.stageCode) + 1,
                      e.name, check);
        text += line;
    }
    return text;
}

}  // namespace

int checkDigitValue(char c) {
    if (c == 0) return -1;
    for (int d = 0; d < 3; ++d) {
        if (std::strchr(checkDigitSets[d], c)) return d;
    }
    return -1;
}

void makeCheckString(int32_t score, char* out) {
    // Scores are never negative; the unsigned view only keeps the digit in
    // range should one be.
    uint32_t v = uint32_t(score);
    int n = 0;
    do {
        const char* set = checkDigitSets[v % 3];
        out[n++] = set[pelikor::rand() % int(std::strlen(set))];
        v /= 3;
    } while (v != 0 && n < MaxCheckLength);
    out[n] = 0;
}

bool decodeCheckString(const char* text, int64_t& value) {
    int64_t sum = 0, power = 1;
    for (const char* p = text; *p; ++p) {
        int d = checkDigitValue(*p);
        if (d < 0) return false;
        if (d) sum = std::min(CheckValueCeiling, sum + d * power);
        power = std::min(CheckValueCeiling, power * 3);
    }
    value = sum;
    return true;
}

void setDefaultHighScores() {
    for (int i = 0; i < 10; ++i) {
        scores.highScores[i].score = 10000 - 1000 * i;
        scores.highScores[i].stageCode = 0;
        std::strcpy(scores.highScores[i].name, "Tessalondri");
    }
}

int rankAmong(const HighScoreEntry* table, const HighScoreEntry& entry) {
    int rank = 0;
    while (rank < 10 && table[rank].score >= entry.score) rank++;
    return rank;
}

bool readSettingsFrom(std::FILE* file) {
    // Up to eight numbers; the first one missing ends the scan and leaves
    // the rest at their start values.
    std::string placement;
    if (!readWholeLine(placement, file)) return false;
    int* fields[8] = {&view.windowLeft,     &view.windowTop,     &view.viewWidth,       &view.viewHeight,
                      &options.renderStyle, &options.bgmEnabled, &options.soundEnabled, &options.waveMixEnabled};
    const char* p = placement.c_str();
    int64_t v;
    for (int* field : fields) {
        if (!scanNumber(p, v)) break;
        *field = int(v);
    }

    char line[LineBufferSize];
    if (!readLine(line, sizeof line, file)) return false;
    takeName(scores.lastEnteredName, line);
    return readTableFrom(file, scores.highScores);
}

int readSettings() {
    scores.leaveFileAlone = false;
    int error = 0;
    std::FILE* file = plat::openRegularFile(iniName, error);
    if (!file) {
        if (error) reportUnreadFile(std::strerror(error));
        setFirstStartDefaults();
        std::memcpy(scores.savedHighScores, scores.highScores, sizeof scores.highScores);
        return 0;
    }
    bool intact = readSettingsFrom(file);
    if (std::ferror(file)) {
        std::fclose(file);
        reportUnreadFile("a read failed");
        setFirstStartDefaults();
        std::memcpy(scores.savedHighScores, scores.highScores, sizeof scores.highScores);
        return 0;
    }
    if (!intact) {
        // Without a copy the damaged file is the only record of its scores:
        // it is never written over.
        if (!keepDamagedCopy(file)) scores.leaveFileAlone = true;
        setDefaultHighScores();
        plat::messageBox(nullptr, damageText, damageCaption, plat::IconWarning);
    }
    std::fclose(file);
    std::memcpy(scores.savedHighScores, scores.highScores, sizeof scores.highScores);
    return 1;
}

// The new text replaces the file whole, or not at all: a crash, a kill or a
// full disk during the write leaves the stored table as it was.
int writeSettings(SaveMoment moment) {
    if (scores.leaveFileAlone) return 0;
    int error = 0;
    if (!plat::canReplaceFile(iniName, &error)) {
        reportFailedSave(error, moment);
        return 0;
    }
    // Without a lock file (a folder that takes no new files) the save goes
    // on alone; the replace then says whether the folder takes it.
    plat::FileLock lock;
    plat::lockFile(lockName, lock);
    HighScoreEntry table[10];
    if (readCurrentTable(table))
        mergeNewEntries(table);
    else
        std::memcpy(table, scores.highScores, sizeof table);
    bool saved = plat::replaceFile(iniName, settingsText(table), &error);
    plat::unlockFile(lock);
    if (!saved) {
        reportFailedSave(error, moment);
        return 0;
    }
    std::memcpy(scores.highScores, table, sizeof table);
    std::memcpy(scores.savedHighScores, table, sizeof table);
    return 1;
}

}  // namespace pelikor
