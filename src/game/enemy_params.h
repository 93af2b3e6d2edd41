// What each kind keeps in Enemy::param. A view names one enemy's slots by
// reference, so the code reads the names while the floats stay where the
// table stores them: the same memory, the same arithmetic.
#pragma once

#include "game/enemies.h"

namespace pelikor {

// FIL: the side of the middle line it came in on (+1, -1, or 0 on it).
struct FilParams {
    float& side;
    explicit FilParams(Enemy& e) : side(e.param[0]) {}
};

// TK and the heavy TK: the line it weaves about (its spawn y) and its
// sideways speed.
struct TkParams {
    float& centreY;
    float& sideSpeed;
    explicit TkParams(Enemy& e) : centreY(e.param[0]), sideSpeed(e.param[1]) {}
};

// XF: the dash's direction (0 while cruising) and the distance left of it.
struct XfParams {
    float& dashDirection;
    float& dashLeft;
    explicit XfParams(Enemy& e) : dashDirection(e.param[0]), dashLeft(e.param[1]) {}
};

// VF: which way its heading turns (+1 or -1) and the turn left before it
// turns the other way.
struct VfParams {
    float& turnDirection;
    float& turnLeft;
    explicit VfParams(Enemy& e) : turnDirection(e.param[0]), turnLeft(e.param[1]) {}
};

// HF: its sideways drift (+1, -1 or 0) and its forward step per frame, 0
// until it has charged.
struct HfParams {
    float& drift;
    float& recoilStep;
    explicit HfParams(Enemy& e) : drift(e.param[0]), recoilStep(e.param[1]) {}
};

// TF: its sideways speed and the sign of the pull against it.
struct TfParams {
    float& sideSpeed;
    float& pull;
    explicit TfParams(Enemy& e) : sideSpeed(e.param[0]), pull(e.param[1]) {}
};

// The first boss's core: its course (an angle held as a float), the distance
// left on it, and the next row of fixedRandom to draw a course from (an index
// held as a float).
struct FirstBossCourse {
    float& heading;
    float& distanceLeft;
    float& nextRandom;
    explicit FirstBossCourse(Enemy& e) : heading(e.param[0]), distanceLeft(e.param[1]), nextRandom(e.param[2]) {}
};

// The second boss's body: its sideways direction (+1 or -1) and the sway's
// clock, the tick (ms) the sway started from, held as a float.
struct SecondBossSway {
    float& sideDirection;
    float& startTick;
    explicit SecondBossSway(Enemy& e) : sideDirection(e.param[0]), startTick(e.param[1]) {}
};

// The third boss's core: its patrol direction along x (+1 or -1), the form
// being fought (0, 1 or 2) and the segments still to be shot in it, both
// counts held as floats.
struct ThirdBossCoreParams {
    float& patrolDirection;
    float& form;
    float& segmentsLeft;
    explicit ThirdBossCoreParams(Enemy& e) : patrolDirection(e.param[0]), form(e.param[1]), segmentsLeft(e.param[2]) {}
};

// A third boss segment: its bend, its angleZ against its parent's, as a float.
inline float& thirdBossBend(Enemy& e) { return e.param[0]; }

// Where a flight began: the fourth boss and the last boss's core from the
// camera, the last boss's escorts from the core.
struct FlightStart {
    float& x;
    float& y;
    float& z;
    explicit FlightStart(Enemy& e) : x(e.param[1]), y(e.param[2]), z(e.param[3]) {}
};

// Spin rates about z, y and x, in angle units a second: an explosion's, or
// those of a last boss arm segment falling away.
struct SpinRates {
    float& aboutZ;
    float& aboutY;
    float& aboutX;
};
inline SpinRates explosionSpin(Enemy& e) { return {e.param[0], e.param[1], e.param[2]}; }
inline SpinRates fallingArmSpin(Enemy& e) { return {e.param[1], e.param[2], e.param[3]}; }

}  // namespace pelikor
