// Options kept in the settings files and mirrored by menu check marks.
#pragma once
#include "shared/controls.h"
#include "shared/language.h"

namespace pelikor {

enum RenderStyle { StyleWireframe = 1, StyleSolid = 2, StyleHalftone = 3, StyleRecord = 4 };

// Until the files are read these are the start values that a short first
// line of pelikor.ini leaves in place.
struct GameOptions {
    int renderStyle = StyleHalftone;
    int bgmEnabled = 0;
    int soundEnabled = 0;
    int waveMixEnabled = 0;
    // Beside the game's own options, kept in pelikor.cfg.
    int pauseWhenInactive = 0;  // 0 or 1
    int musicVolume = 100;      // 0 to 100
    int effectsVolume = 100;    // 0 to 100
    int language = LanguageJapanese;
    ActionKeyTable actionKeys = defaultActionKeys;
    // Set when pelikor.cfg is there but can't be read: what it holds is
    // still the player's, so it is never written over.
    bool leaveConfigAlone = false;
};
extern GameOptions options;

}  // namespace pelikor
