// The player's ship, Scene entry 1: steering, bank, and the death sequence
// that ends in a new ship or game over.
#pragma once
#include <cstdint>

namespace pelikor {

void updateShip(float frameScale, uint32_t now);

}  // namespace pelikor
