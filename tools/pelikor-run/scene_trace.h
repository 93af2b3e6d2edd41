// The runner's `scene` event: the camera, every visible entry, and what the
// game rewrites in the models, as trace lines.
#pragma once

namespace runner {

void traceScene();

}  // namespace runner
