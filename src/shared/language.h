// The language of the game's messages: Japanese, as the game always spoke,
// or English. Chosen from the user's locale unless pelikor.cfg or the
// Option menu says otherwise; a host that must stay the same (pelikor-run)
// fixes it. The one in use is options.language (shared/options.h).
#pragma once
#include <string>

namespace pelikor {

enum Language : int { LanguageJapanese = 0, LanguageEnglish = 1 };

// Japanese under a "ja" locale (LC_ALL, LC_MESSAGES, LANG, the first one
// set), English otherwise.
Language languageOfLocale();
// Set by the host: the locale and pelikor.cfg then leave it (the menu, a
// player's choice, still changes it).
void fixLanguage(Language chosen);
bool languageFixed();
// Takes effect for every message, dialog and help window shown from then
// on (the menu follows with checkLanguage).
void setLanguage(Language chosen);
// "ja" or "en", and back (false for anything else).
const char* languageCode(int chosen);
bool languageFromCode(const std::string& code, Language& out);

}  // namespace pelikor
