// Small value types shared by every part of the platform layer.
#pragma once
#include <cstdint>

namespace plat {

// 0x00BBGGRR, red in the low byte.
using ColorRef = uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
    return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16);
}
constexpr int redOf(ColorRef c) { return int(c & 255); }
constexpr int greenOf(ColorRef c) { return int((c >> 8) & 255); }
constexpr int blueOf(ColorRef c) { return int((c >> 16) & 255); }

struct Point {
    int x, y;
};
struct Size {
    int cx, cy;
};
struct Rect {
    int left, top, right, bottom;
};

}  // namespace plat
