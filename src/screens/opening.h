// The opening film: three fighters launched from the hangar, the flight out,
// the jump, the squadron and its leader's end, then the title logo. The
// whole film is computed each frame from the time since it began.
#pragma once
#include <cstdint>

#include "platform/draw.h"

namespace pelikor {

// What a frame shows after its background.
enum OpeningView { OpeningViewScene = 0, OpeningViewLogoShrinking = 1, OpeningViewLogoInPlace = 2 };

extern uint32_t openingElapsed;
extern int openingView;
extern int cockpitPanel;

// The phase clock the timeline leaves behind; the logo zoom reads it.
extern uint32_t phaseStart, phaseEnd;
extern float phaseTime, phaseLength;

// One-time steps, set at program start and cleared when done: the film
// plays once per run.
extern int openingSceneReady;
extern int openingStarsReady;      // phase 22
extern int openingStreaksReady;    // phase 33
extern int openingSquadronReady;   // phase 37
extern int openingHomesReady;      // phase 38
extern int openingDodgeReady;      // phase 39
extern int openingExplosionReady;  // phase 41
// The leader's tumble, drawn once when it explodes.
extern int explosionSpin[3];

constexpr int OpeningPhaseCount = 43;
constexpr uint32_t OpeningTitleTick = 98850;  // phase 43 hands over to the title
constexpr uint32_t OpeningLength = 99850;

// Moves the Scene to the given moment; returns the frame's background.
plat::ColorRef runOpeningTimeline(uint32_t elapsed);
void setupOpeningScene();
void recycleStars();
void recycleStreaks(float length);

void drawOpeningFrame(plat::Dc* windowDC);
void drawCockpitPanel();
void drawPanelLine(int fromU, int fromV, int toU, int toV);

}  // namespace pelikor
