// The last stage's boss. The core's phase is 0 flying in from its
// FlightStart, 1 fighting; it keeps its timers partly in the tick fields of
// an arm slot (LastBossClocks). Each outer segment's nextFireTick is its own
// next aimed shot.
#include "game/last_boss.h"

#include <algorithm>

#include "engine/models.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

const LastBossArm lastBossArms[4] = {
    {1, 0, 100, -160, +1},
    {2, 0, -100, 160, -1},
    {3, 1, 100, -120, +1},
    {4, 2, -100, 120, -1},
};

const LastBossLaserPoint lastBossLaserPoints[6] = {
    {{-220, 150, 0}, 0},  {{-220, -150, 0}, 0}, {{-180, 370, 0}, 1},
    {{-180, -370, 0}, 2}, {{-140, 590, 0}, 3},  {{-140, -590, 0}, 4},
};

const LastBossEscortPlace lastBossEscortPlaces[2] = {
    {5, {-200, -190, 140}, {20, 560, 80}},
    {6, {-200, 190, 140}, {20, -560, 80}},
};

namespace {

// The periods are the fire intervals of the group's kinds.
int beamCycle() { return enemyKinds[KindLastBossCore].fireInterval[stage.loopIndex]; }
int laserSpacing() { return enemyKinds[KindLastBossLeftInnerArm].fireInterval[stage.loopIndex]; }
int seekerPeriod() { return enemyKinds[KindLastBossRightInnerArm].fireInterval[stage.loopIndex]; }
int outerShotRange() { return enemyKinds[KindLastBossLeftOuterArm].fireInterval[stage.loopIndex]; }
int escortShotRange() { return enemyKinds[KindLastBossRightOuterArm].fireInterval[stage.loopIndex]; }

constexpr uint32_t EyeWarning = 3000;
constexpr uint32_t BeamLength = 4000;

SceneObject& entryOf(int slot) { return Scene[field.enemies[slot].object]; }

// The core's clocks, in its own tick fields and in those of slot 1, which
// the arms do not use themselves.
struct LastBossClocks {
    uint32_t& beamAt;               // when the next beam starts
    uint32_t& nextVolleyAfter;      // after which the next laser volley may come
    uint32_t& fightStart;           // the arms' swing clock
    uint32_t& nextSeekerRingAfter;  // after which the next seeker ring comes
};
LastBossClocks clocks() {
    return {field.enemies[0].nextFireTick, field.enemies[0].eventTick, field.enemies[1].eventTick,
            field.enemies[1].nextFireTick};
}

void setEye(int grey) {
    ModelColor& c = models[ModelCa1].materials[LastBossEyeMaterial].color;
    c.red = uint8_t(grey);
    c.green = uint8_t(grey);
    c.blue = uint8_t(grey);
}

void flyIn(Enemy& core, SceneObject& o, float frameScale, uint32_t now) {
    FlightStart start(core);
    const float x0 = start.x, y0 = start.y, z0 = start.z;
    o.position.x += (1500 - x0) * 0.1f * frameScale;
    o.position.y += (0 - y0) * 0.1f * frameScale;
    o.position.z += (0 - z0) * 0.1f * frameScale;
    // Turns about as it goes, to face the ship on arrival.
    o.angleZ = truncInt((o.position.x - x0) * 2048 / (1500 - x0));
    setEye(0);
    if (o.position.z <= 0) {
        o.position = Vec3{1500, 0, 0};
        o.angleZ = 2048;
        core.phase = 1;
        LastBossClocks clock = clocks();
        clock.fightStart = now;
        clock.beamAt = now + uint32_t(beamCycle());
        clock.nextVolleyAfter = now;
        clock.nextSeekerRingAfter = now;
        field.enemies[4].nextFireTick = now + uint32_t(rand() % outerShotRange());
    }
}

void fight(const SceneObject& o, uint32_t now) {
    const Vec3& p = o.position;
    LastBossClocks clock = clocks();
    // The beam: a black eye, three seconds of brightening, four of beam.
    const uint32_t beamAt = clock.beamAt;
    if (now < beamAt - EyeWarning) {
        setEye(0);
    } else if (now < beamAt) {
        setEye(int(255 - (beamAt - now) * 255 / EyeWarning));
    } else if (now < beamAt + BeamLength) {
        fireBulletPattern(Vec3{p.x - 40, p.y, p.z + 140}, "H");
    } else {
        clock.beamAt = now + uint32_t(beamCycle());
    }
    // Laser volleys for two seconds out of every eight.
    if ((now / 2000) % 4 == 0 && now > clock.nextVolleyAfter) {
        clock.nextVolleyAfter = now + uint32_t(laserSpacing());
        for (const LastBossLaserPoint& point : lastBossLaserPoints) {
            if (field.enemies[point.needSlot].active == 0) break;
            fireBulletPattern(Vec3{p.x + point.offset.x, p.y + point.offset.y, p.z + point.offset.z}, "L");
        }
    }
    if (now > clock.nextSeekerRingAfter) {
        fireBulletPattern(p, "Sigk");
        clock.nextSeekerRingAfter = now + uint32_t(seekerPeriod());
    }
    for (int slot : {3, 4}) {
        Enemy& outer = field.enemies[slot];
        if (outer.active == 0 || !(now > outer.nextFireTick)) continue;
        fireBulletPattern(entryOf(slot).position, "N");
        outer.nextFireTick = now + uint32_t(rand() % outerShotRange());
    }
}

// A segment whose parent is gone drops out of the fight, tumbling.
void fallAway(Enemy& e, SceneObject& o, float frameScale) {
    SpinRates spin = fallingArmSpin(e);
    if (e.phase == 0) {
        e.phase = 1;
        spin.aboutZ = float(rand() % 500 + 1);
        spin.aboutY = float(rand() % 500 + 1);
        spin.aboutX = float(rand() % 500 + 1);
    }
    o.position.x -= 200 * frameScale;
    o.position.z = 0;
    o.angleZ += truncInt(spin.aboutZ * frameScale);
    o.angleY += truncInt(spin.aboutY * frameScale);
    o.angleX += truncInt(spin.aboutX * frameScale);
    if (o.position.x < -200) {
        o.visible = 0;
        e.active = 0;
    }
}

void placeArms(uint32_t now, float frameScale) {
    const Enemy& core = field.enemies[0];
    for (const LastBossArm& arm : lastBossArms) {
        Enemy& e = field.enemies[arm.slot];
        if (e.active == 0) continue;
        SceneObject& o = entryOf(arm.slot);
        if (field.enemies[arm.parent].active == 0) {
            fallAway(e, o, frameScale);
            continue;
        }
        const SceneObject& parent = entryOf(arm.parent);
        if (core.phase == 0) {
            // Folded along the parent's heading while the group flies in.
            const int h = parent.angleZ;
            const float d = arm.b - arm.a;
            o.angleZ = h;
            o.position.x = parent.position.x - d * sinOf(h);
            o.position.y = parent.position.y + d * cosOf(h);
            o.position.z = parent.position.z;
            continue;
        }
        // The swing in depth; the outer segments run a quarter period ahead
        // once the first 1024 ms of the fight are over.
        const uint32_t t = now - clocks().fightStart;
        const uint32_t u = arm.parent == 0 ? t : t + std::min<uint32_t>(t, 1024);
        const int q = parent.angleX;
        const int r = truncInt(q + arm.swingSign * 100 * sinOf(int(u % 4096)));
        o.angleX = r;
        o.position.x = parent.position.x;
        o.position.y = parent.position.y + arm.a * cosOf(q) - arm.b * cosOf(r);
        o.position.z = parent.position.z - arm.a * sinOf(q) + arm.b * sinOf(r);
    }
}

}  // namespace

