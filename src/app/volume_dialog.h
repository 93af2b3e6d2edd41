// The Audio dialog: the music's and the effects' volumes, each applied at
// once as its slider moves, the effects with a short test sound.
#pragma once
#include <cstdint>

#include "platform/dialog.h"

namespace pelikor {

enum VolumeItemId { ItemMusicVolume = 120, ItemEffectsVolume = 121 };

// In the language chosen now.
const plat::DialogTemplate& volumeDialog();
intptr_t VolumeProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
// The volumes as the options hold them, to the mixer.
void applyVolumes();

}  // namespace pelikor
