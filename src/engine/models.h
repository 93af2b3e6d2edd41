// Models, faces, materials and the screen polygons the renderer collects.
// The model table is generated at build time from resources/models and is
// writable: bosses and the opening rewrite colours and vertices in play.
#pragma once
#include <cstdint>

#include "engine/model_ids.h"  // generated from resources/models/table.txt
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

extern Model models[ModelCount];

}  // namespace pelikor
