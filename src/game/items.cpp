// Item panels: the drop, the drift and flip, and the pickup.
#include "game/items.h"

#include <cstdlib>
#include <string>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/truncate.h"
#include "game/stage_state.h"
#include "sound/sound.h"

namespace pelikor {

// Needs both a free row among the six and a free scene entry; if either is lacking, the drop is
// silently lost. The kind must be at least 1, which dropCarriedItem ensures by skipping 0.
void dropItem(float x, float y, int kind) {
    int row = -1;
    for (int i = 0; i < 6; i++)
        if (field.items[i].active == 0) {
            row = i;
            break;
        }
    if (row < 0) return;
    int j = findFreeEntry();
    if (j < 0) return;
    field.items[row] = {1, j, 0, kind};
    // Panel models follow the kinds in order from 1, so kind 3 takes the model two after
    // ModelFlashBomPanel.
    KvSetObject(&Scene[j], 1, 1, x, y, 0, 0, 0, 0, &models[ModelFlashBomPanel - 1 + kind]);
}

void updateItems(float frameScale, uint32_t) {
    for (Item& item : field.items) {
        if (item.active != 1) continue;
        SceneObject& e = Scene[item.object];
        switch (item.flipState) {
        case 0: e.position.x -= 250 * frameScale; break;
        case 1:
            e.position.x -= 75 * frameScale;
            e.angleY -= truncInt16(frameScale * 4096);
            // From 0 the first step goes negative, say to -81, and wraps to 4015; unwrapped, it
            // would pass the test below at once and cut the half turn short.
            e.angleY &= 4095;
            // Edge-on at the half turn: the panel changes there.
            if (e.angleY < 2048) {
                item.flipState = 2;
                if (item.kind <= 3) {
                    // Cycles 1 to 2 to 3 and back to 1; bonus and one-up panels turn without
                    // changing.
                    item.kind = item.kind % 3 + 1;
                    e.model = &models[ModelFlashBomPanel - 1 + item.kind];
                }
            }
            break;
        case 2:
            e.position.x -= 75 * frameScale;
            e.angleY -= truncInt16(frameScale * 4096);
            // Tested before the wrap: a step from 50 to -31 would otherwise become 4065 and the
            // panel would keep turning.
            if (e.angleY <= 0) {
                item.flipState = 0;
                e.angleY = 0;
            }
            e.angleY &= 4095;
            break;
        default: break;
        }
        if (e.position.x < -200) {
            item.active = 0;
            e.visible = 0;
        }
    }
}

void pickUpItems(uint32_t) {
    const Vec3& ship = Scene[1].position;
    for (Item& item : field.items) {
        if (item.active != 1) continue;
        SceneObject& e = Scene[item.object];
        // A square in x and y around the ship, with z ignored. Differences are truncated first, so
        // 199.9 still counts as touching and 200 does not.
        if (std::abs(truncInt(e.position.x - ship.x)) >= 200 || std::abs(truncInt(e.position.y - ship.y)) >= 200)
            continue;
        playSound(GETITEM, 0);
        e.visible = 0;
        item.active = 0;
        switch (item.kind) {
        case ItemFlash:
        case ItemPower:
        case ItemSide:
            // A full stock pays instead.
            if (stage.bombCount[item.kind - 1] < 5)
                stage.bombCount[item.kind - 1] += 1;
            else
                stage.score += 4000;
            break;
        case ItemBonus: stage.score += 2000; break;
        case ItemOneUp: stage.shipsLeft += 1; break;
        default: break;
        }
        tracePlay("item", std::to_string(item.kind));
    }
}

}  // namespace pelikor
