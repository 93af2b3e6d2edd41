// Menu commands. While the logo plays only Exit, Help and About work.
#include "app/commands.h"

#include <iterator>

#include "app/controls_dialog.h"
#include "app/main_window.h"
#include "app/modes.h"
#include "app/pause.h"
#include "app/volume_dialog.h"
#include "engine/parameters.h"
#include "game/stage_flow.h"
#include "game/stage_state.h"
#include "platform/window.h"
#include "shared/dialogs.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/ui_text.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

// The game's own items keep their texts; ours ("") take theirs from the
// language (addedItems).
const plat::MenuItem gameItems[] = {
    {"&Start\tF2", CommandStart},
    {"&Continue\tF3", CommandContinue},
    {"", CommandPause},
    {nullptr, 0},
    {"&High Score\tF9", CommandHighScore},
    {nullptr, 0},
    {"&Exit\tESC", CommandExit},
};
// The key named after the tab is just part of the label. The binding itself is in commandKeys, so
// a changed shortcut has to be edited in both tables.
const plat::MenuItem optionItems[] = {
    {"&Wireframe\tF6", CommandWireframe},
    {"&Solid Paint\tF7", CommandSolidPaint},
    {"&Halftone Paint\tF8", CommandHalftonePaint},
    {nullptr, 0},
    {"&BGM\tF4", CommandBgm},
    {"&Sound\tF5", CommandSound},
    {"Wave&Mix\tF11", CommandWaveMix},
    {"", CommandVolumes},
    {"", CommandControls},
    {nullptr, 0},
    {"", CommandJapanese},
    {"", CommandEnglish},
    {nullptr, 0},
    {"", CommandPauseWhenInactive},
};
const plat::MenuItem helpItems[] = {
    {"&Help\tF1", CommandHelp},
    {"&About\tF10", CommandAbout},
};
const plat::MenuPopup commandMenu[] = {
    {"&Game", gameItems, int(std::size(gameItems))},
    {"&Option", optionItems, int(std::size(optionItems))},
    {"&Help", helpItems, int(std::size(helpItems))},
};

// Ties a menu command to the text that names it in the language in use.
struct AddedItem {
    int command;
    UiText text;
};
// Every item with an empty text in the menu tables needs a row here, or it stays blank in the
// menu.
const AddedItem addedItems[] = {
    {CommandPause, TextMenuPause},       {CommandVolumes, TextMenuAudioVolumes},
    {CommandControls, TextMenuControls}, {CommandJapanese, TextMenuJapanese},
    {CommandEnglish, TextMenuEnglish},   {CommandPauseWhenInactive, TextMenuPauseWhenInactive},
};

// Takes the menu as a parameter because it labels both a menu just created, before anything else
// refers to it, and view.mainMenu after a change of language.
void labelAddedItems(plat::Menu* menu) {
    for (const AddedItem& item : addedItems) plat::setMenuItemText(menu, item.command, uiText(item.text));
}

// clang-format off
const plat::Accelerator commandKeys[] = {
    {plat::keyF(1), CommandHelp},        {plat::keyF(2), CommandStart},
    {plat::keyF(3), CommandContinue},    {plat::keyF(4), CommandBgm},
    {plat::keyF(5), CommandSound},       {plat::keyF(6), CommandWireframe},
    {plat::keyF(7), CommandSolidPaint},  {plat::keyF(8), CommandHalftonePaint},
    {plat::keyF(9), CommandHighScore},   {plat::keyF(10), CommandAbout},
    {plat::keyF(11), CommandWaveMix},    {plat::KeyEscape, CommandExit},
    {'P', CommandPause},                 {plat::KeyPause, CommandPause},
};
// clang-format on

void chooseRenderStyle(int style) {
    options.renderStyle = style;
    KvSetRenderStyle(options.renderStyle);
    // Styles run from 1 to 3 and their commands from 103 to 105, so style 2 checks 104 and clears
    // the other two. This holds only while the three command numbers stay consecutive and in style
    // order.
    for (int id = CommandWireframe; id <= CommandHalftonePaint; ++id)
        plat::checkMenuItem(view.mainMenu, id, id - CommandWireframe + 1 == style);
}

