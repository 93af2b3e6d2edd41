// Any bytes as pelikor.ini: the reader must neither crash nor read astray.
#include <cstdio>

#include "platform/headless/headless.h"
#include "shared/settings.h"
#include "shared/settings_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (plat::headless::configure({}), true);
    (void)ready;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!f) return 0;
    pelikor::readSettingsFrom(f);
    std::fclose(f);
    return 0;
}
