// Models, faces, materials and the screen polygons the renderer collects.
// The model table is generated at build time from resources/models and is
// writable: bosses and the opening rewrite colours and vertices in play.
#pragma once
#include <cstdint>

#include "engine/rotation.h"
#include "platform/types.h"

namespace pelikor {

// A zero byte, then red, green, blue, as the model data stores colours.
struct ModelColor {
    uint8_t zero, red, green, blue;
};

inline plat::ColorRef colorRefOf(ModelColor c) { return plat::rgb(c.red, c.green, c.blue); }

struct Material {
    ModelColor color;
    float specular;
};

struct Face {
    int material;
    ModelColor color;
    int vertexCount;
    int* indices;
    Vec3 normal;
};

struct Model {
    int vertexCount;
    Vec3* vertices;
    int faceCount;
    Face* faces;
    float radius;
    int materialCount;
    Material* materials;
    int reserved;
};

constexpr int MaxModelVertices = 5000;
constexpr int MaxModelFaces = 5000;
constexpr int MaxPolygonPoints = 12;
constexpr int MaxPolygons = 5000;

struct ScreenPolygon {
    float depth;
    plat::ColorRef color;
    int pointCount;
    plat::Point points[MaxPolygonPoints];
};
static_assert(sizeof(ScreenPolygon) == 108);

constexpr int ModelCount = 65;
constexpr int NamedModelCount = 55;
extern Model models[ModelCount];
extern const char* const modelNames[NamedModelCount];

// Numbers of the models by name, for code that picks them.
// clang-format off
enum ModelId {
    ModelPelikor = 0, ModelShot, ModelPowerBom, ModelSideBom, ModelTk2, ModelMissile1,
    ModelExplode1, ModelExplode2, ModelExplode3, ModelExplode4, ModelExplode5,
    ModelExplode6, ModelExplode7, ModelExplode8, ModelExplode9,
    ModelFlashBomPanel, ModelPowerBomPanel, ModelSideBomPanel, ModelBonusPanel, Model1upPanel,
    ModelFil, ModelTk, ModelXf, ModelVf, ModelHf, ModelTf, ModelTb, ModelQb,
    ModelPs1, ModelPs2, ModelKp1, ModelKp2, ModelKp3,
    ModelSk1a, ModelSk2a, ModelSk3a, ModelSk1b, ModelSk2b, ModelSk3b,
    ModelSk1c, ModelSk2c, ModelSk3c, ModelSk1d, ModelSk2d, ModelSk3d,
    ModelPj1, ModelCa1, ModelCa2, ModelCa3, ModelCa4, ModelCa5, ModelCa6,
    ModelMissile2, ModelMissile3, ModelMissile4,
};
// clang-format on
static_assert(ModelMissile4 == NamedModelCount - 1);

}  // namespace pelikor
