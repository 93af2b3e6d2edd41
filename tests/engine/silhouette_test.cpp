/*
 * Builds flat test plates and checks the silhouettes drawn from them, then checks the list of
 * overlapping pairs made from the game's own models. A plate goes through silhouetteOf, and
 * covered and overlap turn the resulting grid into numbers that follow from the stage camera's
 * pitch. The second test works on the finished pair list: its order, the pairs that must be left
 * out and those that must stay.
 */
#include "silhouette.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace pelikor;

namespace {

// The sum is a count of filled cells as long as a cell holds 0 or 1.
int covered(const Silhouette& s) {
    int n = 0;
    for (uint8_t p : s) n += p;
    return n;
}

// One square face 100 across, lying on the field or standing across it,
// wound either way.
struct Plate {
    Vec3 vertices[4];
    int indices[4] = {0, 1, 2, 3};
    Face face{};
    // The model points into this same Plate, so a copied Plate would still refer to the first
    // one's arrays.
    Model model{};
    Plate(bool upright, bool reversed) {
        for (int i = 0; i < 4; i++) {
            float a = (i == 1 || i == 2) ? 50.0f : -50.0f, b = i >= 2 ? 50.0f : -50.0f;
            // Storing corner i at 3 - i walks the same square the other way round.
            vertices[reversed ? 3 - i : i] = upright ? Vec3{0, a, b} : Vec3{a, b, 0};
        }
        face.vertexCount = 4;
        face.indices = indices;
        model.vertexCount = 4;
        model.vertices = vertices;
        model.faceCount = 1;
        model.faces = &face;
    }
};

}  // namespace

TEST(Silhouette, FacesFillWhicheverWayTheyFaceAtTheStagePitch) {
    // Seen from ahead and above, the plate on the field is foreshortened by
    // the pitch's sine (0.62), the upright one by its cosine (0.78); both
    // fill the box across.
    Silhouette lying = silhouetteOf(Plate(false, false).model);
    Silhouette standing = silhouetteOf(Plate(true, true).model);
    // 64 * 64 * 0.625 is 2560 cells; the margin of 128 allows two full rows of rounding at the
    // edges.
    EXPECT_NEAR(covered(lying), 64 * 64 * 0.625, 64 * 2);
    EXPECT_NEAR(covered(standing), 64 * 64 * 0.781, 64 * 2);
    EXPECT_EQ(silhouetteOf(Plate(false, true).model), lying);
    // The shorter band fits inside the taller one, so shared over combined area is about 2560 /
    // 3199, or 0.80.
    EXPECT_NEAR(overlap(lying, standing), 0.625 / 0.781, 0.03);
    EXPECT_DOUBLE_EQ(overlap(lying, lying), 1.0);
}

TEST(Silhouette, EveryTwoKindsButOneMachinesFormsAndMirrors) {
    std::vector<OverlapPair> pairs = kindOverlaps(models);
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < pairs.size(); i++) {
        const OverlapPair& p = pairs[i];
        seen.insert({p.first, p.second});
        if (i > 0) {
            EXPECT_GE(pairs[i - 1].overlap, p.overlap);
        }
    }
    const std::pair<int, int> left[] = {{ModelSk1a, ModelSk1b}, {ModelSk2c, ModelSk2d}, {ModelSk3a, ModelSk3d},
                                        {ModelTk2, ModelTk},    {ModelCa2, ModelCa3},   {ModelCa4, ModelCa5}};
    // Both orders are looked up, so a pair cannot slip through with its two kinds swapped.
    for (auto [a, b] : left) EXPECT_FALSE(seen.count({a, b}) || seen.count({b, a})) << modelNames[a];
    const std::pair<int, int> kept[] = {
        {ModelSk1a, ModelSk2a}, {ModelTk2, ModelFil}, {ModelCa2, ModelCa4}, {ModelFil, ModelCa6}, {ModelPs1, ModelPs2}};
    for (auto [a, b] : kept) EXPECT_TRUE(seen.count({a, b})) << modelNames[a] << " " << modelNames[b];
    for (const OverlapPair& p : pairs) {
        EXPECT_FALSE(p.first >= ModelExplode1 && p.first <= Model1upPanel) << modelNames[p.first];
        EXPECT_FALSE(p.second >= ModelMissile2) << modelNames[p.second];
    }
}
