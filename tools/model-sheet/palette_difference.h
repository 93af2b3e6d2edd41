// How far the palette display's picture of a model strays from the true
// colour one: the mean absolute difference of luminance, pixel by pixel, over
// the dark bodies (true-colour luminance 8 to 80) and over everything lit
// (above 8). A colour that falls between the halftone palette's levels is
// dithered into a pattern of its neighbours and scores high; dark ones
// break up into a mesh against the black field.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pelikor {

struct PaletteDifference {
    double darkSum = 0, allSum = 0;
    size_t darkPixels = 0, allPixels = 0;

    // Adds two pictures of the same frame, 0xRRGGBB pixels.
    void add(const uint32_t* palette, const uint32_t* trueColour, size_t count);
    double dark() const { return darkPixels ? darkSum / double(darkPixels) : 0; }
    double all() const { return allPixels ? allSum / double(allPixels) : 0; }
};

}  // namespace pelikor
