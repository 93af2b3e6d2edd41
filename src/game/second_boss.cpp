// The second stage's boss. The body runs descent (phase 0), sway (1, nine
// seconds of aimed shots) and laser barrage (2, two seconds of laser pairs
// from the emitters); emitters and pods follow the body's phase.
#include "game/second_boss.h"

#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

namespace {

enum SecondBossPhase : int { SecondBossDescending = 0, SecondBossSwaying = 1, SecondBossBarrage = 2 };

struct Corner {
    float x, y;
};
// Where each pod flies to, by slot (slots 3 to 6 are the pods).
const Corner podCorners[EnemySlots] = {
    {0, 0}, {0, 0}, {0, 0}, {50, -550}, {1500, -550}, {1500, 550}, {50, 550}, {0, 0}, {0, 0},
};

constexpr uint32_t SwayMs = 9000;
constexpr uint32_t BarrageMs = 2000;
constexpr uint32_t LaserPairMs = 333;

// Emitters and pods: a turn a second in the barrage; afterwards the turn in
// progress is finished and the member rests level with a slight roll.
void spinWithBody(SceneObject& o, float frameScale) {
    if (field.enemies[0].phase == SecondBossBarrage) {
        o.angleY += truncInt16(frameScale * 4096);
        return;
    }
    o.angleX = 0;
    if (o.angleY > 0) {
        o.angleY %= 4096;
        o.angleY += truncInt16(frameScale * 4096);
        if (o.angleY > 4096) o.angleY = 0;
    } else {
        o.angleX += truncInt16(frameScale * 512);
    }
}

}  // namespace

void updateSecondBossBody(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    Vec3& p = Scene[object].position;
    SecondBossSway sway(e);
    // The blocks follow each other, so a new phase starts within the frame.
    if (e.phase == SecondBossDescending) {
        p.z -= 80 * frameScale;
        if (p.z < 0) {
            p.z = 0;
            e.phase = SecondBossSwaying;
            sway.sideDirection = rand() % 2 == 0 ? -1.0f : 1.0f;
            e.eventTick = now + SwayMs;
            e.nextFireTick = now + uint32_t(rand() % enemyKinds[e.kind].fireInterval[stage.loopIndex]);
            sway.startTick = float(now);
        }
    }
    if (e.phase == SecondBossSwaying) {
        p.y += 300 * frameScale * sway.sideDirection;
        // Back and forth along x, 8192 ms a swing, on the sway's own clock.
        int s = truncInt((float(now) - sway.startTick) / 2) & 4095;
        p.x += 450 * sinOf(s) * frameScale;
        if (p.y < -500) sway.sideDirection = 1;
        if (p.y > 500) sway.sideDirection = -1;
        fireOnTimer(slot, "N", now);
        if (now > e.eventTick) {
            e.phase = SecondBossBarrage;
            e.nextFireTick = now + LaserPairMs;
            e.eventTick = now + BarrageMs;
            // The sway resumes where it stopped.
            sway.startTick += float(BarrageMs);
        }
    }
    if (e.phase == SecondBossBarrage) {
        if (now > e.nextFireTick) {
            fireBulletPattern(Scene[field.enemies[1].object].position, "L");
            fireBulletPattern(Scene[field.enemies[2].object].position, "L");
            e.nextFireTick = now + LaserPairMs;
        }
        if (now > e.eventTick) {
            e.phase = SecondBossSwaying;
            e.eventTick = now + SwayMs;
            e.nextFireTick = now + uint32_t(rand() % 4000);
        }
    }
}

void updateSecondBossEmitter(int slot, int object, float frameScale, uint32_t) {
    SceneObject& o = Scene[object];
    const Vec3& body = Scene[field.enemies[0].object].position;
    spinWithBody(o, frameScale);
    o.position.x = body.x + 50;
    o.position.y = body.y + (slot == 1 ? -100.0f : 100.0f);
    o.position.z = body.z + 50;
}

void updateSecondBossPod(int slot, int object, float frameScale, uint32_t now) {
    SceneObject& o = Scene[object];
    // Riding down with the body: no flight, no fire.
    if (field.enemies[0].phase == SecondBossDescending) {
        o.angleX += truncInt16(frameScale * 512);
        o.position.z = Scene[field.enemies[0].object].position.z + 50;
        return;
    }
    // Closing on the corner at the remaining distance per second.
    const Corner& c = podCorners[slot];
    o.position.x += (c.x - o.position.x) * frameScale;
    o.position.y += (c.y - o.position.y) * frameScale;
    if (o.position.z > 0) {
        o.position.z -= 400 * frameScale;
        if (o.position.z < 0) o.position.z = 0;
    }
    spinWithBody(o, frameScale);
    fireOnTimer(slot, "N", now);
}

}  // namespace pelikor
