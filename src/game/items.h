// Item panels: dropped by destroyed enemies, drifting toward the ship,
// flipped by shots, picked up by flying into them.
#pragma once
#include <cstdint>

namespace pelikor {

enum ItemKind : int { ItemNone = 0, ItemFlash = 1, ItemPower = 2, ItemSide = 3, ItemBonus = 4, ItemOneUp = 5 };

struct Item {
    int active;
    int object;
    int flipState;  // 0 drifting, 1 first half of a flip, 2 second half
    int kind;
};

void dropItem(float x, float y, int kind);
void updateItems(float frameScale, uint32_t now);
// Run by the ship update while the ship flies.
void pickUpItems(uint32_t now);

}  // namespace pelikor