// Off only once the one-voice fallback has every sound in hand.
void toggleWaveMix() {
    if (options.waveMixEnabled) {
        // A failed load returns before anything has changed, so WaveMix stays open with its option
        // and check mark on.
        if (!loadSoundResources()) return;
        options.waveMixEnabled = 0;
        plat::checkMenuItem(view.mainMenu, CommandWaveMix, false);
        closeWaveMix();
    } else if (openWaveMix()) {
        // Set only once WaveMix has opened; if that fails, the option and the check mark both stay
        // off.
        options.waveMixEnabled = 1;
        plat::checkMenuItem(view.mainMenu, CommandWaveMix, true);
    }
}

}  // namespace

void checkLanguage() {
    labelAddedItems(view.mainMenu);
    plat::checkMenuItem(view.mainMenu, CommandJapanese, options.language == LanguageJapanese);
    plat::checkMenuItem(view.mainMenu, CommandEnglish, options.language == LanguageEnglish);
}

plat::Menu* loadCommandMenu() {
    plat::Menu* menu = plat::createMenu(commandMenu, int(std::size(commandMenu)));
    labelAddedItems(menu);
    return menu;
}

plat::Accelerators* loadCommandAccelerators() {
    return plat::createAccelerators(commandKeys, int(std::size(commandKeys)));
}

void onCommand(uintptr_t wParam) {
    // Menu items and accelerators use the same command numbers, so both arrive here; the high word
    // of wParam is ignored.
    int id = plat::lowWord(wParam);
    if ((screen.screenMode == ModeLogo || screen.screenMode == ModeLogoFade) && id != CommandExit &&
        id != CommandHelp && id != CommandAbout)
        return;
    // What leaves the screen for another ends a pause first.
    if (id == CommandStart || id == CommandContinue || id == CommandHighScore) setPaused(false);
    switch (id) {
    case CommandStart:
        // A second Start during the stage intro does not begin it again, though a pause has
        // already been ended above.
        if (screen.screenMode == ModeStageIntro) return;
        // Back to the first stage of the first loop before the new game is set up. These two lines
        // are all that sets Start apart from Continue.
        stage.loopIndex = 0;
        stage.stageIndex = 0;
        newGame();
        enterStageIntro();
        break;
    case CommandContinue:
        if (screen.screenMode == ModeStageIntro) return;
        // The loop and stage indices are left alone, so the new game begins at the stage they
        // still hold.
        newGame();
        enterStageIntro();
        break;
    case CommandExit: plat::destroyWindow(view.mainWindow); break;
    case CommandWireframe:
    case CommandSolidPaint:
    // The same numbering as in chooseRenderStyle: CommandHalftonePaint, 105, becomes style 3.
    case CommandHalftonePaint: chooseRenderStyle(id - CommandWireframe + 1); break;
    case CommandBgm:
        toggleMusic();
        // Read back after toggleMusic, so the mark shows the state the music was really left in
        // and not the one asked for.
        plat::checkMenuItem(view.mainMenu, CommandBgm, options.bgmEnabled != 0);
        break;
    case CommandSound:
        options.soundEnabled = !options.soundEnabled;
        plat::checkMenuItem(view.mainMenu, CommandSound, options.soundEnabled != 0);
        break;
    case CommandWaveMix: toggleWaveMix(); break;
    case CommandPause: togglePause(); break;
    case CommandVolumes: plat::dialogBox(view.mainWindow, volumeDialog(), VolumeProc, 0); break;
    case CommandJapanese:
    case CommandEnglish:
        setLanguage(id == CommandEnglish ? LanguageEnglish : LanguageJapanese);
        // Has to follow setLanguage, because the labels and marks are taken from the language then
        // in use.
        checkLanguage();
        break;
    case CommandControls: plat::dialogBox(view.mainWindow, controlsDialog(), ControlsProc, 0); break;
    case CommandPauseWhenInactive:
        options.pauseWhenInactive = !options.pauseWhenInactive;
        plat::checkMenuItem(view.mainMenu, CommandPauseWhenInactive, options.pauseWhenInactive != 0);
        break;
    case CommandHelp: plat::showHelp(view.mainWindow, "pelikor.hlp", 1000); break;
    case CommandAbout: plat::dialogBox(view.mainWindow, aboutDialog, AboutProc, 0); break;
    case CommandHighScore:
        // The mode is switched by hand here, so its entry flag and start tick are reset along with
        // it. Clearing the score drops that of a game in progress.
        screen.screenMode = ModeHighScore;
        screen.modeEntered = 0;
        screen.modeStartTick = plat::getTickCount();
        stage.score = 0;
        break;
    // Unknown command numbers are ignored.
    default: break;
    }
}

}  // namespace pelikor
