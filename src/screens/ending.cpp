// The ending's frames and its cast: every boss of the game, placed once
// facing the camera; the timeline shows one group at a time.
#include "screens/ending.h"

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/screen_entry.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

EndingState ending;

namespace {

constexpr const char* Team = "Pelikor Developers";
constexpr const char* MusicTeam = "Pelikor Music Room";

struct CastPlace {
    int entry;
    int model;
    float x, y, z;
};

// Each boss as it is built in its stage: the second boss's pods beside it,
// the third boss's segments trailing behind its head in pairs, the last
// boss's arms spread to both sides.
// clang-format off
const CastPlace castPlaces[] = {
    {1, ModelPs1, 0, 0, 0},
    {2, ModelKp1, 0, 0, 0},
    {3, ModelKp2, 50, 100, 50},
    {4, ModelKp2, 50, -100, 50},
    {5, ModelSk1a, 0, 0, 0},
    {6, ModelSk2a, -130, -150, 0},
    {7, ModelSk2a, -130, 150, 0},
    {8, ModelSk2a, -290, -150, 0},
    {9, ModelSk2a, -290, 150, 0},
    {10, ModelSk2a, -450, -150, 0},
    {11, ModelSk2a, -450, 150, 0},
    {12, ModelSk2a, -477, -150, 0},
    {13, ModelSk2a, -477, 150, 0},
    {14, ModelPj1, 0, 0, 0},
    {15, ModelCa1, 0, 0, 0},
    {16, ModelCa2, 0, 260, 0},
    {17, ModelCa3, 0, -260, 0},
    {18, ModelCa4, 0, 480, 0},
    {19, ModelCa5, 0, -480, 0},
    {20, ModelCa6, 200, 190, 140},
    {21, ModelCa6, 200, -190, 140},
};
// clang-format on

}  // namespace

const CastGroup castGroups[CastGroupCount] = {
    {"QUOLTAVENIRE", 1, 1, "Game Designer", Team},
    {"DORVAMUTTIX", 2, 4, "Programmer", Team},
    {"GRAMOUVELIDOSTRAN", 5, 13, "Character Designer", Team},
    {"HALDUNOVREKTA", 14, 14, "Music Composer", MusicTeam},
    {"WESTROLIMBADUNQUESHARA", 15, 21, "Sound Designer", Team},
};

void placeEndingCast() {
    for (SceneObject& object : Scene) object.visible = 0;
    KvSetObject(&Scene[0], 0, 1, -500, 0, 200, 0, 0, 0, nullptr);
    // Turned about to face the camera.
    for (const CastPlace& p : castPlaces)
        KvSetObject(&Scene[p.entry], 0, 1, p.x, p.y, p.z, 2048, 0, 0, &models[p.model]);
}

void startEnding(plat::Dc* windowDC) {
    enterScreen(TrackOpening, windowDC);
    placeEndingCast();
}

void runEndingFrame(plat::Dc* windowDC) {
    if (screen.modeEntered == 0) {
        startEnding(windowDC);
        playSound(CONG, 1);
    }
    ending.endingElapsed = plat::getTickCount() - screen.modeStartTick;
    fillSurface(0);
    runEndingTimeline(ending.endingElapsed);
    // The cast goes over the texts.
    KvRenderScene(99, Scene);
    plat::bitBlt(windowDC, 0, 0, view.viewWidth, view.viewHeight, view.backBufferDC, 0, 0, plat::RopSrcCopy);
    // No other screen may inherit the shift to the left half.
    KvSetScreenOffset(0, 0);
}

}  // namespace pelikor
