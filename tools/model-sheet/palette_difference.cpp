/*
 * Adds per-pixel luminance errors to running sums, so one object can span many pictures before its
 * means are read.
 */
#include "palette_difference.h"

#include <cmath>

namespace pelikor {

namespace {

double luminance(uint32_t rgb) {
    return 0.299 * double(rgb >> 16 & 0xFF) + 0.587 * double(rgb >> 8 & 0xFF) + 0.114 * double(rgb & 0xFF);
}

}  // namespace

void PaletteDifference::add(const uint32_t* palette, const uint32_t* trueColour, size_t count) {
    for (size_t i = 0; i < count; i++) {
        double truth = luminance(trueColour[i]);
        // The true-colour pixel alone decides: one lit only in the palette picture, or at exactly
        // 8, goes uncounted.
        if (truth <= 8) continue;
        double d = std::fabs(luminance(palette[i]) - truth);
        allSum += d;
        allPixels++;
        if (truth < 80) {
            darkSum += d;
            darkPixels++;
        }
    }
}

}  // namespace pelikor
