// The Controls dialog: every game action with its two keys and its pad
// button; a click on one waits for the new key or button, a key held by
// another action is swapped with it (and the dialog says so), and Defaults
// brings the game's own keys back.
#pragma once
#include <cstdint>

#include "platform/dialog.h"

namespace pelikor {

// The button of an action's binding: ItemFirstBinding + action * 3 + slot.
enum ControlsItemId { ItemControlsMessage = 198, ItemControlsDefaults = 199, ItemFirstBinding = 200 };

// In the language chosen now.
const plat::DialogTemplate& controlsDialog();
intptr_t ControlsProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace pelikor
