#include "engine/engine_state.h"
#include "engine/logo.h"
#include "engine/memory.h"
#include "engine/models.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/surface.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

// The model table is writable: the bosses and the opening rewrite colours
// and vertices, so its arrays are kept too.
const StartValues start([] {
    using namespace pelikor;
    using namespace pelikor::engine_state;
    std::vector<KeptBytes> v = {kept(showWarnings),  kept(activeStyle),   kept(focalLength),     kept(nearClip),
                                kept(screenOffsetX), kept(screenOffsetY), kept(lightDirection),  kept(ambient),
                                kept(Scene),         kept(models),        kept(recordingSizeCap)};
    for (Model& m : models) {
        v.push_back(keptBytes(m.vertices, sizeof(Vec3) * size_t(m.vertexCount)));
        v.push_back(keptBytes(m.faces, sizeof(Face) * size_t(m.faceCount)));
        v.push_back(keptBytes(m.materials, sizeof(Material) * size_t(m.materialCount)));
    }
    return v;
});

}  // namespace

void resetEngine() {
    using namespace pelikor;
    using namespace pelikor::engine_state;
    releaseLogo();
    // Quietly: a test may have left allocations or a failed start.
    showWarnings = 0;
    KvTerm();
    initialised = 0;
    engineReady = 0;
    destroyAllocationTable();
    failHeapAfter(-1);
    KvTakePolygonPeak();
    start.restore();
}

}  // namespace testing_support
