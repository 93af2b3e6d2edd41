// The table of our texts in English and Japanese.
#include "shared/ui_text.h"

#include <iterator>
#include <string>

#include "shared/language.h"
#include "shared/options.h"

namespace pelikor {

namespace {

// Each text is a row holding its id and both languages, and the id serves directly as the index
// into the table. The compiler checks that the rows follow the enum, so lookups need no search. A
// lookup picks the column by language, and formatting starts from the text in the current language
// and fills its places from left to right.
struct UiTextRow {
    UiText id;  // the row's own place, checked by the tests
    const char* english;
    const char* japanese;
};

// clang-format off
constexpr UiTextRow Rows[] = {
    {TextMenuPause, "&Pause\tP", "一時停止(&P)\tP"},
    {TextMenuAudioVolumes, "&Audio Volumes...", "音量(&A)..."},
    {TextMenuControls, "&Controls...", "操作設定(&C)..."},
    {TextMenuJapanese, "&Japanese Messages", "日本語のメッセージ(&J)"},
    {TextMenuEnglish, "&English Messages", "英語のメッセージ(&E)"},
    {TextMenuPauseWhenInactive, "Pause When &Inactive", "非アクティブ時に一時停止(&I)"},
    {TextEmptyName, "The name is empty: type a name, then Enter.",
     "名前が空です。入力してからEnterを押してください。"},
    {TextAudioTitle, "Audio", "音量"},
    {TextMusic, "Music", "音楽"},
    {TextEffects, "Effects", "効果音"},
    {TextControlsTitle, "Controls", "操作設定"},
    {TextActionHeader, "Action", "操作"},
    {TextKeyHeader, "Key", "キー"},
    {TextPadHeader, "Pad", "パッド"},
    {TextDefaults, "Defaults", "初期設定"},
    {TextPressAKey, "press a key", "キーを押す"},
    {TextPressAButton, "press a button", "ボタンを押す"},
    {TextClickToChange, "Click a key or a pad button to change it.",
     "変更するキーかパッドのボタンをクリックしてください。"},
    {TextNothingChanged, "Nothing changed.", "変更しませんでした。"},
    {TextPressNewKey, "Press the new key for %s, or Esc to keep it.",
     "%sの新しいキーを押してください（Escでそのまま）。"},
    {TextPressNewButton, "Press the new pad button for %s, or Esc to keep it.",
     "%sの新しいパッドのボタンを押してください（Escでそのまま）。"},
    {TextDefaultsBack, "The game's own keys are back.", "ゲーム本来のキーに戻しました。"},
    {TextCannotBind, "That cannot be bound.", "それは割り当てられません。"},
    {TextGamesOwnKey, "%s is the game's own key: choose another.",
     "%sはゲームが使うキーです。ほかのキーを選んでください。"},
    {TextPadButtonHere, "Press a pad button here.", "ここではパッドのボタンを押してください。"},
    {TextKeyboardKeyHere, "Press a key of the keyboard here.", "ここではキーボードのキーを押してください。"},
    {TextKeyStays, "%s stays %s.", "%sは%sのままです。"},
    {TextKeyBound, "%s is now %s.", "%sを%sに割り当てました。"},
    {TextKeySwapped, " It was %s, which takes %s.", "それまでの%sには%sを割り当てました。"},
    {TextMoveLeft, "Move left", "左へ移動"},
    {TextMoveRight, "Move right", "右へ移動"},
    {TextMoveForward, "Move forward", "前へ移動"},
    {TextMoveBack, "Move back", "後ろへ移動"},
    {TextFire, "Fire", "ショット"},
    {TextFlashBomb, "Flash bomb", "フラッシュボム"},
    {TextPowerBomb, "Power bomb", "パワーボム"},
    {TextSideBomb, "Side bomb", "サイドボム"},
    {TextHelpTitle, "Pelikor Help", "Pelikor ヘルプ"},
    {TextHelpClose, "Close", "閉じる"},
    {TextHelpResource, "PelikorHelp", "PelikorHelpJa"},
};
// clang-format on

constexpr bool everyRowInItsPlace() {
    for (int i = 0; i < int(std::size(Rows)); ++i)
        if (Rows[i].id != i) return false;
    // The loop can't notice rows missing at the end, since those that remain still match their
    // index. Comparing the size with UiTextCount catches that.
    return std::size(Rows) == UiTextCount;
}
static_assert(everyRowInItsPlace(), "a row of the text table is missing or out of its place");

}  // namespace

const char* uiTextIn(UiText text, int chosen) {
    // UiTextCount and values outside the enum give an empty string, so a caller always gets a
    // pointer it can read.
    if (text < 0 || text >= UiTextCount) return "";
    // A value other than LanguageEnglish selects Japanese.
    return chosen == LanguageEnglish ? Rows[text].english : Rows[text].japanese;
}

// The language is looked up at each call, so a pointer fetched before a switch still shows the old
// language.
const char* uiText(UiText text) { return uiTextIn(text, options.language); }

// Places are found by plain search, not by printf. For "%s stays %s." with "Fire" and "Z", the
// first place is filled at 0, the search resumes at 4, finds the second at 11 and gives "Fire
// stays Z.". Both languages must therefore name the parts in the same order.
std::string uiFormat(UiText text, UiParts parts) {
    std::string out = uiText(text);
    size_t at = 0;
    for (const char* part : {parts.first, parts.second}) {
        at = out.find("%s", at);
        // A text with fewer places than parts ignores the rest.
        if (at == std::string::npos) break;
        // A null part fills its place with nothing, as an omitted one does through its default.
        std::string filled = part ? part : "";
        out.replace(at, 2, filled);
        at += filled.size();  // a part's own '%' is text, not a place
    }
    return out;
}

}  // namespace pelikor
