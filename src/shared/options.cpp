// Options kept in pelikor.ini. Until the file is read these are the start
// values that a short first line leaves in place.
#include "shared/options.h"

namespace pelikor {

int renderStyle = StyleHalftone;
int bgmEnabled = 0;
int soundEnabled = 0;
int waveMixEnabled = 0;
int pauseWhenInactive = 0;
int musicVolume = 100;
int effectsVolume = 100;

}  // namespace pelikor
