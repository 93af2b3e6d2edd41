// F12: the window's picture as a PNG in the working directory, named by the
// moment it was taken.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/core/window_state.h"
#include "platform/draw.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system/clock.h"
#include "platform/trace.h"

namespace plat {

namespace {

// A link of the name counts, even one to nothing: it is never written through.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string sdlScreenshotName(std::time_t when) {
    std::tm local = localTime(when);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = std::string("pelikor-") + stamp;
    // Two presses in one second keep both pictures.
    std::string name = base + ".png";
    for (int n = 2; fileExists(name); ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}

void sdlTakeScreenshot(Window* w) {
    if (!w || !w->picture) return;
    std::string name = sdlScreenshotName(std::time(nullptr));
    if (!writePng(w->picture, nullptr, name.c_str())) {
        std::fprintf(stderr, "pelikor: cannot write the screenshot %s\n", name.c_str());
        return;
    }
    traceEvent("screenshot", traceQuote(name.c_str()));
}

}  // namespace plat
