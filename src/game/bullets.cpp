// Enemy bullet patterns. Each bullet takes the lowest free row and the lowest
// free Scene entry; when either runs out the rest of the pattern is dropped.
#include "game/bullets.h"

#include <cmath>

#include "engine/models.h"
#include "engine/scene.h"
#include "game/internal/sign.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

namespace {

// Turns a pattern string into enemy bullets, each a table row tied to a Scene entry. The first
// letter picks model, kind and velocity; fans loop over their remaining letters, one bullet
// apiece. updateEnemyBullets then moves the rows and calls steerSeeker for seekers. A row counts
// as free while active is 0, so it must be marked before the next search.
int freeBulletRow() {
    for (int i = 0; i < EnemyBulletRows; i++)
        if (field.enemyBullets[i].active == 0) return i;
    return -1;
}

// 0x6100 is 'a' * 256, so 'a' gives 0 and 'i' gives 8 * 256 = 2048, half a turn; the mask wraps at
// 4096.
int letterAngle(char letter) { return (int(letter) * 256 - 0x6100) & 4095; }

float plainSpeed() { return stage.loopIndex == 0 ? 400.0f : 600.0f; }

}  // namespace

void fireBulletPattern(const Vec3& position, const char* pattern) {
    if (!pattern) return;
    char first = pattern[0];
    // Only these letters name bullets, and a fan needs a direction.
    if (first != 'C' && first != 'N' && first != 'S' && first != 'L' && first != 'H') return;
    if ((first == 'C' || first == 'S') && pattern[1] == '\0') return;
    for (int i = 1;; i++) {
        // Row and entry are both found before either is written, so running out leaves no
        // half-made bullet.
        int row = freeBulletRow();
        if (row < 0) return;
        int j = findFreeEntry();
        if (j < 0) return;
        EnemyBullet& b = field.enemyBullets[row];
        b.active = 1;
        b.object = j;
        b.onShip = 0;
        SceneObject& e = Scene[j];
        // Bullets start at height 0 whatever the shooter's own z.
        KvSetObject(&e, 1, 1, position.x, position.y, 0, 0, 0, 0, nullptr);
        switch (first) {
        case 'C': {
            int a = letterAngle(pattern[i]);
            e.model = &models[ModelMissile1];
            b.kind = BulletPlain;
            b.vx = plainSpeed() * cosOf(a);
            b.vy = plainSpeed() * sinOf(a);
            break;
        }
        case 'N': {
            e.model = &models[ModelMissile1];
            b.kind = BulletPlain;
            float s = plainSpeed();
            // Points from ship to muzzle, hence the minus signs below: (300, 400) at speed 400
            // gives (-240, -320).
            float dx = position.x - Scene[1].position.x;
            float dy = position.y - Scene[1].position.y;
            float d = std::sqrt(dx * dx + dy * dy);
            // Fired from exactly the ship's position there is no direction to divide out, so a
            // random one is used.
            if (d != 0) {
                b.vx = -s * dx / d;
                b.vy = -s * dy / d;
            } else {
                int r = rand() & 4095;
                b.vx = -s * cosOf(r);
                b.vy = -s * sinOf(r);
            }
            break;
        }
        case 'S': {
            int a = letterAngle(pattern[i]);
            e.model = &models[ModelMissile3];
            b.kind = BulletSeeker;
            b.vx = 500 * cosOf(a);
            b.vy = 500 * sinOf(a);
            // Rows are reused and steerSeeker adds to these, so an old seeker's steering must not
            // carry over.
            b.ax = 0;
            b.ay = 0;
            break;
        }
        case 'L':
            e.model = &models[ModelMissile2];
            b.kind = BulletLaser;
            b.vx = -2000;
            b.vy = 0;
            break;
        case 'H':
            // The beam alone keeps the height it was fired from.
            e.position.z = position.z;
            e.model = &models[ModelMissile4];
            b.kind = BulletBeam;
            beamFrames(b) = 0;
            b.vy = 0;
            break;
        default: break;
        }
        // "Chj" fires 'h', then 'j', and ends at the terminator; N, L and H end after one bullet.
        if ((first != 'C' && first != 'S') || pattern[i + 1] == '\0') return;
    }
}

// The acceleration itself builds up from call to call, so a seeker that passes its target swings
// wide before it turns back.
void steerSeeker(float& ax, float& ay, float& vx, float& vy, float dx, float dy, float frameScale) {
    ax += signOf(dx) * 1000 * frameScale;
    ay += signOf(dy) * 1000 * frameScale;
    vx += ax * frameScale;
    vy += ay * frameScale;
    // Scaling both axes keeps the heading: (600, 800) has speed 1000 and becomes (300, 400).
    float speed = std::sqrt(vx * vx + vy * vy);
    if (speed > 500) {
        vx = vx * 500 / speed;
        vy = vy * 500 / speed;
    }
}

}  // namespace pelikor
