// The Audio dialog.
#include "app/volume_dialog.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/audio.h"
#include "shared/dialogs.h"
#include "shared/options.h"
#include "shared/view.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

using plat::ControlButton;
using plat::ControlSlider;
using plat::ControlStatic;

const plat::DialogControl volumeControls[] = {
    {ControlSlider, ItemMusicVolume, "100", 44, 6, 110, 12, plat::StyleTabStop, 100},
    {ControlSlider, ItemEffectsVolume, "100", 44, 24, 110, 12, plat::StyleTabStop, 100},
    {ControlButton, plat::IdOk, "OK", 104, 44, 50, 14, plat::StyleDefaultButton | plat::StyleTabStop, 0},
    {ControlStatic, plat::IdStatic, "Music", 8, 8, 34, 8, plat::StyleGroup, 0},
    {ControlStatic, plat::IdStatic, "Effects", 8, 26, 34, 8, plat::StyleGroup, 0},
};

constexpr uint32_t dialogFrame =
    plat::StylePopup | plat::StyleVisible | plat::StyleCaption | plat::StyleModalFrame | plat::StyleSystemMenu;

int itemValue(plat::Dialog* dialog, int id) {
    char text[8];
    plat::getDlgItemText(dialog, id, text, int(sizeof text));
    int v = std::atoi(text);
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

}  // namespace

// clang-format off
const plat::DialogTemplate volumeDialog = {
    "AUDIO", dialogFrame, 20, 20, 162, 64, "Audio", nullptr, 0,
    volumeControls, int(std::size(volumeControls)),
};
// clang-format on

void applyVolumes() { plat::setAudioVolumes(musicVolume, effectsVolume); }

intptr_t VolumeProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case plat::MsgInitDialog:
        centreOverMainWindow(dialog);
        plat::setDlgItemText(dialog, ItemMusicVolume, std::to_string(musicVolume).c_str());
        plat::setDlgItemText(dialog, ItemEffectsVolume, std::to_string(effectsVolume).c_str());
        return 1;
    case plat::MsgCommand: {
        int id = plat::lowWord(wParam);
        if (plat::highWord(wParam) == plat::NotifyChanged) {
            if (id == ItemMusicVolume) musicVolume = itemValue(dialog, id);
            if (id == ItemEffectsVolume) effectsVolume = itemValue(dialog, id);
            applyVolumes();
            // The music says its own level; the effects get a short sound.
            if (id == ItemEffectsVolume) playSound(GETITEM, 1);
            return 0;
        }
        // OK, Escape and the close box all keep what the sliders set.
        if (id == plat::IdOk || id == plat::IdCancel) plat::endDialog(dialog, plat::IdOk);
        return 0;
    }
    default: return 0;
    }
}

}  // namespace pelikor
