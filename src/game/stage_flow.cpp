// The stage intro's entry and the step after an ending: the title, the
// commands, a lost last life, a cleared stage and the ending all lead here.
#include "game/stage_flow.h"

#include <string>

#include "game/stage_state.h"
#include "platform/window.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "sound/music.h"

namespace pelikor {

void enterStageIntro() {
    // Continuing from the ending (stage 5) or from the clear bonus (loop 2)
    // would index past the stage tables: go on where the game would.
    if (stage.stageIndex >= 5) {
        stage.stageIndex = 0;
        stage.loopIndex += 1;
    }
    if (stage.loopIndex >= 2) {
        stage.loopIndex = 1;
        stage.stageIndex = 4;
    }
    if (options.bgmEnabled) loadTrack(TrackStage);
    screen.screenMode = ModeStageIntro;
    stage.stageStartTick = plat::getTickCount();
    screen.modeStartTick = plat::getTickCount();
}

void afterEnding() {
    stage.stageIndex = 0;
    stage.loopIndex += 1;
    if (stage.loopIndex == 2) {
        int bonus = stage.shipsLeft * 10000 + (stage.bombCount[0] + stage.bombCount[1] + stage.bombCount[2]) * 3000;
        stage.score += bonus;
        tracePlay("bonus", std::to_string(bonus) + " " + std::to_string(stage.score));
        screen.screenMode = ModeClearBonus;
        screen.modeEntered = 0;
    } else {
        resetStage();
        enterStageIntro();
    }
}

}  // namespace pelikor
