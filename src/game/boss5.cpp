// The last stage's boss. The core keeps its timers partly in the tick fields
// of the arm slots, which the arms do not use themselves:
//   slot 0 phase         0 flying in, 1 fighting
//   slot 0 param[1..3]   start position
//   slot 0 nextFireTick  when the next beam starts
//   slot 0 eventTick     after which the next laser volley may come
//   slot 1 eventTick     when the fight began (the arms' swing clock)
//   slot 1 nextFireTick  after which the next seeker ring comes
//   slots 3, 4 nextFireTick  that outer segment's next aimed shot
#include "game/boss5.h"

#include <algorithm>

#include "engine/models.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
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
int beamCycle() { return enemyKinds[KindCa1].fireInterval[loopIndex]; }
int laserSpacing() { return enemyKinds[KindCa2].fireInterval[loopIndex]; }
int seekerPeriod() { return enemyKinds[KindCa3].fireInterval[loopIndex]; }
int outerShotRange() { return enemyKinds[KindCa4].fireInterval[loopIndex]; }
int escortShotRange() { return enemyKinds[KindCa5].fireInterval[loopIndex]; }

constexpr uint32_t EyeWarning = 3000;
constexpr uint32_t BeamLength = 4000;

SceneObject& entryOf(int slot) { return Scene[enemies[slot].object]; }

void setEye(int grey) {
    ModelColor& c = models[ModelCa1].materials[LastBossEyeMaterial].color;
    c.red = uint8_t(grey);
    c.green = uint8_t(grey);
    c.blue = uint8_t(grey);
}

void flyIn(Enemy& core, SceneObject& o, float fs, uint32_t now) {
    const float x0 = core.param[1], y0 = core.param[2], z0 = core.param[3];
    o.position.x += (1500 - x0) * 0.1f * fs;
    o.position.y += (0 - y0) * 0.1f * fs;
    o.position.z += (0 - z0) * 0.1f * fs;
    // Turns about as it goes, to face the ship on arrival.
    o.angleZ = truncInt((o.position.x - x0) * 2048 / (1500 - x0));
    setEye(0);
    if (o.position.z <= 0) {
        o.position = Vec3{1500, 0, 0};
        o.angleZ = 2048;
        core.phase = 1;
        enemies[1].eventTick = now;
        core.nextFireTick = now + uint32_t(beamCycle());
        core.eventTick = now;
        enemies[1].nextFireTick = now;
        enemies[4].nextFireTick = now + uint32_t(rand() % outerShotRange());
    }
}

void fight(Enemy& core, SceneObject& o, uint32_t now) {
    const Vec3& p = o.position;
    // The beam: a black eye, three seconds of brightening, four of beam.
    const uint32_t beamAt = core.nextFireTick;
    if (now < beamAt - EyeWarning) {
        setEye(0);
    } else if (now < beamAt) {
        setEye(int(255 - (beamAt - now) * 255 / EyeWarning));
    } else if (now < beamAt + BeamLength) {
        fireBulletPattern(Vec3{p.x - 40, p.y, p.z + 140}, "H");
    } else {
        core.nextFireTick = now + uint32_t(beamCycle());
    }
    // Laser volleys for two seconds out of every eight.
    if ((now / 2000) % 4 == 0 && now > core.eventTick) {
        core.eventTick = now + uint32_t(laserSpacing());
        for (const LastBossLaserPoint& point : lastBossLaserPoints) {
            if (enemies[point.needSlot].active == 0) break;
            fireBulletPattern(Vec3{p.x + point.offset.x, p.y + point.offset.y, p.z + point.offset.z}, "L");
        }
    }
    if (now > enemies[1].nextFireTick) {
        fireBulletPattern(p, "Sigk");
        enemies[1].nextFireTick = now + uint32_t(seekerPeriod());
    }
    for (int slot : {3, 4}) {
        Enemy& outer = enemies[slot];
        if (outer.active == 0 || !(now > outer.nextFireTick)) continue;
        fireBulletPattern(entryOf(slot).position, "N");
        outer.nextFireTick = now + uint32_t(rand() % outerShotRange());
    }
}

// A segment whose parent is gone drops out of the fight, tumbling.
void fallAway(Enemy& e, SceneObject& o, float fs) {
    if (e.phase == 0) {
        e.phase = 1;
        e.param[1] = float(rand() % 500 + 1);
        e.param[2] = float(rand() % 500 + 1);
        e.param[3] = float(rand() % 500 + 1);
    }
    o.position.x -= 200 * fs;
    o.position.z = 0;
    o.angleZ += truncInt(e.param[1] * fs);
    o.angleY += truncInt(e.param[2] * fs);
    o.angleX += truncInt(e.param[3] * fs);
    if (o.position.x < -200) {
        o.visible = 0;
        e.active = 0;
    }
}

void placeArms(uint32_t now, float fs) {
    const Enemy& core = enemies[0];
    for (const LastBossArm& arm : lastBossArms) {
        Enemy& e = enemies[arm.slot];
        if (e.active == 0) continue;
        SceneObject& o = entryOf(arm.slot);
        if (enemies[arm.parent].active == 0) {
            fallAway(e, o, fs);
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
        const uint32_t t = now - enemies[1].eventTick;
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

void updateLastBossCore(int slot, int object, float fs, uint32_t now) {
    Enemy& core = enemies[slot];
    SceneObject& o = Scene[object];
    if (core.phase == 0)
        flyIn(core, o, fs, now);
    else
        fight(core, o, now);
    placeArms(now, fs);
}

void updateLastBossEscort(int slot, int object, float fs, uint32_t now) {
    Enemy& e = enemies[slot];
    SceneObject& o = Scene[object];
    const LastBossEscortPlace& place = lastBossEscortPlaces[slot == lastBossEscortPlaces[0].slot ? 0 : 1];
    const Enemy& core = enemies[0];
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
            e.param[1] = o.position.x;
            e.param[2] = o.position.y;
            e.param[3] = o.position.z;
            e.phase = 1;
        }
        break;
    }
    case 1:
        o.position.x += (place.station.x - e.param[1]) * 0.3f * fs;
        o.position.y += (place.station.y - e.param[2]) * 0.3f * fs;
        o.position.z += (place.station.z - e.param[3]) * 0.3f * fs;
        o.angleY = truncInt(o.angleY + 307.2f * fs);
        if (o.position.z < place.station.z) {
            o.position = place.station;
            o.angleY = 1024;
            e.phase = 2;
        }
        break;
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
