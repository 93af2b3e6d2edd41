// The ending as a chain of timed segments. Every frame walks the chain from
// the start; only the segment that holds the elapsed time draws.
#include "engine/parameters.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "game/stage_flow.h"
#include "screens/ending.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"

namespace pelikor {

namespace {

constexpr const char* Face = "Times New Roman";

bool inSegment(uint32_t elapsed) { return ending.segmentStart <= elapsed && elapsed < ending.segmentEnd; }

plat::ColorRef grey(int b) { return plat::ColorRef(b) * 0x010101; }

void centredText(int x, int y, const char* text, plat::ColorRef colour, int height) {
    drawAnchoredText(view.backBufferDC, x, y, nullptr, text, colour, NoColour, Face, height);
}

int congratulationsBrightness(float t) {
    if (t <= 2000) return int(255 * t / 2000);
    if (t <= 5000) return 255;
    if (t <= 7000) return int(255 - (t - 5000) * 255 / 2000);
    return 0;
}

// The credit stays dark while the group turns into view.
int creditBrightness(float t) {
    if (t <= 3000) return 0;
    if (t <= 5000) return int((t - 3000) * 255 / 2000);
    if (t <= 8000) return 255;
    if (t <= 10000) return int(255 - (t - 8000) * 255 / 2000);
    return 0;
}

int presenterBrightness(float t) {
    if (t <= 2000) return int(255 * t / 2000);
    if (t < 5000) return 255;
    return int(255 - (t - 5000) * 255 / 2000);
}

void showCongratulations() {
    int c = congratulationsBrightness(ending.segmentTime);
    centredText(view.viewWidth / 2, view.viewHeight / 2, "CONGRATULATIONS!", plat::rgb(c, c, 0), view.viewHeight / 10);
}

void showCastGroup(int g) {
    const CastGroup& group = castGroups[g];
    for (int k = 0; k <= LastCastEntry; k++) Scene[k].visible = k >= group.firstEntry && k <= group.lastEntry;
    const int w = view.viewWidth, h = view.viewHeight;
    centredText(w / 4, h / 10, group.title, grey(255), h / 20);
    plat::ColorRef credit = grey(creditBrightness(ending.segmentTime));
    centredText(3 * w / 4, h * 4 / 10, group.role, credit, h / 20);
    centredText(3 * w / 4, h * 5 / 10, group.name, credit, h / 15);
    // One full turn around the group, starting from the front left.
    int theta = int(4096 * ending.segmentTime / ending.segmentLength + 512) & 4095;
    SceneObject& camera = Scene[0];
    camera.position.x = -500 * cosOf(theta);
    camera.position.y = -500 * sinOf(theta);
    const Vec3 centre = Scene[1].position;
    KvAimObject(&camera, &centre);
}

void showPresenter() {
    for (int k = 15; k <= LastCastEntry; k++) Scene[k].visible = 0;
    plat::ColorRef f = grey(presenterBrightness(ending.segmentTime));
    centredText(view.viewWidth / 2, view.viewHeight * 4 / 10, "Presented by", f, view.viewHeight / 20);
    centredText(view.viewWidth / 2, view.viewHeight * 5 / 10, "TESSALONDRI", f, view.viewHeight / 15);
}

}  // namespace

void nextEndingSegment(uint32_t length) {
    ending.segmentStart = ending.segmentEnd;
    ending.segmentEnd = ending.segmentStart + length;
    ending.segmentTime = float(ending.endingElapsed - ending.segmentStart);
    ending.segmentLength = float(length);
}

void runEndingTimeline(uint32_t elapsed) {
    ending.segmentStart = ending.segmentEnd = 0;
    // The projection centre moves to a quarter of the width: the cast turns
    // on the left half.
    KvSetScreenOffset(float((-view.viewWidth) / 4), 0);

    nextEndingSegment(CongratulationsLength);
    if (inSegment(elapsed)) showCongratulations();
    for (int g = 0; g < CastGroupCount; g++) {
        nextEndingSegment(CastLength);
        if (inSegment(elapsed)) showCastGroup(g);
    }
    nextEndingSegment(PresenterLength);
    if (inSegment(elapsed)) showPresenter();
    // A frame that stalls past the end segment moves on all the same.
    nextEndingSegment(EndLength);
    if (elapsed >= ending.segmentStart) afterEnding();
}

}  // namespace pelikor
