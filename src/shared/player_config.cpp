// pelikor.cfg, one row of the table per key: how its value is read and
// written. Keys that are missing keep the values the program starts with.
#include "shared/player_config.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/files.h"
#include "platform/start.h"
#include "platform/window.h"
#include "shared/controls.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/player_config_testing.h"
#include "shared/view.h"

namespace pelikor {

// Moves the player's choices between the program's state and a small text file. At start the file
// is read whole into memory, split into lines, and each line is handed to the table row with its
// key; that row's reader checks the value and stores it. At exit the same rows, in table order,
// produce the new text from the current state. A read failure or an oversized file sets
// options.leaveConfigAlone, which stops the later write, so reading must come before writing.
const char playerConfigName[] = "pelikor.cfg";

namespace {

constexpr size_t MaxConfigBytes = 64 * 1024;

// Leaves `out` untouched on failure, which lets callers pass an option directly and keep its old
// value when the text is bad.
bool readInt(const std::string& text, int low, int high, int& out) {
    // strtol would turn an empty text into 0 with nothing left over, so a missing value would pass
    // as a real zero.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: for "80x" the end pointer stops at 'x' and the value is
    // refused. The range is checked while v is still a long, before it is narrowed to int.
    if (errno || *end || v < low || v > high) return false;
    out = int(v);
    return true;
}

// The option and its limits are template arguments, so each instance is a plain function that fits
// the pointers in ConfigRow.
template <int GameOptions::*option, int low, int high>
bool readIntRow(const std::string& value) {
    return readInt(value, low, high, options.*option);
}
template <int GameOptions::*option>
std::string writeIntRow() {
    return std::to_string(options.*option);
}

bool readFullscreen(const std::string& value) {
    int on = 0;
    if (!readInt(value, 0, 1, on)) return false;
    // Only a request is made here; a value of 0 is accepted and asks for nothing.
    if (on) plat::requestFullscreenAtStart();
    return true;
}
std::string writeFullscreen() { return plat::isFullscreen(view.mainWindow) ? "1" : "0"; }

// "keys.ACTION = KEY KEY PAD": the two keys' and the pad button's codes,
// 0 for none, each fitting its slot.
template <int action>
bool readKeysRow(const std::string& value) {
    // The codes are gathered here first, so a bad third word can't leave the action with half of
    // its new keys.
    int keys[BindingSlots];
    size_t at = 0;
    for (int s = 0; s < BindingSlots; ++s) {
        size_t start = value.find_first_not_of(' ', at);
        if (start == std::string::npos) return false;
        size_t end = value.find(' ', start);
        std::string word = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!readInt(word, 0, 255, keys[s])) return false;
        // Pad codes belong in PadSlot and keyboard codes in the others; 0 is allowed in each.
        if (keys[s] != 0 && (s == PadSlot) != plat::isPadKey(keys[s])) return false;
        // After the last word this is the text's end, so the next search finds nothing: "0 0"
        // fails at the third slot.
        at = end == std::string::npos ? value.size() : end;
    }
    // A fourth word makes the whole value invalid.
    if (value.find_first_not_of(' ', at) != std::string::npos) return false;
    for (int s = 0; s < BindingSlots; ++s) options.actionKeys[action][s] = keys[s];
    return true;
}
template <int action>
std::string writeKeysRow() {
    std::string text;
    for (int s = 0; s < BindingSlots; ++s) text += (s ? " " : "") + std::to_string(options.actionKeys[action][s]);
    return text;
}

// The language is the player's unless the host fixed it.
bool readLanguage(const std::string& value) {
    Language chosen;
    if (!languageFromCode(value, chosen)) return false;
    // Under a fixed language a valid code still counts as understood, so the line is not reported.
    if (!languageFixed()) setLanguage(chosen);
    return true;
}
std::string writeLanguage() { return languageCode(options.language); }

struct ConfigRow {
    const char* key;
    bool (*read)(const std::string& value);  // false: a damaged value, left out
    std::string (*write)();
};

// Reading and writing share these rows, so a new key needs one row here and its two functions.
const ConfigRow configRows[] = {
    {"fullscreen", readFullscreen, writeFullscreen},
    {"pause-when-inactive", readIntRow<&GameOptions::pauseWhenInactive, 0, 1>,
     writeIntRow<&GameOptions::pauseWhenInactive>},
    {"music-volume", readIntRow<&GameOptions::musicVolume, 0, 100>, writeIntRow<&GameOptions::musicVolume>},
    {"effects-volume", readIntRow<&GameOptions::effectsVolume, 0, 100>, writeIntRow<&GameOptions::effectsVolume>},
    {"language", readLanguage, writeLanguage},
    {"keys.left", readKeysRow<ActionLeft>, writeKeysRow<ActionLeft>},
    {"keys.right", readKeysRow<ActionRight>, writeKeysRow<ActionRight>},
    {"keys.forward", readKeysRow<ActionForward>, writeKeysRow<ActionForward>},
    {"keys.back", readKeysRow<ActionBack>, writeKeysRow<ActionBack>},
    {"keys.fire", readKeysRow<ActionFire>, writeKeysRow<ActionFire>},
    {"keys.flash-bomb", readKeysRow<ActionFlashBomb>, writeKeysRow<ActionFlashBomb>},
    {"keys.power-bomb", readKeysRow<ActionPowerBomb>, writeKeysRow<ActionPowerBomb>},
    {"keys.side-bomb", readKeysRow<ActionSideBomb>, writeKeysRow<ActionSideBomb>},
};

// Dropping '\r' lets a file with CR LF line ends read the same.
std::string trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool applyLine(const std::string& line) {
    // The first '=' splits the line; later ones stay in the value.
    size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    std::string key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
    for (const ConfigRow& row : configRows)
        if (key == row.key) return row.read(value);
    return false;
}

}  // namespace

