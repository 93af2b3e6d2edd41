// The scene table: what KvRenderScene draws. The game and the screens fill
// its entries by number, each frame.
#pragma once
#include "engine/rotation.h"

namespace pelikor {

struct Model;

struct SceneObject {
    int visible;
    int lit;
    int rotationOrder;
    Vec3 position;
    int angleZ;
    int angleY;
    int angleX;
    Vec3 direction;
    int directionAngle;
    Model* model;
};

// Entry 0 is the camera; 1 to 99 are objects.
constexpr int SceneSize = 100;
extern SceneObject Scene[SceneSize];

// Turns the entry's nose toward the target: angleZ and angleY from the
// offset, angleX cleared.
void KvAimObject(SceneObject* object, const Vec3* target);
// Fills the entry's fields but its rotation order and direction; a null
// entry is left alone.
void KvSetObject(SceneObject* object, int visible, int lit, float x, float y, float z, int angleZ, int angleY,
                 int angleX, Model* model);

}  // namespace pelikor
