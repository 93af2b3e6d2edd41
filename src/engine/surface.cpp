// The render surface: a top-down DIB section in a memory DC, with the
// halftone palette on palette displays, and the buffers the renderer uses.
#include "engine/surface.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/models.h"
#include "engine/recording.h"

namespace pelikor {

using namespace engine_state;

namespace engine_state {

int initialised = 0;
int engineReady = 0;
int showWarnings = 1;
plat::CreateDibSectionProc createDibSection = nullptr;
int usePalette = 0;
plat::Dc* surfaceDC = nullptr;
plat::Bitmap* surfaceBitmap = nullptr;
plat::Bitmap* initialBitmap = nullptr;
void* pixels = nullptr;
plat::Palette* palette = nullptr;
SurfaceInfo surfaceInfo = {};

float* sineTable = nullptr;
float* cosineTable = nullptr;
ScreenPolygon* polygonList = nullptr;
float* cameraX = nullptr;
float* cameraY = nullptr;
float* cameraZ = nullptr;
float* projectedVertices = nullptr;
uint8_t* vertexNeeded = nullptr;
float* faceFacing = nullptr;

}  // namespace engine_state

// The host's halftone palette decides where each cube colour sits.
const uint8_t (&HalftoneIndex)[216] = plat::halftoneCubeIndex;

namespace {

void warn(plat::Window* owner, const char* text) { plat::messageBox(owner, text, "KORVAL", plat::IconWarning); }

// The table's sine and cosine of step i of 4096, the same bits on every C
// library: the angle is taken to within a quarter turn, where every sin and
// cos is exact to the float, and the quarter is a swap of signs. The quarter
// points keep the tiny values of the double angle (pi is not a double), as
// a correctly rounded sin gives them.
void sineAndCosine(int i, float& sine, float& cosine) {
    constexpr double PiLow = 1.2246467991473532e-16;  // pi - double(pi)
    constexpr int Quarter = 4096 / 4;
    int q = (i / Quarter) & 3;
    double t = 2.0 * (i % Quarter) * std::numbers::pi / 4096.0 - q * PiLow / 2;
    double s = std::sin(t), c = std::cos(t);
    const double sines[4] = {s, c, -s, -c}, cosines[4] = {c, -s, -c, s};
    sine = float(sines[q]);
    cosine = float(cosines[q]);
}

template <typename T>
bool allocate(T*& buffer, int bytes) {
    buffer = static_cast<T*>(KvMalloc(bytes));
    return buffer != nullptr;
}

bool allocateBuffers() {
    if (!allocate(sineTable, SineTableSize * int(sizeof(float)))) return false;
    if (!allocate(cosineTable, SineTableSize * int(sizeof(float)))) return false;
    for (int i = 0; i < SineTableSize; i++) sineAndCosine(i, sineTable[i], cosineTable[i]);
    if (!allocate(polygonList, PolygonListSize * int(sizeof(ScreenPolygon)))) return false;
    std::memset(polygonList, 0, size_t(PolygonListSize) * sizeof(ScreenPolygon));
    if (!allocate(cameraX, VertexBufferSize * int(sizeof(float)))) return false;
    if (!allocate(cameraY, VertexBufferSize * int(sizeof(float)))) return false;
    if (!allocate(cameraZ, VertexBufferSize * int(sizeof(float)))) return false;
    if (!allocate(projectedVertices, VertexBufferSize * 2 * int(sizeof(float)))) return false;
    if (!allocate(vertexNeeded, VertexBufferSize)) return false;
    if (!allocate(faceFacing, VertexBufferSize * int(sizeof(float)))) return false;
    return true;
}

template <typename T>
void release(T*& buffer) {
    KvFree(buffer);
    buffer = nullptr;
}

plat::Bitmap* newSection() {
    return createDibSection(surfaceDC, surfaceInfo.bmiHeader.biWidth, surfaceInfo.bmiHeader.biHeight,
                            surfaceInfo.bmiHeader.biBitCount, surfaceInfo.bmiColors, &pixels);
}

}  // namespace

int KvInit(int warnings) {
    if (initialised) return 0;
    initialised = 1;
    showWarnings = warnings;
    if (!createAllocationTable()) {
        if (showWarnings) warn(nullptr, "メモリが足りません。");
        return 0;
    }
    // KvMalloc has said why; without its buffers the engine stays off.
    if (!allocateBuffers()) return 0;
    normaliseLight();
    const plat::Module* gdi = plat::getModuleHandle("gdi32");
    if (!gdi) {
        warn(nullptr, "GDI32.DLLが見つかりません。");
        return 0;
    }
    createDibSection = plat::getCreateDibSection(gdi, "CreateDIBSection");
    if (!createDibSection) {
        warn(nullptr, "CreateDIBSection()が見つかりません");
        return 0;
    }
    engineReady = 1;
    return 1;
}

plat::Dc* KvCreateSurface(plat::Window* window, int width, int height) {
    // After a failed KvInit there is no entry point to call.
    if (!engineReady || !createDibSection) return nullptr;
    if (!surfaceDC) {
        plat::Dc* windowDC = plat::getDc(window);
        usePalette = (plat::getDeviceCaps(windowDC, plat::CapRasterCaps) & plat::RasterCapsPalette) &&
                             plat::getDeviceCaps(windowDC, plat::CapBitsPixel) == 8
                         ? 1
                         : 0;
        std::memset(&surfaceInfo, 0, sizeof surfaceInfo);
        BitmapInfoHeader& h = surfaceInfo.bmiHeader;
        h.biSize = 40;
        h.biWidth = width;
        h.biHeight = -height;
        h.biPlanes = 1;
        h.biBitCount = uint16_t(plat::getDeviceCaps(windowDC, plat::CapBitsPixel));
        h.biCompression = 0;
        if (usePalette) {
            palette = plat::createHalftonePalette(windowDC);
            plat::PaletteEntry entries[256] = {};
            plat::getPaletteEntries(palette, 0, 256, entries);
            for (int i = 0; i < 256; i++)
                surfaceInfo.bmiColors[i] = {entries[i].blue, entries[i].green, entries[i].red, entries[i].flags};
        }
        surfaceDC = plat::createCompatibleDc(windowDC);
        plat::releaseDc(window, windowDC);
        if (usePalette) plat::selectPalette(surfaceDC, palette, false);
        surfaceBitmap = newSection();
        initialBitmap = plat::selectBitmap(surfaceDC, surfaceBitmap);
    } else {
        surfaceInfo.bmiHeader.biWidth = width;
        surfaceInfo.bmiHeader.biHeight = -height;
        surfaceBitmap = newSection();
        plat::Bitmap* previous = plat::selectBitmap(surfaceDC, surfaceBitmap);
        // A first section that failed left the DC's own bitmap selected:
        // that one is kept for KvTerm, not deleted.
        if (previous && !initialBitmap)
            initialBitmap = previous;
        else if (previous && previous != initialBitmap)
            plat::deleteBitmap(previous);
    }
    if (!surfaceBitmap) {
        if (showWarnings) warn(window, "CreateDIBSection()でビットマップが生成できませんでした。");
        return nullptr;
    }
    if (!pixels) {
        if (showWarnings) warn(window, "CreateDIBSection()でビットマップのアドレスが取得できませんでした。");
        return nullptr;
    }
    return surfaceDC;
}

int KvRealizePalette(plat::Dc* dc) {
    if (!usePalette) return 0;
    plat::selectPalette(dc, palette, true);
    return plat::realizePalette(dc);
}

void KvGetSurface(plat::Dc** dc, void** pixelsOut, plat::Bitmap** bitmap, plat::Palette** paletteOut) {
    if (dc) *dc = surfaceDC;
    if (pixelsOut) *pixelsOut = pixels;
    if (bitmap) *bitmap = surfaceBitmap;
    if (paletteOut) *paletteOut = palette;
}

SurfaceLayout KvGetSurfaceLayout() { return {pixels, surfaceDC, surfaceWidth(), surfaceRows(), usePalette}; }

int KvColorToIndex(plat::ColorRef colour) {
    int r = plat::redOf(colour) / 51;
    int g = plat::greenOf(colour) / 51;
    int b = plat::blueOf(colour) / 51;
    return HalftoneIndex[r + 6 * g + 36 * b];
}

void KvTerm() {
    if (!initialised) return;
    initialised = 0;
    engineReady = 0;
    release(sineTable);
    release(cosineTable);
    release(polygonList);
    release(cameraX);
    release(cameraY);
    release(cameraZ);
    release(projectedVertices);
    release(vertexNeeded);
    release(faceFacing);
    if (!closeRecording()) warn(nullptr, RecordingWriteFailed);
    if (surfaceDC) {
        // A section left selected by a failed resize goes too.
        plat::Bitmap* out = plat::selectBitmap(surfaceDC, initialBitmap);
        if (out && out != surfaceBitmap && out != initialBitmap) plat::deleteBitmap(out);
    }
    if (surfaceBitmap) plat::deleteBitmap(surfaceBitmap);
    if (surfaceDC) plat::deleteDc(surfaceDC);
    if (palette) plat::deletePalette(palette);
    surfaceDC = nullptr;
    surfaceBitmap = nullptr;
    initialBitmap = nullptr;
    pixels = nullptr;
    palette = nullptr;
    usePalette = 0;
    createDibSection = nullptr;
    KvReportLeaks();
}

}  // namespace pelikor
