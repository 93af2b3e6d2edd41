#include <algorithm>

#include "engine/internal/allocation_table.h"
#include "engine/internal/engine_state.h"
#include "engine/internal/recording.h"
#include "engine/logo_testing.h"
#include "engine/memory_testing.h"
#include "engine/models.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "support/reset.h"
#include "support/start_values.h"

namespace testing_support {

namespace {

// The model table is writable: the bosses and the opening rewrite colours
// and vertices, so it and its arrays are put back from their start copy.
const StartValues start([] {
    using namespace pelikor;
    std::vector<KeptBytes> v = {kept(models)};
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
    parameters.showWarnings = 0;
    KvTerm();
    closeRecording();
    destroyAllocationTable();
    surface = SurfaceState{};
    buffers = EngineBuffers{};
    parameters = EngineParameters{};
    renderer = RendererState{};
    recording = RecordingState{};
    allocations = AllocationTable{};
    std::ranges::fill(Scene, SceneObject{});
    start.restore();
}

}  // namespace testing_support
