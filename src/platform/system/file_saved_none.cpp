// On a disk of its own a saved file is kept as it is.
#include "platform/system/file_saved.h"

namespace plat {

void fileSaved(const char*) {}

}  // namespace plat
