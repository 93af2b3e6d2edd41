// How one stage leads into the next.
#pragma once

namespace pelikor {

// Loads the stage music and shows the intro of stageIndex, loopIndex.
void enterStageIntro();
// After an ending: the second play-through, or the clear bonus after it.
void afterEnding();

}  // namespace pelikor
