#include "app/frame_timing.h"
#include "app/main_window.h"
#include "app/modes.h"
#include "app/options.h"
#include "app/random.h"
#include "app/settings.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

const StartValues start([] {
    using namespace pelikor;
    return std::vector<KeptBytes>{
        kept(renderStyle),  kept(bgmEnabled),     kept(soundEnabled),  kept(waveMixEnabled),
        kept(screenMode),   kept(modeEntered),    kept(modeStartTick), kept(lastPaintedMode),
        kept(mainWindow),   kept(mainMenu),       kept(accelerators),  kept(appActive),
        kept(windowLeft),   kept(windowTop),      kept(viewWidth),     kept(viewHeight),
        kept(backBufferDC), kept(frameDeltas),    kept(frameSlot),     kept(frameCount),
        kept(lastFrameTick), kept(highScores),    kept(lastEnteredName), kept(leaveFileAlone)};
});

}  // namespace

void resetApp() {
    using namespace pelikor;
    if (titleLogoDC) {
        plat::selectBitmap(titleLogoDC, titleLogoPreviousBitmap);
        plat::deleteDc(titleLogoDC);
    }
    if (titleLogoBitmap) plat::deleteBitmap(titleLogoBitmap);
    titleLogoDC = nullptr;
    titleLogoBitmap = nullptr;
    titleLogoPreviousBitmap = nullptr;
    start.restore();
    // The generator starts from state 1.
    pelikor::srand(1);
}

}  // namespace testing_support
