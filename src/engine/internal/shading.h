// How the renderer lights a face's colour.
#pragma once
#include "engine/models.h"
#include "platform/types.h"

namespace pelikor {

// A material colour at light intensity 0..2: darker below 1, toward white
// above.
plat::ColorRef shadeColour(ModelColor colour, float intensity);

}  // namespace pelikor
