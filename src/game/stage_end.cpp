// The two overlays that end a stage, and the step each leads to.
#include "game/stage_end.h"

#include "game/stage_flow.h"
#include "game/stage_state.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"

namespace pelikor {

void drawStageOverlay(plat::Dc* dc, uint32_t now) {
    if (screenMode == ModeGameOver) {
        if (dc)
            drawAnchoredText(dc, viewWidth / 2, viewHeight / 2, nullptr, "GAME OVER", 255, NoColour, "Times New Roman",
                             viewWidth / 8);
        if (now - modeStartTick > 7000) {
            screenMode = ModeHighScore;
            modeEntered = 0;
        }
    } else if (screenMode == ModeStageClear) {
        if (dc)
            drawAnchoredText(dc, viewWidth / 2, viewHeight / 2, nullptr, "STAGE CLEAR!", 0x00FFFF, NoColour,
                             "Times New Roman", viewWidth / 9);
        if (now - modeStartTick > 3000) {
            stage.timelineIndex = 0;
            stage.stageIndex += 1;
            if (stage.stageIndex == 5) {
                // After the last stage: the ending.
                screenMode = ModeEnding;
                modeEntered = 0;
            } else {
                resetStage();
                enterStageIntro();
            }
        }
    }
}

}  // namespace pelikor
