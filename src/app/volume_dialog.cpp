// The Audio dialog.
#include "app/volume_dialog.h"

#include <array>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "shared/dialogs.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/ui_text.h"
#include "shared/view.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

using plat::ControlButton;
using plat::ControlSlider;
using plat::ControlStatic;

// The labels are looked up at each call, so the array carries the language chosen at that time;
// volumeDialog therefore calls this once for each layout it fills.
std::array<plat::DialogControl, 5> makeControls() {
    return {{
        {ControlSlider, ItemMusicVolume, "100", 44, 6, 110, 12, plat::StyleTabStop, 100},
        {ControlSlider, ItemEffectsVolume, "100", 44, 24, 110, 12, plat::StyleTabStop, 100},
        {ControlButton, plat::IdOk, "OK", 104, 44, 50, 14, plat::StyleDefaultButton | plat::StyleTabStop, 0},
        {ControlStatic, plat::IdStatic, uiText(TextMusic), 8, 8, 34, 8, plat::StyleGroup, 0},
        {ControlStatic, plat::IdStatic, uiText(TextEffects), 8, 26, 34, 8, plat::StyleGroup, 0},
    }};
}

constexpr uint32_t DialogFrame =
    plat::StylePopup | plat::StyleVisible | plat::StyleCaption | plat::StyleModalFrame | plat::StyleSystemMenu;

// Text that is empty or doesn't start with a number reads as 0, and the result is held to 0..100:
// "-5" gives 0, "70" gives 70 and "250" gives 100.
int itemValue(plat::Dialog* dialog, int id) {
    char text[8];
    plat::getDlgItemText(dialog, id, text, int(sizeof text));
    int v = std::atoi(text);
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

}  // namespace

// One layout per language, made when first shown in it.
const plat::DialogTemplate& volumeDialog() {
    // The templates point into these arrays, so both are static and stay valid after the return.
    static std::array<plat::DialogControl, 5> controls[2];
    static plat::DialogTemplate templates[2];
    int chosen = options.language == LanguageEnglish ? 1 : 0;
    // A null controls pointer marks a layout not made yet. The array is filled first, as the
    // template takes its address and size.
    if (!templates[chosen].controls) {
        controls[chosen] = makeControls();
        templates[chosen] = {"AUDIO",
                             DialogFrame,
                             20,
                             20,
                             162,
                             64,
                             uiText(TextAudioTitle),
                             nullptr,
                             0,
                             controls[chosen].data(),
                             int(controls[chosen].size())};
    }
    return templates[chosen];
}

// Sends both volumes together, whichever of them changed. WinMain also calls it after
// readSettings, so stored levels hold from the start.
void applyVolumes() { plat::setAudioVolumes(options.musicVolume, options.effectsVolume); }

intptr_t VolumeProc(plat::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case plat::MsgInitDialog:
        centreOverMainWindow(dialog);
        plat::setDlgItemText(dialog, ItemMusicVolume, std::to_string(options.musicVolume).c_str());
        plat::setDlgItemText(dialog, ItemEffectsVolume, std::to_string(options.effectsVolume).c_str());
        return 1;
    case plat::MsgCommand: {
        int id = plat::lowWord(wParam);
        // The low word of wParam is the item and the high word the notification. A change is
        // written straight to the options, and no earlier value is kept to go back to.
        if (plat::highWord(wParam) == plat::NotifyChanged) {
            if (id == ItemMusicVolume) options.musicVolume = itemValue(dialog, id);
            if (id == ItemEffectsVolume) options.effectsVolume = itemValue(dialog, id);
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
