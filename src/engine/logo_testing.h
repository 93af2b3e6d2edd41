// The logo sequence's state and the ways in that only tests and the fuzzer
// use.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/logo.h"
#include "platform/draw.h"

namespace pelikor {

enum LogoPhase { LogoAnimation = 0, LogoReveal = 1 };

// What the sequence holds between frames; its tests and the fuzzer watch
// and steer it.
struct LogoState {
    int loaded = 0;                   // 1 from a LoadLogo that found both parts to the release
    const uint8_t* stream = nullptr;  // the logo stream, header included
    size_t streamSize = 0;
    size_t offset = 0;  // read offset, 20 just after the header
    int phase = LogoAnimation;
    int frame = 0;  // frame counter of the reveal and the fade
    plat::Dc* logoDC = nullptr;
    plat::Bitmap* logoBitmap = nullptr;
    plat::Bitmap* logoPrevious = nullptr;
    plat::Dc* maskDC = nullptr;
    plat::Bitmap* maskBitmap = nullptr;
    plat::Bitmap* maskPrevious = nullptr;
};
extern LogoState logo;

// LoadLogo with the parts given: the stream bytes (kept, not copied) and
// a bitmap the logo takes over (deleted on failure and at the release).
int loadLogoParts(const uint8_t* stream, size_t size, plat::Bitmap* bitmap);

// Frees whatever the logo holds.
void releaseLogo();

}  // namespace pelikor
