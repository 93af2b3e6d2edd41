// Any bytes as pelikor.ini, then the window fitted to the screen from what
// was read: whatever the file holds, the window opens on the screen at a
// usable size, and nothing on the way overflows.
#include <cstdint>
#include <cstdio>

#include "app/main_window.h"
#include "app/main_window_testing.h"
#include "platform/headless/headless.h"
#include "shared/settings.h"
#include "shared/settings_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (plat::headless::configure({}), true);
    (void)ready;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!f) return 0;
    using namespace pelikor;
    view.windowLeft = view.windowTop = view.viewWidth = view.viewHeight = 0;
    readSettingsFrom(f);
    std::fclose(f);
    fitWindowToScreen();
    const int64_t screenWidth = plat::getSystemMetric(plat::MetricScreenWidth);
    const int64_t screenHeight = plat::getSystemMetric(plat::MetricScreenHeight);
    bool onScreen = view.windowLeft >= 0 && view.windowTop >= 0 &&
                    view.windowLeft + int64_t(view.viewWidth) <= screenWidth &&
                    view.windowTop + int64_t(view.viewHeight) <= screenHeight;
    bool usable = view.viewWidth >= 320 && view.viewHeight >= 240;
    if (!onScreen || !usable) __builtin_trap();
    return 0;
}
