// The menu "COMMANDS", its accelerators, and what each command does.
#pragma once
#include "platform/window.h"

namespace pelikor {

enum CommandId {
    CommandStart = 100,
    CommandContinue = 101,
    CommandExit = 102,
    CommandWireframe = 103,
    CommandSolidPaint = 104,
    CommandHalftonePaint = 105,
    CommandBgm = 106,
    CommandSound = 107,
    CommandHelp = 108,
    CommandAbout = 109,
    CommandHighScore = 111,
    CommandWaveMix = 114,
    // Beside the game's own commands.
    CommandPause = 115,
    CommandPauseWhenInactive = 116,
    CommandVolumes = 117,
    CommandControls = 118,
    CommandJapanese = 119,
    CommandEnglish = 120,
};

plat::Menu* loadCommandMenu();
plat::Accelerators* loadCommandAccelerators();
void onCommand(uintptr_t wParam);
// The menu in the language in use: our items' texts and the check mark.
void checkLanguage();

}  // namespace pelikor
