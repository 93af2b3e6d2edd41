// The fonts that ship with the game where the system has no fontconfig:
// which file holds which family, weight and slant.
#pragma once

namespace plat {

struct ShippedFace {
    const char* family;
    bool bold;
    bool italic;
    const char* file;       // under the data folder's fonts/
    const char* languages;  // ISO 639 codes it covers besides the Latin ones, space-separated
};

// The face of `family` (a family shipped, a classic name it stands in for,
// or a generic family) nearest to the weight and slant asked for; null for a
// family not shipped. `obliqued` is set when an italic is asked for and only
// an upright face has the weight.
const ShippedFace* chooseShippedFace(const char* family, bool bold, bool italic, bool& obliqued);
// The first face that covers `language`; null when none does.
const ShippedFace* shippedFaceForLanguage(const char* language);

}  // namespace plat
