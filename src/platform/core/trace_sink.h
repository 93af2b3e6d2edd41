// Inside the platform layer: where the trace goes.
#pragma once
#include <cstdint>
#include <cstdio>

namespace plat {

// MS in each line is the tick minus startTick.
void setTraceSink(FILE* f, uint32_t startTick);
// Keeps the sink (PELIKOR_TRACE's, if any) and counts MS from startTick.
void setTraceBase(uint32_t startTick);

}  // namespace plat
