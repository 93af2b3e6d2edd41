// The player's ship, Scene entry 1: steering, bank, and the death sequence
// that ends in a new ship or game over.
#pragma once
#include <cstdint>

namespace pelikor {

// True in the frame that replaced a lost ship and started the stage intro.
bool updateShip(float frameScale, uint32_t now);

}  // namespace pelikor
