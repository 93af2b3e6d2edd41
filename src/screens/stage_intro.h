// The stage intro: the stage's name, growing from grey to white.
#pragma once

namespace pelikor {

// By loopIndex * 5 + stageIndex.
extern const char* const stageNames[10];
struct StageIntroState {
    // The font height of the name last drawn; kept from one intro to the next.
    int lastIntroTextHeight = 0;
};
extern StageIntroState stageIntro;

}  // namespace pelikor
