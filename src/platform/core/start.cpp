// The start requests the command line leaves for the host.
#include "platform/start.h"

namespace plat {

namespace {

bool fullscreenAtStart = false;

}  // namespace

void requestFullscreenAtStart() { fullscreenAtStart = true; }

bool fullscreenRequestedAtStart() { return fullscreenAtStart; }

}  // namespace plat
