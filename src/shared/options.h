// Options kept in the settings file and mirrored by menu check marks.
#pragma once

namespace pelikor {

enum RenderStyle { StyleWireframe = 1, StyleSolid = 2, StyleHalftone = 3, StyleRecord = 4 };

extern int renderStyle;  // starts at 3
extern int bgmEnabled;
extern int soundEnabled;
extern int waveMixEnabled;
// Beside the game's own options, kept in pelikor.cfg: 0 or 1.
extern int pauseWhenInactive;
extern int musicVolume;    // 0 to 100, starts at 100
extern int effectsVolume;  // 0 to 100, starts at 100

}  // namespace pelikor
