// The scene table and the two ways the game sets its entries.
#include "engine/scene.h"

#include <cmath>
#include <numbers>

#include "engine/truncate.h"

namespace pelikor {

// An array under its own name rather than a record: every layer fills it
// by entry. A reset clears it entry by entry.
SceneObject Scene[SceneSize];

void KvAimObject(SceneObject* object, const Vec3* target) {
    float dx = target->x - object->position.x;
    float dy = target->y - object->position.y;
    float dz = target->z - object->position.z;
    float horizontal = std::sqrt(dx * dx + dy * dy);
    const double toAngle = 2048.0 / std::numbers::pi;
    object->angleZ = (dx == 0.0f && dy == 0.0f) ? 0 : truncInt(std::atan2(double(dy), double(dx)) * toAngle);
    object->angleY =
        (dz == 0.0f && horizontal == 0.0f) ? 0 : truncInt(std::atan2(double(dz), double(horizontal)) * toAngle);
    object->angleX = 0;
}

void KvSetObject(SceneObject* object, int visible, int lit, float x, float y, float z, int angleZ, int angleY,
                 int angleX, Model* model) {
    if (!object) return;
    object->visible = visible;
    object->lit = lit;
    object->position = {x, y, z};
    object->angleZ = angleZ;
    object->angleY = angleY;
    object->angleX = angleX;
    object->model = model;
}

}  // namespace pelikor
