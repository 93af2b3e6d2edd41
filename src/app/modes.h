// The paint dispatch, the Enter key and the one-time start-up work.
#pragma once
#include <cstdint>

#include "platform/draw.h"
#include "shared/screen_mode.h"

namespace pelikor {

void paintFrame(plat::Dc* windowDC);
void onKeyDown(int virtualKey);
int startUp(plat::Dc* windowDC);

}  // namespace pelikor
