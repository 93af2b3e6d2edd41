// Any bytes as the logo stream, played frame by frame on a small surface,
// and as a recording to convert: neither may crash or read astray.
#include <vector>

#include "engine/logo.h"
#include "engine/logo_testing.h"
#include "engine/stream.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace {

constexpr int Width = 64, Height = 42;
constexpr int AnimationFrames = 4;

plat::Dc* surface = nullptr;
plat::Dc* window = nullptr;

void start() {
    plat::headless::configure({});
    plat::registerClass({"LogoFuzz", plat::defWindowProc, nullptr});
    plat::Window* w = plat::createWindow("LogoFuzz", "logo-fuzz", 0, 0, Width, Height);
    pelikor::KvInit(0);
    surface = pelikor::KvCreateSurface(w, Width, Height);
    window = plat::getDc(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (start(), true);
    (void)ready;
    // The player keeps the stream: an exact copy, so any over-read shows.
    std::vector<uint8_t> stream(data, data + size);
    plat::RgbQuad colours[256] = {};
    colours[1] = {255, 255, 255, 0};
    void* bits = nullptr;
    plat::Bitmap* bitmap = plat::createDibSection(nullptr, Width, -Width * 11 / 64, 8, colours, &bits);
    if (pelikor::loadLogoParts(stream.data(), stream.size(), bitmap)) {
        // A few frames reach every path of the reader; the rest of a long
        // stream is skipped as Enter skips it, and of the reveal (which
        // reads nothing) only the first frame is shown, so one input stays
        // quick.
        int frames = 0;
        while (pelikor::logo.phase == pelikor::LogoAnimation && pelikor::PlayLogo(window, surface, Width, Height)) {
            if (++frames == AnimationFrames) pelikor::logo.offset = pelikor::logo.streamSize;
        }
        pelikor::PlayLogo(window, surface, Width, Height);
        pelikor::releaseLogo();
    }
    size_t need = pelikor::convertRecordedToLogo(data, size, 640, 424, nullptr, 0);
    if (need > 0 && need < (size_t(1) << 24)) {
        std::vector<uint8_t> out(need);
        pelikor::convertRecordedToLogo(data, size, 640, 424, out.data(), out.size());
    }
    return 0;
}
