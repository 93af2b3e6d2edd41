// The ship's main shot: up to ten in flight, one fired at most every 100 ms.
#pragma once
#include <cstdint>

namespace pelikor {

struct PlayerShot {
    int active;
    int object;
};

void fireShot(float frameScale, uint32_t now);
void updateShots(float frameScale, uint32_t now);

}  // namespace pelikor
