// The About box and the name entry of the high-score screen.
#pragma once
#include <cstdint>

#include "platform/dialog.h"

namespace pelikor {

enum DialogItemId { ItemNameEdit = 112, ItemNameRefused = 113 };

// Dialog resources "ABOUT" and "INPUTNAME".
extern const plat::DialogTemplate aboutDialog;
extern const plat::DialogTemplate inputNameDialog;

// Every dialog opens centred over the main window.
void centreOverMainWindow(plat::Dialog* dialog);

// Closes on any command.
intptr_t AboutProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Leaves only with a name, which it puts into lastEnteredName.
intptr_t InputNameProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace pelikor
