// The boss group of each stage, brought on when the script is used up and
// the field is empty.
#pragma once
#include <cstdint>

namespace pelikor {

void spawnBoss(float frameScale, uint32_t now);

}  // namespace pelikor
