// What the game states about its models, checked against every build of
// the table. A tolerance of 0 means exact (to float rounding).
#pragma once

namespace modelc {

struct CountFact {
    const char* name;
    int vertices;   // -1: not stated
    int faces;      // -1: not stated
    int materials;  // -1: not stated
    double radius;  // < 0: not stated
    double radiusTolerance;
};

// Rows for the facts the game states; 1% where it says "about".
inline const CountFact countFacts[] = {
    {"PELIKOR", 34, 24, 3, 149.0, 0.05},
    {"SHOT", 4, 2, 1, 60.8, 0.05},
    {"MISSILE1", 4, 2, -1, 21.0, 2.1},
    {"MISSILE2", 4, 2, -1, -1, 0},
    {"MISSILE3", 6, 8, -1, -1, 0},
    {"MISSILE4", 16, 10, -1, 1700.0, 170.0},
    {"EXPLODE1", 16, 16, 1, 30.0, 0.05},
    {"EXPLODE2", 16, 16, 1, -1, 0},
    {"EXPLODE3", 16, 16, 1, -1, 0},
    {"EXPLODE4", 16, 16, 1, -1, 0},
    {"EXPLODE5", 16, 16, 1, -1, 0},
    {"EXPLODE6", 16, 16, 1, -1, 0},
    {"EXPLODE7", 16, 16, 1, -1, 0},
    {"EXPLODE8", 16, 16, 1, -1, 0},
    {"EXPLODE9", 16, 16, 1, 118.6, 0.05},
    {"FLASH_BOM_PANEL", -1, -1, -1, 113.2, 0.05},
    {"POWER_BOM_PANEL", -1, -1, -1, 113.2, 0.05},
    {"SIDE_BOM_PANEL", -1, -1, -1, 113.2, 0.05},
    {"BONUS_PANEL", -1, -1, -1, 113.2, 0.05},
    {"1UP_PANEL", -1, -1, -1, 113.2, 0.05},
    {"PJ1", 68, 85, 2, 259.3, 0.05},
    {"MODEL55", 26, 12, 4, -1, 0},
    {"MODEL56", 24, 11, -1, -1, 0},
    {"MODEL57", 4, 1, -1, -1, 0},
    {"MODEL58", 8, 6, 1, -1, 0},
    {"MODEL59", 8, 6, 1, -1, 0},
    {"MODEL61", 59, 46, 4, 7278.0, 72.8},
    {"MODEL62", 16, 9, -1, -1, 0},
    {"MODEL63", 4, 2, -1, -1, 0},
    {"MODEL64", 4, 4, -1, -1, 0},
};

// Materials whose stored colour the game relies on (bosses and the opening
// rewrite or test them).
enum Tone { ToneExact, ToneRed, ToneOrange, ToneWhite };

struct ColourFact {
    const char* name;
    int material;
    Tone tone;
    int red, green, blue;  // ToneExact only
};

// clang-format off
inline const ColourFact colourFacts[] = {
    {"PJ1", 1, ToneExact, 255, 0, 255},  // the pulsing glow starts full magenta
    {"CA1", 4, ToneExact, 0, 0, 0},      // the eye starts black
    {"MODEL55", 2, ToneRed, 0, 0, 0},    // the tube's lights
    {"MODEL57", 0, ToneOrange, 0, 0, 0},
    {"MODEL58", 0, ToneExact, 147, 198, 227},
    {"MODEL59", 0, ToneExact, 147, 198, 227},
    {"MODEL63", 0, ToneWhite, 0, 0, 0},
    {"MODEL64", 0, ToneOrange, 0, 0, 0},
};
// clang-format on

// Models whose vertices the game rewrites in play. Every vertex's x is set
// to at most +-xReach, y and z kept: the radius must hold those positions
// too, or the renderer's sphere test skips near clipping for a model that
// reaches behind the camera.
struct RewriteFact {
    const char* name;
    double xReach;
};

inline const RewriteFact rewriteFacts[] = {
    {"MODEL63", 1500.0},  // the opening's streaks, up to 3000 long
};

// Materials the game rewrites in play as a cue, and the view in which it
// shows them: at least one face of the material must face the camera there,
// ahead of it, or the cue changes colour where no one sees it. A pending row
// is a model not yet designed for its cue: a warning until it is, and an
// error under the compiler's --strict.
struct Place {
    double x, y, z;
    int heading;  // angleZ
    int pitch;    // angleY
};

// The stage camera, and a kind where enemies are seen, turned to the ship.
constexpr Place StageCamera = {-350, 0, 700, 0, -440};
constexpr Place FacingTheShip = {1500, 0, 0, 2048, 0};
// The opening's hangar camera, looking back at the end wall.
constexpr Place HangarCamera = {200, 110, 40, 2048, 0};

struct CueFact {
    const char* name;
    int material;
    const char* cue;
    Place model, camera;
    const char* view;
    bool pending;
};

// clang-format off
inline const CueFact cueFacts[] = {
    {"CA1", 4, "the eye", FacingTheShip, StageCamera, "the stage camera", false},
    {"PJ1", 1, "the glow", FacingTheShip, StageCamera, "the stage camera", false},
    {"MODEL59", 0, "the catapult's red", {-560, 0, 0, 0, 0}, HangarCamera, "the hangar camera", false},
    {"MODEL59", 0, "the catapult's red", {-640, 0, 0, 0, 0}, HangarCamera, "the hangar camera", false},
    {"MODEL59", 0, "the catapult's red", {-720, 0, 0, 0, 0}, HangarCamera, "the hangar camera", false},
    {"MODEL55", 2, "the tube's lights", {0, 0, 0, 0, 0}, HangarCamera, "the hangar camera", false},
};
// clang-format on

// The explosion frames grow from 30.0 to a largest radius of 121.4 and
// shrink back to 118.6 by the ninth.
constexpr double ExplosionPeak = 121.4;
constexpr double ExplosionTolerance = 0.05;

// The item panels have 12 to 20 vertices.
inline const char* const panelNames[] = {"FLASH_BOM_PANEL", "POWER_BOM_PANEL", "SIDE_BOM_PANEL", "BONUS_PANEL",
                                         "1UP_PANEL"};

}  // namespace modelc
