// The sign of a value as the behaviours use it: +1, -1, or 0 for 0.
#pragma once

namespace pelikor {

inline float signOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace pelikor
