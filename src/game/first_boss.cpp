// The first stage's boss. The core enters (phase 0) and then wanders; the
// part waits on it for the end of its entry.
#include "game/first_boss.h"

#include <cstdlib>

#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/bullets.h"
#include "game/enemies.h"
#include "game/enemy_params.h"
#include "game/internal/sign.h"
#include "game/stage_state.h"
#include "shared/random.h"

namespace pelikor {

namespace {

// The course comes from the fixed table, so the path is the same in every
// game.
void chooseCourse(FirstBossCourse course) {
    course.heading = float(tables.fixedRandom[truncInt(course.nextRandom) % 100] % 4096);
    course.nextRandom += 1;
    course.distanceLeft = float(tables.fixedRandom[truncInt(course.nextRandom) % 100] % 700);
    course.nextRandom += 1;
}

}  // namespace

void updateFirstBossCore(int slot, int object, float frameScale, uint32_t now) {
    Enemy& e = field.enemies[slot];
    SceneObject& o = Scene[object];
    FirstBossCourse course(e);
    if (e.phase == 0) {
        o.position.x -= 300 * frameScale;
        if (o.position.x < 1200) {
            e.phase = 1;
            chooseCourse(course);
        }
        return;
    }
    int a = truncInt16(course.heading);
    o.position.x += cosOf(a) * 300 * frameScale;
    o.position.y += sinOf(a) * 300 * frameScale;
    course.distanceLeft -= 300 * frameScale;
    const Vec3& p = o.position;
    if (course.distanceLeft < 0 || p.x > 2000 || p.x < -200 || p.y > 560 || p.y < -560) {
        o.position.x -= cosOf(a) * 300 * frameScale;
        o.position.y -= sinOf(a) * 300 * frameScale;
        chooseCourse(course);
    }
    // eventTick is this core's aimed-shot timer; nextFireTick its ring's.
    if (e.eventTick < now) {
        fireBulletPattern(o.position, "N");
        e.eventTick = now + uint32_t(rand() % enemyKinds[KindFirstBossCore].fireInterval[stage.loopIndex]);
    }
    if (e.nextFireTick < now) {
        fireBulletPattern(o.position, "Cimaekocgjlnpbdfh");
        e.nextFireTick = now + 3000;
    }
}

// Being a boss part it is never removed: past the ship it flies on behind
// the camera.
void updateFirstBossPart(int, int object, float frameScale, uint32_t) {
    SceneObject& o = Scene[object];
    if (field.enemies[0].phase == 0) {
        o.position.x = Scene[field.enemies[0].object].position.x;
        o.position.y = Scene[field.enemies[0].object].position.y;
        return;
    }
    const Vec3& ship = Scene[1].position;
    o.position.x -= 1200 * frameScale;
    o.position.y += signOf(ship.y - o.position.y) * 300 * frameScale;
    if (std::abs(truncInt(ship.y - o.position.y)) < 300 * frameScale) o.position.y = ship.y;
}

}  // namespace pelikor
