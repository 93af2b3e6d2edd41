// Silhouettes of the enemy and boss models as the ship meets them, and how
// much two of them overlap: kinds that overlap a lot read alike in play.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/models.h"

namespace pelikor {

constexpr int SilhouetteSize = 64;

// Covered pixels of the model turned to face the ship (heading 2048), seen
// orthographically from ahead at the stage camera's pitch, every face filled
// whichever way it faces, its longer side scaled to the box and centred.
using Silhouette = std::array<uint8_t, SilhouetteSize * SilhouetteSize>;
Silhouette silhouetteOf(const Model& m);

// Intersection over union of the covered pixels; 0 when both are empty.
double overlap(const Silhouette& a, const Silhouette& b);

struct OverlapPair {
    int first, second;  // model numbers
    double overlap;
};

// Every pair of different enemy and boss kinds, the largest overlap first.
// Forms of one family, TK2 with TK and the mirrored arms are left out.
std::vector<OverlapPair> kindOverlaps(const Model* table);

}  // namespace pelikor
