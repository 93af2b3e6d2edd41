// The scene renderer: transforms, culls, projects, clips, lights and sorts
// one frame of the Scene and hands the polygons to the rasterizer.
#pragma once
#include "engine/models.h"
#include "engine/scene.h"

namespace pelikor {

// Draws entries 1..count as seen from entry 0; returns the frame's polygon
// count.
int KvRenderScene(int count, SceneObject* scene);

// The most polygons one scene has listed since the last call (or the
// engine's start), and starts counting again: how near a run came to the
// polygon list's end.
int KvTakePolygonPeak();
// The screen polygons the last KvRenderScene listed, in the order it listed
// them (it draws them far to near by depth); valid until the next call.
const ScreenPolygon* KvLastPolygons(int* count);

}  // namespace pelikor