// Built from the state alone, so comments and unknown lines in the old file don't survive a
// rewrite.
std::string playerConfigText() {
    std::string text = "# Pelikor's own choices; pelikor.ini keeps the window and the scores.\n";
    for (const ConfigRow& row : configRows) text += std::string(row.key) + " = " + row.write() + "\n";
    return text;
}

void applyPlayerConfig(const std::string& text, std::string& ignored) {
    ignored.clear();
    size_t start = 0;
    // Blank and comment lines are counted too, so the reported numbers match the file: in "# a",
    // "", "foo" the bad line is 3. A key given twice is applied twice, in order.
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (applyLine(line)) continue;
        if (!ignored.empty()) ignored += ", ";
        ignored += std::to_string(number);
    }
}

int readPlayerConfig() {
    options.leaveConfigAlone = false;
    int error = 0;
    std::FILE* f = plat::openRegularFile(playerConfigName, error);
    if (!f) {
        // No file and no error means there is simply none yet, and the exit write may create it.
        if (error) {
            options.leaveConfigAlone = true;
            std::fprintf(stderr,
                         "pelikor: %s can't be read (%s): the defaults are used and "
                         "the file is left alone\n",
                         playerConfigName, std::strerror(error));
        }
        return 0;
    }
    std::string text;
    char block[4096];
    size_t n;
    while (text.size() <= MaxConfigBytes && (n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
    // The stream's error state has to be taken before fclose ends its life.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // The loop may overshoot the limit by up to one block, which is how a larger file shows: 65536
    // bytes pass, 65537 don't. Nothing has been applied by then, so a partly read file changes no
    // option.
    if (failed || text.size() > MaxConfigBytes) {
        options.leaveConfigAlone = true;
        std::fprintf(stderr,
                     "pelikor: %s can't be read (%s): the defaults are used and "
                     "the file is left alone\n",
                     playerConfigName, failed ? "a read error" : "larger than 64 KiB");
        return 0;
    }
    std::string ignored;
    applyPlayerConfig(text, ignored);
    if (!ignored.empty())
        std::fprintf(stderr, "pelikor: %s: line %s not understood, left out\n", playerConfigName, ignored.c_str());
    return 1;
}

int writePlayerConfig() {
    // Only pelikor.ini is written through a link; a link here is replaced.
    if (options.leaveConfigAlone || !plat::canReplaceFile(playerConfigName, nullptr, plat::LinkReplaced)) return 0;
    return plat::replaceFile(playerConfigName, playerConfigText(), nullptr, plat::LinkReplaced) ? 1 : 0;
}

}  // namespace pelikor
