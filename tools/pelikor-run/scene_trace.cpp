// The Scene and the model data the game rewrites, listed into the trace so
// paths and poses can be checked against it.
#include "scene_trace.h"

#include <cstdio>
#include <string>

#include "engine/models.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "platform/trace.h"

namespace runner {

namespace {

// Nine significant digits are enough to tell any two floats apart, so a pose that changes by the
// smallest step still changes its trace line. For example, 0.1f is written as 0.100000001.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

std::string position(const pelikor::Vec3& v) { return number(v.x) + " " + number(v.y) + " " + number(v.z); }

// Compares addresses, not contents, to turn the pointer into a table index that stays the same
// from run to run. A null pointer, or one that matches no table entry, gives -1.
int modelIndex(const pelikor::Model* model) {
    for (int i = 0; i < pelikor::ModelCount; i++)
        if (model == &pelikor::models[i]) return i;
    return -1;
}

struct SceneMaterial {
    int model, material;
};
// The materials the bosses and the opening rewrite in play.
const SceneMaterial rewrittenMaterials[] = {{45, 1}, {46, 4}, {55, 2}, {59, 0}};
// The opening moves this model's vertices.
constexpr int MovedModel = 63;

}  // namespace

void traceScene() {
    for (int i = 0; i < pelikor::SceneSize; i++) {
        const pelikor::SceneObject& o = pelikor::Scene[i];
        // Entry 0 is listed even when its visible flag is 0, so the camera is in each listing.
        if (i != 0 && !o.visible) continue;
        std::string fields = std::to_string(i) + " " + std::to_string(modelIndex(o.model)) + " " +
                             std::to_string(o.visible) + " " + position(o.position) + " " + std::to_string(o.angleZ) +
                             " " + std::to_string(o.angleY) + " " + std::to_string(o.angleX) + " " +
                             std::to_string(o.rotationOrder);
        // The direction and its angle are added for rotation order 7 alone, so such a line has 14
        // fields and the others have 10.
        if (o.rotationOrder == 7) fields += " " + position(o.direction) + " " + std::to_string(o.directionAngle);
        plat::traceEvent("object", fields);
    }
    for (const SceneMaterial& m : rewrittenMaterials) {
        const pelikor::Model& model = pelikor::models[m.model];
        // Keeps a table row from reading past the end of a model that has fewer materials.
        if (m.material >= model.materialCount) continue;
        const pelikor::ModelColor& c = model.materials[m.material].color;
        plat::traceEvent("material", std::to_string(m.model) + " " + std::to_string(m.material) + " " +
                                         std::to_string(c.red) + " " + std::to_string(c.green) + " " +
                                         std::to_string(c.blue));
    }
    const pelikor::Model& moved = pelikor::models[MovedModel];
    // The whole vertex list is written in index order, whether or not a vertex has moved.
    for (int v = 0; v < moved.vertexCount; v++)
        plat::traceEvent("vertex",
                         std::to_string(MovedModel) + " " + std::to_string(v) + " " + position(moved.vertices[v]));
}

}  // namespace runner
