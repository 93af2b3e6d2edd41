/*
 * Checks the compiled model table that the engine links in, without rendering anything. Some tests
 * hold for every entry, such as index ranges, unit normals and a radius that covers all vertices;
 * others pin particular models to known counts, colours and sizes. The order of the table matters
 * as much as its contents: names, the film's block and the third boss's forms are all reached by
 * arithmetic on model numbers, so moving an entry can break code that never names it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/models.h"

using namespace pelikor;

// Samples from different places in the table catch a shift between the ids and the name array,
// since one missing or extra entry would displace every name after it.
TEST(ModelTable, NamesInTableOrder) {
    EXPECT_STREQ(modelNames[ModelPelikor], "PELIKOR");
    EXPECT_STREQ(modelNames[ModelExplode1], "EXPLODE1");
    EXPECT_STREQ(modelNames[Model1upPanel], "1UP_PANEL");
    EXPECT_STREQ(modelNames[ModelFil], "FIL");
    EXPECT_STREQ(modelNames[ModelPj1], "PJ1");
    EXPECT_STREQ(modelNames[ModelCa6], "CA6");
    EXPECT_STREQ(modelNames[ModelMissile4], "MISSILE4");
}

// The film's models close the table, right after the named ones.
TEST(ModelTable, TheFilmsModelsFollowTheNamedOnes) {
    const int film[] = {ModelTube, ModelWall,      ModelHatch, ModelCarriage, ModelCatapult,
                        ModelTug,  ModelStructure, ModelPylon, ModelStreak,   ModelStar};
    // Together with the loop, this shows that the ten film models fill the range from
    // NamedModelCount to ModelCount with no gap and nothing after them.
    EXPECT_EQ(ModelCount, NamedModelCount + int(std::size(film)));
    for (int k = 0; k < int(std::size(film)); k++) EXPECT_EQ(film[k], NamedModelCount + k);
}

TEST(ModelTable, EveryModelKeepsTheRenderersLimits) {
    for (int k = 0; k < ModelCount; k++) {
        const Model& m = models[k];
        SCOPED_TRACE(k);
        ASSERT_GT(m.vertexCount, 0);
        // The counts are asserted, not just expected, because the loops below use them as bounds.
        ASSERT_LE(m.vertexCount, MaxModelVertices);
        ASSERT_LE(m.faceCount, MaxModelFaces);
        EXPECT_EQ(m.reserved, 0);
        float farthest = 0;
        for (int i = 0; i < m.vertexCount; i++) {
            const Vec3& v = m.vertices[i];
            farthest = std::max(farthest, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
        }
        // The renderer culls by this radius, so a value below the farthest vertex could drop a
        // model that is still partly in front of the near plane. A larger value is allowed here.
        EXPECT_GE(m.radius, farthest);
        for (int f = 0; f < m.faceCount; f++) {
            const Face& face = m.faces[f];
            ASSERT_GE(face.vertexCount, 3);
            ASSERT_LE(face.vertexCount, 8);
            ASSERT_GE(face.material, 0);
            ASSERT_LT(face.material, m.materialCount);
            for (int i = 0; i < face.vertexCount; i++) {
                ASSERT_GE(face.indices[i], 0);
                // Indices count from 0 here, so one equal to vertexCount would already read past
                // the model's vertices.
                ASSERT_LT(face.indices[i], m.vertexCount);
            }
            const Vec3& n = face.normal;
            // The squared length is compared, which needs no root; a small error in the length
            // shows up about doubled.
            EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5);
            EXPECT_EQ(face.color.zero, 0);
        }
    }
}

TEST(ModelTable, StatedFactsHold) {
    EXPECT_EQ(models[ModelPelikor].vertexCount, 34);
    EXPECT_EQ(models[ModelPelikor].faceCount, 24);
    EXPECT_EQ(models[ModelPelikor].materialCount, 3);
    EXPECT_NEAR(models[ModelPelikor].radius, 149.0f, 0.05f);
    EXPECT_EQ(models[ModelPj1].faceCount, 85);
    EXPECT_EQ(models[ModelPj1].materials[1].color.red, 255);
    EXPECT_EQ(models[ModelPj1].materials[1].color.green, 0);
    EXPECT_EQ(models[ModelPj1].materials[1].color.blue, 255);
    EXPECT_EQ(models[ModelCa1].materials[4].color.red, 0);
    // The margin is one percent of the expected radius.
    EXPECT_NEAR(models[61].radius, 7278.0f, 72.8f);
    for (int k = 0; k < ModelCount; k++) {
        // With the count pinned above, the strict comparison makes ModelPj1 the only model with 85
        // faces. The check below does the same for the radius of model 61.
        if (k != ModelPj1) {
            EXPECT_LT(models[k].faceCount, 85) << k;
        }
        if (k != 61) {
            EXPECT_LT(models[k].radius, models[61].radius) << k;
        }
    }
    // The shot's two faces are one quad, both ways round.
    const Model& shot = models[ModelShot];
    ASSERT_EQ(shot.faceCount, 2);
    // Opposite normals cancel, so each sum must be near zero. The y components are not compared.
    EXPECT_NEAR(shot.faces[0].normal.x + shot.faces[1].normal.x, 0, 1e-6);
    EXPECT_NEAR(shot.faces[0].normal.z + shot.faces[1].normal.z, 0, 1e-6);
}

// The third boss is one machine recoloured form by form: a piece keeps its
// shape (the silhouette table leaves forms uncompared on that ground), and
// each form's armour must stand apart from the one before it, or a player
// cannot tell a piece already shot down from one still to shoot.
TEST(ModelTable, ThirdBossFormsShareTheirShapeAndChangeColour) {
    // The distance between the first pieces of two neighbouring forms is the number of pieces in a
    // form. With it, piece p of form f is at ModelSk1a + p + step * f, which holds only while all
    // four forms list their pieces in the same order.
    const int step = ModelSk1b - ModelSk1a;
    for (int piece = 0; piece < step; piece++) {
        const Model& first = models[ModelSk1a + piece];
        for (int form = 1; form < 4; form++) {
            const Model& m = models[ModelSk1a + piece + step * form];
            SCOPED_TRACE(modelNames[ModelSk1a + piece + step * form]);
            // Unequal counts end the test here, before the loops could index past the end of the
            // first form's arrays.
            ASSERT_EQ(m.vertexCount, first.vertexCount);
            ASSERT_EQ(m.faceCount, first.faceCount);
            ASSERT_EQ(m.materialCount, first.materialCount);
            for (int i = 0; i < m.vertexCount; i++) {
                // Coordinates are compared exactly, with no tolerance: the forms must share the
                // very same numbers.
                EXPECT_EQ(m.vertices[i].x, first.vertices[i].x);
                EXPECT_EQ(m.vertices[i].y, first.vertices[i].y);
                EXPECT_EQ(m.vertices[i].z, first.vertices[i].z);
            }
            for (int f = 0; f < m.faceCount; f++) {
                EXPECT_EQ(m.faces[f].material, first.faces[f].material);
                ASSERT_EQ(m.faces[f].vertexCount, first.faces[f].vertexCount);
                for (int c = 0; c < m.faces[f].vertexCount; c++)
                    EXPECT_EQ(m.faces[f].indices[c], first.faces[f].indices[c]);
            }
            // Colour is compared with the form just before, not with the first, so a later form
            // may return to an earlier colour. Only material 0 is compared.
            const ModelColor a = models[ModelSk1a + piece + step * (form - 1)].materials[0].color;
            const ModelColor b = m.materials[0].color;
            // The channel differences are summed: 40 in each of the three, or 120 in one alone, is
            // just enough.
            EXPECT_GE(std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue), 120);
        }
    }
}
