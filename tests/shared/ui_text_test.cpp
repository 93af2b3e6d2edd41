// The table of our texts: every one has its English and its Japanese, and
// the language in use chooses between them.
#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"
#include "shared/controls.h"
#include "shared/language.h"
#include "shared/ui_text.h"
#include "support/reset.h"

using namespace pelikor;

namespace {

// Checks the interface texts by reading every table entry in both languages, then through the
// calls that follow the language in use. The helpers places and hasJapanese reduce a text to its
// count of %s places and to whether it holds Japanese, so the two versions can be compared without
// listing them. The language is shared state that the tests switch, so teardown puts Japanese
// back.
struct UiTexts : ::testing::Test {
    void SetUp() override { testing_support::resetEveryLayer(); }
    void TearDown() override {
        setLanguage(LanguageJapanese);
        testing_support::resetEveryLayer();
    }
};

int places(const std::string& text) {
    int n = 0;
    // The search resumes two characters on, past the %s just found, so "%s%s" counts as two.
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++n;
    return n;
}

bool hasJapanese(const std::string& text) {
    // The bytes are read as unsigned; as signed chars they would be negative and never reach 0xE3.
    for (unsigned char c : text)
        if (c >= 0xE3) return true;  // the lead byte of kana and kanji
    return false;
}

TEST_F(UiTexts, EveryTextHasBothLanguagesWithTheSamePlaces) {
    for (int i = 0; i < UiTextCount; ++i) {
        std::string english = uiTextIn(UiText(i), LanguageEnglish), japanese = uiTextIn(UiText(i), LanguageJapanese);
        EXPECT_FALSE(english.empty()) << i;
        EXPECT_NE(english, japanese) << i;
        EXPECT_FALSE(hasJapanese(english)) << i << " " << english;
        // This entry may do without Japanese characters, though its two versions must still
        // differ.
        if (i != TextHelpResource) {
            EXPECT_TRUE(hasJapanese(japanese)) << i << " " << japanese;
        }
        EXPECT_EQ(places(english), places(japanese)) << i;
        // A menu item keeps its shortcut and its access key.
        EXPECT_EQ(english.find('\t') == std::string::npos, japanese.find('\t') == std::string::npos) << i;
        EXPECT_EQ(english.find('&') == std::string::npos, japanese.find('&') == std::string::npos) << i;
    }
    // One past the last text gives an empty string, not null.
    EXPECT_STREQ(uiTextIn(UiTextCount, LanguageEnglish), "");
}

TEST_F(UiTexts, TheLanguageInUseChoosesAndPartsFillInOrder) {
    for (Language chosen : {LanguageEnglish, LanguageJapanese}) {
        setLanguage(chosen);
        for (int i = 0; i < UiTextCount; ++i) EXPECT_STREQ(uiText(UiText(i)), uiTextIn(UiText(i), chosen)) << i;
    }
    setLanguage(LanguageEnglish);
    EXPECT_EQ(uiFormat(TextKeyStays, {"F", "Fire"}), "F stays Fire.");
    // Places are found in the pattern alone: a part that itself contains %s must not swallow the
    // next part.
    EXPECT_EQ(uiFormat(TextKeyStays, {"%s", "Fire"}), "%s stays Fire.") << "a part's own %s stays text";
    EXPECT_EQ(actionName(ActionFire), std::string("Fire"));
    setLanguage(LanguageJapanese);
    EXPECT_EQ(uiFormat(TextKeySwapped, {"フラッシュボム", "Shift"}),
              "それまでのフラッシュボムにはShiftを割り当てました。");
    // bindKey's messages come out in the language set above, both for an accepted key and for a
    // refused one.
    EXPECT_EQ(bindKey(ActionFire, 0, 'F').message, "Fをショットに割り当てました。");
    EXPECT_EQ(bindKey(ActionFire, 0, plat::keyF(2)).message, "F2はゲームが使うキーです。ほかのキーを選んでください。");
}

}  // namespace
