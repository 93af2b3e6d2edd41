// Any bytes as a BMP resource.
#include "platform/draw.h"
#include "platform/draw_testing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (plat::Bitmap* b = plat::loadBitmapFromMemory(data, size)) plat::deleteBitmap(b);
    return 0;
}
