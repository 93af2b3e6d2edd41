// The opening film: three fighters launched from the hangar, the flight out,
// the jump, the squadron and its leader's end, then the title logo. The
// whole film is computed each frame from the time since it began.
#pragma once
#include <cstdint>

#include "platform/draw.h"

namespace pelikor {

// What a frame shows after its background.
enum OpeningView { OpeningViewScene = 0, OpeningViewLogoShrinking = 1, OpeningViewLogoInPlace = 2 };

// The opening's progress, reset by assigning a fresh record.
struct OpeningState {
    uint32_t openingElapsed = 0;  // ms since the opening began
    // What the frame shows and whether the cockpit overlay goes on top; the
    // timeline sets both every frame.
    int openingView = OpeningViewScene;
    int cockpitPanel = 0;

    // The phase clock the timeline leaves behind; the logo zoom reads it.
    uint32_t phaseStart = 0;
    uint32_t phaseEnd = 0;
    float phaseTime = 0;
    float phaseLength = 0;

    // One-time steps, set at program start and cleared when done: the film
    // plays once per run.
    int openingSceneReady = 1;
    int openingStarsReady = 1;      // phase 22
    int openingStreaksReady = 1;    // phase 33
    int openingSquadronReady = 1;   // phase 37
    int openingHomesReady = 1;      // phase 38
    int openingDodgeReady = 1;      // phase 39
    int openingExplosionReady = 1;  // phase 41
    // The leader's tumble, drawn once when it explodes.
    int explosionSpin[3] = {0, 0, 0};
};
extern OpeningState opening;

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
