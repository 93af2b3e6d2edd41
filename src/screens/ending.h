// The ending: "CONGRATULATIONS!", the bosses turning one group after another
// beside their credits, the presenter, then the next play-through.
#pragma once
#include <cstdint>

#include "platform/draw.h"

namespace pelikor {

struct CastGroup {
    const char* title;          // over the turning bosses
    int firstEntry, lastEntry;  // the Scene entries shown
    const char* role;
    const char* name;
};

constexpr int CastGroupCount = 5;
extern const CastGroup castGroups[CastGroupCount];

// The last Scene entry the cast uses.
constexpr int LastCastEntry = 21;

// Segment lengths in ms, in their order.
constexpr uint32_t CongratulationsLength = 8000;
constexpr uint32_t CastLength = 11000;
constexpr uint32_t PresenterLength = 7000;
constexpr uint32_t EndLength = 1000;
constexpr uint32_t EndingEndTick = CongratulationsLength + CastGroupCount * CastLength + PresenterLength;

// The ending's progress, reset by assigning a fresh record.
struct EndingState {
    uint32_t endingElapsed = 0;
    // The segment clock the timeline leaves behind.
    uint32_t segmentStart = 0;
    uint32_t segmentEnd = 0;
    float segmentTime = 0;
    float segmentLength = 0;
};
extern EndingState ending;

void runEndingFrame(plat::Dc* windowDC);
void startEnding(plat::Dc* windowDC);
void placeEndingCast();
void runEndingTimeline(uint32_t elapsed);
void nextEndingSegment(uint32_t length);

}  // namespace pelikor
