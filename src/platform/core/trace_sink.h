// Inside the platform layer: where the trace goes.
#pragma once
#include <cstdint>
#include <cstdio>

namespace plat {

// MS in each line is the tick minus startTick.
void setTraceSink(FILE* f, uint32_t startTick);

}  // namespace plat