void updateLastBossCore(int slot, int object, float frameScale, uint32_t now) {
    Enemy& core = field.enemies[slot];
    SceneObject& o = Scene[object];
    if (core.phase == 0)
        flyIn(core, o, frameScale, now);
    else
        fight(o, now);
    placeArms(now, frameScale);
}

void updateLastBossEscort(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    const LastBossEscortPlace& place = lastBossEscortPlaces[slot == lastBossEscortPlaces[0].slot ? 0 : 1];
    const Enemy& core = field.enemies[0];
    switch (e.phase) {
    case 0: {
        // Rides with the core, turned with its heading, until it lands.
        const SceneObject& c = entryOf(0);
        const int h = c.angleZ;
        o.position.x = c.position.x + place.offset.x * cosOf(h) - place.offset.y * sinOf(h);
        o.position.y = c.position.y + place.offset.x * sinOf(h) + place.offset.y * cosOf(h);
        o.position.z = c.position.z + place.offset.z;
        o.angleZ = h;
        if (core.phase != 0) {
            FlightStart start(e);
            start.x = o.position.x;
            start.y = o.position.y;
            start.z = o.position.z;
            e.phase = 1;
        }
        break;
    }
    case 1: {
        FlightStart start(e);
        o.position.x += (place.station.x - start.x) * 0.3f * frameScale;
        o.position.y += (place.station.y - start.y) * 0.3f * frameScale;
        o.position.z += (place.station.z - start.z) * 0.3f * frameScale;
        o.angleY = truncInt(o.angleY + 307.2f * frameScale);
        if (o.position.z < place.station.z) {
            o.position = place.station;
            o.angleY = 1024;
            e.phase = 2;
        }
        break;
    }
    case 2:
        if (now > e.nextFireTick) {
            fireBulletPattern(o.position, "N");
            e.nextFireTick = now + uint32_t(rand() % escortShotRange());
        }
        break;
    default: break;
    }
}

}  // namespace pelikor
