// The three bombs: flash (clears bullets, damages everything), power (a heavy
// projectile down the field) and side (two projectiles out and forward).
#pragma once
#include <cstdint>

namespace pelikor {

struct BombProjectile {
    int active;
    int object;
    int power;  // damage it can still do
};

void launchBomb(float frameScale, uint32_t now);
void updateBomb(float frameScale, uint32_t now);

}  // namespace pelikor
