#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/models.h"

using namespace pelikor;

TEST(ModelTable, NamesInTableOrder) {
    EXPECT_STREQ(modelNames[ModelPelikor], "PELIKOR");
    EXPECT_STREQ(modelNames[ModelExplode1], "EXPLODE1");
    EXPECT_STREQ(modelNames[Model1upPanel], "1UP_PANEL");
    EXPECT_STREQ(modelNames[ModelFil], "FIL");
    EXPECT_STREQ(modelNames[ModelPj1], "PJ1");
    EXPECT_STREQ(modelNames[ModelCa6], "CA6");
    EXPECT_STREQ(modelNames[ModelMissile4], "MISSILE4");
}

TEST(ModelTable, EveryModelKeepsTheRenderersLimits) {
    for (int k = 0; k < ModelCount; k++) {
        const Model& m = models[k];
        SCOPED_TRACE(k);
        ASSERT_GT(m.vertexCount, 0);
        ASSERT_LE(m.vertexCount, MaxModelVertices);
        ASSERT_LE(m.faceCount, MaxModelFaces);
        EXPECT_EQ(m.reserved, 0);
        float farthest = 0;
        for (int i = 0; i < m.vertexCount; i++) {
            const Vec3& v = m.vertices[i];
            farthest = std::max(farthest, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
        }
        EXPECT_GE(m.radius, farthest);
        for (int f = 0; f < m.faceCount; f++) {
            const Face& face = m.faces[f];
            ASSERT_GE(face.vertexCount, 3);
            ASSERT_LE(face.vertexCount, 8);
            ASSERT_GE(face.material, 0);
            ASSERT_LT(face.material, m.materialCount);
            for (int i = 0; i < face.vertexCount; i++) {
                ASSERT_GE(face.indices[i], 0);
                ASSERT_LT(face.indices[i], m.vertexCount);
            }
            const Vec3& n = face.normal;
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
    EXPECT_NEAR(models[61].radius, 7278.0f, 72.8f);
    for (int k = 0; k < ModelCount; k++) {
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
    EXPECT_NEAR(shot.faces[0].normal.x + shot.faces[1].normal.x, 0, 1e-6);
    EXPECT_NEAR(shot.faces[0].normal.z + shot.faces[1].normal.z, 0, 1e-6);
}
