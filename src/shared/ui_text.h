// The texts of what we added beside the game (menu items, dialogs, notes),
// in both languages: a table, so that no text is without its other half.
// The game's own texts are not here; they stay as the game has them.
#pragma once
#include <string>

namespace pelikor {

enum UiText : int {
    // Menu items, with their '&' and tab as the menu takes them.
    TextMenuPause,
    TextMenuAudioVolumes,
    TextMenuControls,
    TextMenuJapanese,
    TextMenuEnglish,
    TextMenuPauseWhenInactive,
    // The name box.
    TextEmptyName,
    // The Audio dialog.
    TextAudioTitle,
    TextMusic,
    TextEffects,
    // The Controls dialog and its notes; %s is filled in order.
    TextControlsTitle,
    TextActionHeader,
    TextKeyHeader,
    TextPadHeader,
    TextDefaults,
    TextPressAKey,
    TextPressAButton,
    TextClickToChange,
    TextNothingChanged,
    TextPressNewKey,
    TextPressNewButton,
    TextDefaultsBack,
    TextCannotBind,
    TextGamesOwnKey,
    TextPadButtonHere,
    TextKeyboardKeyHere,
    TextKeyStays,
    TextKeyBound,
    TextKeySwapped,
    // The game's actions.
    TextMoveLeft,
    TextMoveRight,
    TextMoveForward,
    TextMoveBack,
    TextFire,
    TextFlashBomb,
    TextPowerBomb,
    TextSideBomb,
    // The help window.
    TextHelpTitle,
    TextHelpClose,
    TextHelpResource,  // the embedded help text to show
    UiTextCount
};

// In the language chosen now.
const char* uiText(UiText text);
// In the given one (Language).
const char* uiTextIn(UiText text, int chosen);
// The text with each %s replaced, in order, by the next of the parts.
struct UiParts {
    const char* first = "";
    const char* second = "";
};
std::string uiFormat(UiText text, UiParts parts);

}  // namespace pelikor
