#include "shared/controls.h"
#include "shared/frame_timing.h"
#include "shared/language.h"
#include "shared/options.h"
#include "shared/random.h"
#include "shared/screen_mode.h"
#include "shared/settings.h"
#include "shared/view.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

const StartValues start([] {
    using namespace pelikor;
    return std::vector<KeptBytes>{
        kept(renderStyle),  kept(bgmEnabled),      kept(soundEnabled),    kept(waveMixEnabled), kept(pauseWhenInactive),
        kept(language),     kept(actionKeys),      kept(musicVolume),     kept(effectsVolume),  kept(screenMode),
        kept(modeEntered),  kept(modeStartTick),   kept(lastPaintedMode), kept(mainWindow),     kept(mainMenu),
        kept(appActive),    kept(windowLeft),      kept(windowTop),       kept(viewWidth),      kept(viewHeight),
        kept(backBufferDC), kept(frameDeltas),     kept(frameSlot),       kept(frameCount),     kept(lastFrameTick),
        kept(highScores),   kept(lastEnteredName), kept(leaveFileAlone),  kept(savedHighScores)};
});

}  // namespace

void resetShared() {
    start.restore();
    // The generator starts from state 1.
    pelikor::srand(1);
}

}  // namespace testing_support
