// Enemy fire: pattern strings such as "N", "Chj" or "Sacegikmo" turned into
// rows of the enemy-bullet table.
#pragma once
#include "engine/rotation.h"

namespace pelikor {

enum BulletKind : int { BulletPlain = 0, BulletLaser = 1, BulletSeeker = 2, BulletBeam = 3 };

struct EnemyBullet {
    int active;
    int object;
    int kind;
    float vx, vy;  // units per second; a beam stands still and counts its frames in vx
    float ax, ay;  // a seeker's steering
    int onShip;    // touching the ship in its last frame
};
inline float& beamFrames(EnemyBullet& b) { return b.vx; }
constexpr int EnemyBulletRows = 30;

// The first letter names the bullet; for C and S every further letter "a".."p"
// is a direction, 256 units apart, "a" straight down the field.
void fireBulletPattern(const Vec3& position, const char* pattern);

// A seeker's turn toward a target (dx, dy away) over frameScale seconds: it
// accelerates by 1000 a second on each axis and flies at most 500.
void steerSeeker(float& ax, float& ay, float& vx, float& vy, float dx, float dy, float frameScale);

}  // namespace pelikor
