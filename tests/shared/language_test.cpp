// The English of the game's messages, the locale's choice, and message
// boxes shown in the language in use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "platform/window.h"
#include "shared/language.h"
#include "shared/language_testing.h"
#include "support/reset.h"

using namespace pelikor;

namespace {

// Checks the translation of messages, the language picked from the environment, and the two
// together in message boxes. englishOf maps a Japanese text to its English, setLanguage decides
// whether a message box uses that mapping, and languageOfLocale reads the locale variables. The
// language is shared by the whole process, so TearDown returns it to Japanese and resets every
// layer after each test.
struct Languages : ::testing::Test {
    void SetUp() override { testing_support::resetEveryLayer(); }
    void TearDown() override {
        setLanguage(LanguageJapanese);
        testing_support::resetEveryLayer();
    }
};

TEST_F(Languages, EveryMessageHasItsEnglishWithWhatWasFilledIn) {
    const struct {
        const char* japanese;
        const char* english;
    } cases[] = {
        {"WaveMixがオープンできません。", "WaveMix cannot be opened."},
        {"サウンドリソース PEXPLODE の読み込みに失敗しました。", "Loading the sound resource PEXPLODE failed."},
        {"サウンドリソース HITITEM のロックに失敗しました。", "Locking the sound resource HITITEM failed."},
        {"１画面に表示できる最大ポリゴン数\n5000を越えました。",
         "More than 5000 polygons, the most one screen can show."},
        {"pelikor.iniファイルのハイスコア情報が\n壊れているので初期化します。",
         "The high-score data in pelikor.ini is damaged, so it is being reset."},
        {"KvFree()してないポインタがあります。\n詳細はkvdebug.txtに出力します。",
         "Some pointers were never freed with KvFree(). The details are written to kvdebug.txt."},
        {"not one of the game's", "not one of the game's"},
        {"サウンドリソース の読み込み", "サウンドリソース の読み込み"},
    };
    // A name filled into the Japanese, such as PEXPLODE, is carried into the English. The last two
    // rows come back unchanged: one matches no message, the other has the start of the sound
    // resource message but neither the name nor the ending.
    for (const auto& c : cases) EXPECT_EQ(englishOf(c.japanese), c.english) << c.japanese;
}

TEST_F(Languages, TheLocaleChoosesJapaneseOnlyForJa) {
    const struct {
        const char *all, *messages, *lang;
        Language want;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", LanguageJapanese}, {nullptr, nullptr, "en_GB.UTF-8", LanguageEnglish},
        {nullptr, "ja_JP", "en_US", LanguageJapanese},       {"C", "ja_JP", nullptr, LanguageEnglish},
        {nullptr, nullptr, nullptr, LanguageEnglish},
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG: C with ja_JP gives English, ja_JP with
    // en_US gives Japanese.
    for (const auto& c : cases) {
        for (auto [name, value] : {std::pair{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}}) {
            // A null must unset the variable, or a value from the row before or from the shell
            // running the tests could outrank the one under test.
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(languageOfLocale(), c.want) << (c.lang ? c.lang : "-");
    }
}

TEST_F(Languages, AMessageBoxSpeaksTheLanguageInUse) {
    plat::headless::configure({});
    setLanguage(LanguageEnglish);
    plat::messageBox(nullptr, "メモリが足りません。", "KORVAL", plat::IconWarning);
    setLanguage(LanguageJapanese);
    plat::messageBox(nullptr, "メモリが足りません。", "KORVAL", plat::IconWarning);
    const auto& boxes = plat::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The first box is still English although the language has since changed: the text is settled
    // when the box is shown. The caption is passed through as given.
    EXPECT_EQ(boxes[0].text, "Not enough memory.");
    EXPECT_EQ(boxes[1].text, "メモリが足りません。");
    EXPECT_EQ(boxes[0].caption, "KORVAL");
}

}  // namespace
