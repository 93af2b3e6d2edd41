// The main shot: fired from the ship, flown down the field, against enemies
// and item panels.
#include "game/shots.h"

#include <cstdlib>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/collisions.h"
#include "game/enemies.h"
#include "game/explosions.h"
#include "game/items.h"
#include "game/stage_state.h"
#include "platform/window.h"
#include "shared/controls.h"
#include "sound/sound.h"

namespace pelikor {

// Fires at most one shot a call, into the first idle slot, and does nothing while the ship is lost
// or every slot is in flight. The unsigned difference keeps the 100 ms gap right when the tick
// count wraps.
void fireShot(float, uint32_t now) {
    if (!actionHeld(ActionFire)) return;
    if (!(now - player.lastShotTick > 100) || player.shipAlive != 1) return;
    for (PlayerShot& s : field.playerShots) {
        if (s.active != 0) continue;
        int j = findFreeEntry();
        // Leaving before lastShotTick is written means a full scene costs no waiting time: the
        // next frame with the key held tries again.
        if (j < 0) return;
        player.lastShotTick = plat::getTickCount();
        s.active = 1;
        s.object = j;
        const SceneObject& ship = Scene[1];
        KvSetObject(&Scene[j], 1, 1, ship.position.x, ship.position.y, ship.position.z, 0, 0, ship.angleX,
                    &models[ModelShot]);
        return;
    }
}

namespace {

// Tests the whole stretch covered in this step, not just its end, so a fast shot cannot jump a
// thin box. From x0 = 500 at a frameScale of 0.02 the shot reaches 540, and boxes between 500 and
// 600 count.
bool shotHits(const Enemy& enemy, float x0, const Vec3& shot) {
    if (enemy.active != 1 || enemy.kind == KindExplosion) return false;
    const Vec3& p = Scene[enemy.object].position;
    const HitBox& box = enemyKinds[enemy.kind].hitBox;
    return std::abs(truncInt(p.z)) < 100 && p.x + box.xMin < shot.x + 60 && p.x + box.xMax > x0 &&
           p.y + box.yMax > shot.y && p.y + box.yMin < shot.y;
}

}  // namespace

void updateShots(float frameScale, uint32_t now) {
    for (PlayerShot& s : field.playerShots) {
        if (s.active != 1) continue;
        SceneObject& e = Scene[s.object];
        float x0 = e.position.x;
        e.position.x = x0 + 2000 * frameScale;
        for (int i = 0; i < EnemySlots; i++) {
            Enemy& enemy = field.enemies[i];
            if (!shotHits(enemy, x0, e.position)) continue;
            e.visible = 0;
            s.active = 0;
            enemy.hitPoints = enemy.hitPoints - 1;
            if (enemy.kind < KindThirdBossCoreA || enemy.kind > KindThirdBossEndSegmentD) {
                if (enemy.hitPoints == 0)
                    destroyEnemy(i, now);
                else
                    playSound(EDAMAGE, 0);
            } else if (enemy.hitPoints <= 0) {
                // The third stage's boss falls by forms, not by hit points.
                advanceSegmentForm(i, now);
            }
            // One shot harms one enemy, the one in the lowest slot whose box it meets.
            break;
        }
        // Panels are flipped whether or not the shot hit; it is not used up
        // by them. The window widens as the shot flies on.
        for (Item& item : field.items) {
            // Only a panel with flipState 0 is taken, so one already flipped pays no second bonus.
            // In x the window runs from about -40 to 2 * x0 + 160: up to 360 at x0 = 100, and 1160
            // at 500.
            if (item.active != 1 || item.flipState != 0 || item.kind > 4) continue;
            const Vec3& p = Scene[item.object].position;
            if (!(float(std::abs(truncInt(p.x - x0 - 60))) < x0 + 100)) continue;
            if (std::abs(truncInt(p.y - e.position.y)) >= 100) continue;
            playSound(HITITEM, 0);
            item.flipState = 1;
            if (item.kind == ItemBonus) stage.score += 500;
        }
        if (e.position.x > 2000) {
            e.visible = 0;
            s.active = 0;
        }
    }
}

}  // namespace pelikor
