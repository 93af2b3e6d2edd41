// The options as the program starts, before the settings files are read.
#include "shared/options.h"

namespace pelikor {

GameOptions options;

}  // namespace pelikor
