// Switching the language switches everything we added: the menu items,
// the Controls and Audio dialogs, the name box's refusal and the help
// window; the game's own items and dialogs keep their texts.
#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "app/controls_dialog.h"
#include "app/main_window.h"
#include "app/volume_dialog.h"
#include "platform/core/window_state.h"
#include "platform/resources.h"
#include "platform/window_testing.h"
#include "shared/dialogs.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/ui_text.h"
#include "support/headless_window.h"
#include "support/reset.h"

using namespace pelikor;

namespace {

struct LanguageSwitch : ::testing::Test {
    void SetUp() override {
        testing_support::resetEveryLayer();
        testing_support::openGameWindow(640, 442);
        // Set after the window is open and before any command, or the commands below would be
        // ignored.
        screen.screenMode = ModeTitle;  // the logo takes no menu command
    }
    void TearDown() override {
        // The test leaves English chosen. The language is put back before the reset so that it
        // does not carry over.
        setLanguage(LanguageJapanese);
        testing_support::resetEveryLayer();
    }
};

// Asks the window's menu itself, so it shows whether the switch reached the menu and not just the
// table of texts.
std::string menuLabel(int id) { return plat::menuItemText(view.mainMenu, id); }

// The menu reports its labels without the ampersand that marks the access key, so the expected
// text must lose it too: &Pause becomes Pause. Each one found is erased, so a doubled ampersand
// would vanish altogether.
std::string withoutAccessKey(const char* text) {
    std::string s = text;
    for (size_t at = s.find('&'); at != std::string::npos; at = s.find('&')) s.erase(at, 1);
    return s;
}

// The index is the control's place in the template, not its item id.
std::string controlText(const plat::DialogTemplate& t, int index) { return t.controls[index].text; }

TEST_F(LanguageSwitch, TheMenuCommandSwitchesOurTextsAndLeavesTheGamesOwn) {
    const struct {
        int command;
        UiText text;
    } ours[] = {
        {CommandPause, TextMenuPause},       {CommandVolumes, TextMenuAudioVolumes},
        {CommandControls, TextMenuControls}, {CommandJapanese, TextMenuJapanese},
        {CommandEnglish, TextMenuEnglish},   {CommandPauseWhenInactive, TextMenuPauseWhenInactive},
    };
    // There and back again. English first works whatever was set before, and the second English
    // shows that nothing Japanese stays behind.
    for (Language chosen : {LanguageEnglish, LanguageJapanese, LanguageEnglish}) {
        onCommand(chosen == LanguageEnglish ? CommandEnglish : CommandJapanese);
        // Stops here if the command was not taken, since every comparison below depends on the
        // language chosen.
        ASSERT_EQ(options.language, chosen);
        for (const auto& item : ours)
            EXPECT_EQ(menuLabel(item.command), withoutAccessKey(uiTextIn(item.text, chosen))) << item.command;
        EXPECT_EQ(menuLabel(CommandStart), "Start\tF2") << "the game's own item";
        EXPECT_EQ(plat::menuColumnLabel(view.mainMenu, 0), "Game");
        EXPECT_EQ(plat::isMenuItemChecked(view.mainMenu, CommandEnglish), chosen == LanguageEnglish);

        // Fetched anew in each round, after the switch, so that the current texts are the ones
        // compared.
        const plat::DialogTemplate& controls = controlsDialog();
        EXPECT_STREQ(controls.caption, uiTextIn(TextControlsTitle, chosen));
        EXPECT_EQ(controlText(controls, 0), uiTextIn(TextActionHeader, chosen));
        EXPECT_EQ(controlText(controls, 4), uiTextIn(TextMoveLeft, chosen));
        const plat::DialogTemplate& volumes = volumeDialog();
        EXPECT_STREQ(volumes.caption, uiTextIn(TextAudioTitle, chosen));
        EXPECT_EQ(controlText(volumes, 3), uiTextIn(TextMusic, chosen));

        const plat::HelpTexts& help = plat::helpTexts();
        EXPECT_STREQ(help.title, uiTextIn(TextHelpTitle, chosen));
        EXPECT_STREQ(help.close, uiTextIn(TextHelpClose, chosen));
        // The help text is named by a translated string as well, so a wrong name in one language
        // would leave its help window without a text.
        EXPECT_NE(plat::findResource(help.resource, plat::ResourceRaw), nullptr) << help.resource;
    }
    EXPECT_STREQ(aboutDialog.caption, "ABOUT");
    EXPECT_STREQ(inputNameDialog.caption, "Your score is rank in!");
}

// The two help texts are one text: the same sections, the same keys.
TEST(JapaneseHelp, HasEverySectionAndKeyOfTheEnglish) {
    // A resource that is not found gives an empty string, so the searches below fail with a
    // message instead of reading through null.
    auto text = [](const char* name) {
        const plat::Resource* r = plat::findResource(name, plat::ResourceRaw);
        return r ? std::string(reinterpret_cast<const char*>(r->data), r->size) : std::string();
    };
    std::string english = text(uiTextIn(TextHelpResource, LanguageEnglish));
    std::string japanese = text(uiTextIn(TextHelpResource, LanguageJapanese));
    ASSERT_FALSE(japanese.empty());
    // A heading counts only with two blank lines before it and a line to itself; the same word in
    // running text does not satisfy the search.
    for (const char* section : {"キー", "ゲームコントローラー", "武器", "アイテム", "一時停止", "操作設定", "音量",
                                "言語", "メニュー", "ライセンス"})
        EXPECT_NE(japanese.find(std::string("\n\n\n") + section + "\n"), std::string::npos) << section;
    // Keys, file names and numbers are the same in both languages, so one list serves for both
    // texts.
    for (const char* key : {"F1",  "F2",    "F3",        "F4",          "F5",          "F6",
                            "F7",  "F8",    "F9",        "F10",         "F11",         "F12",
                            "Esc", "Enter", "Alt+Enter", "pelikor.ini", "pelikor.cfg", "THIRD-PARTY-NOTICES.txt",
                            "1UP", "4000",  "2000",      "500",         "STAGE 2-1",   "/usr/share/doc/pelikor"}) {
        EXPECT_NE(english.find(key), std::string::npos) << key;
        EXPECT_NE(japanese.find(key), std::string::npos) << key;
    }
    // Our menu items as the Japanese menu names them.
    for (UiText item : {TextMenuPause, TextMenuAudioVolumes, TextMenuControls, TextMenuJapanese, TextMenuEnglish,
                        TextMenuPauseWhenInactive}) {
        std::string label = withoutAccessKey(uiTextIn(item, LanguageJapanese));
        // Cuts the label at the first bracket or tab, which drops an access key in brackets and
        // the shortcut behind the tab. With neither present the whole label is kept.
        label = label.substr(0, label.find_first_of("(\t"));
        EXPECT_NE(japanese.find(label), std::string::npos) << label;
    }
}

}  // namespace
