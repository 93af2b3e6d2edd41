// The two overlays that end a stage, and the step each leads to.
#include "game/stage_end.h"

#include "game/stage_flow.h"
#include "game/stage_state.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"

namespace pelikor {

// Runs last before the frame is copied to the window. The text needs dc, but the waits of 7 and 3
// seconds do not, so the game moves on even when nothing can be drawn.
void drawStageOverlay(plat::Dc* dc, uint32_t now) {
    if (screen.screenMode == ModeGameOver) {
        if (dc)
            drawAnchoredText(dc, view.viewWidth / 2, view.viewHeight / 2, nullptr, "GAME OVER", 255, NoColour,
                             "Times New Roman", view.viewWidth / 8);
        if (now - screen.modeStartTick > 7000) {
            screen.screenMode = ModeHighScore;
            screen.modeEntered = 0;
        }
    } else if (screen.screenMode == ModeStageClear) {
        if (dc)
            drawAnchoredText(dc, view.viewWidth / 2, view.viewHeight / 2, nullptr, "STAGE CLEAR!", 0x00FFFF, NoColour,
                             "Times New Roman", view.viewWidth / 9);
        if (now - screen.modeStartTick > 3000) {
            stage.timelineIndex = 0;
            stage.stageIndex += 1;
            // Stages count from 0 to 4, so clearing index 4 gives 5, which has no script.
            if (stage.stageIndex == 5) {
                // After the last stage: the ending.
                screen.screenMode = ModeEnding;
                screen.modeEntered = 0;
            } else {
                // enterStageIntro comes second, so the stage clock it starts is the one that
                // stands.
                resetStage();
                enterStageIntro();
            }
        }
    }
}

}  // namespace pelikor
