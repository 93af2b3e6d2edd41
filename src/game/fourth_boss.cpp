// The fourth stage's boss (KindFourthBoss). phase 0 flies in from where it
// started (its FlightStart); phases 1 to 4 are the legs of its patrol.
#include "game/fourth_boss.h"

#include "engine/models.h"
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

constexpr float PatrolSpeed = 300;

// One leg of the patrol: its direction, and the edge that ends it.
struct PatrolLeg {
    float dx, dy;
    int alongX;    // the edge is an x (else a y)
    int beyondUp;  // past the edge means greater than it (else less)
    float edge;
    int next;
};

// Indexed by phase; row 0 is the flight in.
// clang-format off
const PatrolLeg patrolLegs[5] = {
    {0, 0, 0, 0, 0, 0},
    {0, -1, 0, 0, -560, 2},
    {-1, 0, 1, 0, 0, 3},
    {0, 1, 0, 1, 560, 4},
    {1, 0, 1, 1, 1500, 1},
};
// clang-format on

// The second material of PJ1 pulses; the model is shared, so the glow
// stays wherever PJ1 is drawn after the fight.
constexpr int GlowMaterial = 1;

void setGlow(uint32_t now) {
    int level = fourthBossGlow(now);
    ModelColor& c = models[ModelPj1].materials[GlowMaterial].color;
    c.red = uint8_t(level);
    c.green = 0;
    c.blue = uint8_t(level);
}

void flyIn(Enemy& e, SceneObject& o, float frameScale) {
    FlightStart start(e);
    o.position.x += (1500 - start.x) * 0.1f * frameScale;
    o.position.y += (0 - start.y) * 0.1f * frameScale;
    o.position.z += (0 - start.z) * 0.1f * frameScale;
    if (o.position.z < 0) {
        o.position = Vec3{1500, 0, 0};
        e.phase = 1;
    }
    KvAimObject(&o, &Scene[1].position);
}

void patrol(Enemy& e, SceneObject& o, float frameScale, uint32_t now) {
    const PatrolLeg& leg = patrolLegs[e.phase];
    o.position.x += PatrolSpeed * frameScale * leg.dx;
    o.position.y += PatrolSpeed * frameScale * leg.dy;
    float& along = leg.alongX ? o.position.x : o.position.y;
    if (leg.beyondUp ? along > leg.edge : along < leg.edge) {
        // The corner frame only turns the corner: no shots, no aim.
        along = leg.edge;
        e.phase = leg.next;
        return;
    }
    if (now > e.nextFireTick) {
        e.nextFireTick = now + uint32_t(rand() % enemyKinds[KindFourthBoss].fireInterval[stage.loopIndex]);
        fireBulletPattern(o.position, "N");
    }
    if (now > e.eventTick) {
        fireBulletPattern(o.position, stage.loopIndex == 0 ? "Sacegikmo" : "Simaekocgjnbflpdh");
        e.eventTick = now + 7000;
    }
    KvAimObject(&o, &Scene[1].position);
}

}  // namespace

int fourthBossGlow(uint32_t now) {
    float m = float(now % 2000);
    if ((now / 2000) % 2 == 0) return truncInt(m * 255 / 2000);
    return truncInt(255 - m * 255 / 2000);
}

void updateFourthBoss(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    if (e.phase == 0)
        flyIn(e, o, frameScale);
    else if (e.phase >= 1 && e.phase <= 4)
        patrol(e, o, frameScale, now);
    setGlow(now);
}

}  // namespace pelikor
