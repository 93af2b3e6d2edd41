// The language and the English of the game's messages: every message box
// passes through here, so the texts stay where the game has them.
#include "shared/language.h"

#include <cstdlib>
#include <cstring>

#include "platform/window.h"
#include "shared/language_testing.h"
#include "shared/options.h"
#include "shared/ui_text.h"

namespace pelikor {

namespace {

// The host's choice for the whole run (pelikor-run fixes it before the game
// starts); no test fixes it, so no reset puts it back.
bool fixed = false;

struct Translation {
    const char* japanese;  // with at most one %s or %d, as the game fills it
    const char* english;   // with the same one
};

// clang-format off
const Translation translations[] = {
    {"pelikor.iniファイルのハイスコア情報が\n壊れているので初期化します。",
     "The high-score data in pelikor.ini is damaged, so it is being reset."},
    {"WAVMIX32.DLLのバージョンが違います。", "WAVMIX32.DLL is the wrong version."},
    {"WaveMixがオープンできません。", "WaveMix cannot be opened."},
    {"サウンドリソース %s の読み込みに失敗しました。", "Loading the sound resource %s failed."},
    {"WaveMixのチャンネルのオープンに失敗しました。", "Opening the WaveMix channels failed."},
    {"サウンドリソース %s のロックに失敗しました。", "Locking the sound resource %s failed."},
    {"メモリが足りません。", "Not enough memory."},
    {"GDI32.DLLが見つかりません。", "GDI32.DLL cannot be found."},
    {"CreateDIBSection()が見つかりません", "CreateDIBSection() cannot be found"},
    {"CreateDIBSection()でビットマップが生成できませんでした。", "CreateDIBSection() could not create the bitmap."},
    {"CreateDIBSection()でビットマップのアドレスが取得できませんでした。",
     "The bitmap's address could not be had from CreateDIBSection()."},
    {"１画面に表示できる最大ポリゴン数\n%dを越えました。", "More than %d polygons, the most one screen can show."},
    {"'KORVAL.3DA'がオープンできません。", "'KORVAL.3DA' cannot be opened."},
    {"KvFree()してないポインタがあります。\n詳細はkvdebug.txtに出力します。",
     "Some pointers were never freed with KvFree(). The details are written to kvdebug.txt."},
    {"kvdebug.txtが書き込めません。", "kvdebug.txt cannot be written."},
    {"'KORVAL.3DA'に書き込めません。記録を止めます。", "'KORVAL.3DA' cannot be written. The recording stops."},
    {"'KORVAL.3DA'が256MBに達したので記録を止めます。", "'KORVAL.3DA' has reached 256 MB, so the recording stops."},
    {"pelikor.iniに保存できませんでした（%s）。\nハイスコアは終了するときにもう一度保存します。",
     "pelikor.ini could not be saved (%s).\nThe high scores will be saved again at exit."},
    {"pelikor.iniに保存できませんでした（%s）。\n今回のハイスコアは保存されていません。",
     "pelikor.ini could not be saved (%s).\nThis game's high scores are not saved."},
};
// clang-format on

// The text's part in the placeholder's place, when the text is the pattern.
bool matches(const std::string& pattern, const std::string& text, std::string& filled) {
    size_t at = pattern.find('%');
    if (at == std::string::npos) {
        filled.clear();
        return text == pattern;
    }
    std::string before = pattern.substr(0, at), after = pattern.substr(at + 2);
    if (text.size() < before.size() + after.size()) return false;
    if (text.compare(0, before.size(), before) != 0) return false;
    if (text.compare(text.size() - after.size(), after.size(), after) != 0) return false;
    filled = text.substr(before.size(), text.size() - before.size() - after.size());
    return true;
}

std::string shown(const char* text) {
    if (!text || options.language != LanguageEnglish) return text ? text : "";
    return englishOf(text);
}

}  // namespace

std::string englishOf(const char* japanese) {
    std::string text = japanese ? japanese : "", filled;
    for (const Translation& t : translations) {
        if (!matches(t.japanese, text, filled)) continue;
        std::string english = t.english;
        size_t at = english.find('%');
        if (at != std::string::npos) english.replace(at, 2, filled);
        return english;
    }
    return text;
}

Language languageOfLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::strncmp(value, "ja", 2) == 0 ? LanguageJapanese : LanguageEnglish;
    }
    return LanguageEnglish;
}

void fixLanguage(Language chosen) {
    setLanguage(chosen);
    fixed = true;
}

bool languageFixed() { return fixed; }

void setLanguage(Language chosen) {
    options.language = chosen;
    plat::setMessageTranslator(shown);
    plat::setHelpTexts({uiText(TextHelpResource), uiText(TextHelpTitle), uiText(TextHelpClose)});
}

const char* languageCode(int chosen) { return chosen == LanguageEnglish ? "en" : "ja"; }

bool languageFromCode(const std::string& code, Language& out) {
    if (code == "ja")
        out = LanguageJapanese;
    else if (code == "en")
        out = LanguageEnglish;
    else
        return false;
    return true;
}

}  // namespace pelikor
