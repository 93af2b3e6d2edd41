// Float to integer, the way the game always converts: toward zero. A value
// outside the integer's range (or NaN) gives the most negative integer, as
// the processor's own conversion did, so a point thrown far off lands far
// off to the left or top and is clipped there.
#pragma once
#include <climits>
#include <cstdint>

namespace pelikor {

inline int truncInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT_MIN;
    return int(v);
}

// Truncated to 32 bits first, then the low 16 bits kept.
inline int16_t truncInt16(double v) { return int16_t(uint16_t(uint32_t(truncInt(v)) & 0xFFFFu)); }

}  // namespace pelikor
