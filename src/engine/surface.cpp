// The render surface: a top-down DIB section in a memory DC, with the
// halftone palette on palette displays, and the buffers the renderer uses.
#include "engine/surface.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/internal/allocation_table.h"
#include "engine/internal/engine_state.h"
#include "engine/internal/recording.h"
#include "engine/memory.h"
#include "engine/models.h"
#include "engine/surface_testing.h"

namespace pelikor {

using namespace engine_state;

engine_state::SurfaceState engine_state::surface;
engine_state::EngineBuffers engine_state::buffers;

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
    if (!allocate(buffers.sineTable, SineTableSize * int(sizeof(float)))) return false;
    if (!allocate(buffers.cosineTable, SineTableSize * int(sizeof(float)))) return false;
    for (int i = 0; i < SineTableSize; i++) sineAndCosine(i, buffers.sineTable[i], buffers.cosineTable[i]);
    if (!allocate(buffers.polygonList, PolygonListSize * int(sizeof(ScreenPolygon)))) return false;
    std::memset(buffers.polygonList, 0, size_t(PolygonListSize) * sizeof(ScreenPolygon));
    if (!allocate(buffers.cameraX, VertexBufferSize * int(sizeof(float)))) return false;
    if (!allocate(buffers.cameraY, VertexBufferSize * int(sizeof(float)))) return false;
    if (!allocate(buffers.cameraZ, VertexBufferSize * int(sizeof(float)))) return false;
    if (!allocate(buffers.projectedVertices, VertexBufferSize * 2 * int(sizeof(float)))) return false;
    if (!allocate(buffers.vertexNeeded, VertexBufferSize)) return false;
    if (!allocate(buffers.faceFacing, VertexBufferSize * int(sizeof(float)))) return false;
    return true;
}

template <typename T>
void release(T*& buffer) {
    KvFree(buffer);
    buffer = nullptr;
}

plat::Bitmap* newSection() {
    return surface.createDibSection(surface.surfaceDC, surface.surfaceInfo.bmiHeader.biWidth,
                                    surface.surfaceInfo.bmiHeader.biHeight, surface.surfaceInfo.bmiHeader.biBitCount,
                                    surface.surfaceInfo.bmiColors, &surface.pixels);
}

}  // namespace

int KvInit(int warnings) {
    if (surface.initialised) return 0;
    surface.initialised = 1;
    parameters.showWarnings = warnings;
    if (!createAllocationTable()) {
        if (parameters.showWarnings) warn(nullptr, "メモリが足りません。");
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
    surface.createDibSection = plat::getCreateDibSection(gdi, "CreateDIBSection");
    if (!surface.createDibSection) {
        warn(nullptr, "CreateDIBSection()が見つかりません");
        return 0;
    }
    surface.engineReady = 1;
    return 1;
}

plat::Dc* KvCreateSurface(plat::Window* window, int width, int height) {
    // After a failed KvInit there is no entry point to call.
    if (!surface.engineReady || !surface.createDibSection) return nullptr;
    if (!surface.surfaceDC) {
        plat::Dc* windowDC = plat::getDc(window);
        surface.usePalette = (plat::getDeviceCaps(windowDC, plat::CapRasterCaps) & plat::RasterCapsPalette) &&
                                     plat::getDeviceCaps(windowDC, plat::CapBitsPixel) == 8
                                 ? 1
                                 : 0;
        std::memset(&surface.surfaceInfo, 0, sizeof surface.surfaceInfo);
        BitmapInfoHeader& h = surface.surfaceInfo.bmiHeader;
        h.biSize = 40;
        h.biWidth = width;
        h.biHeight = -height;
        h.biPlanes = 1;
        h.biBitCount = uint16_t(plat::getDeviceCaps(windowDC, plat::CapBitsPixel));
        h.biCompression = 0;
        if (surface.usePalette) {
            surface.palette = plat::createHalftonePalette(windowDC);
            plat::PaletteEntry entries[256] = {};
            plat::getPaletteEntries(surface.palette, 0, 256, entries);
            for (int i = 0; i < 256; i++)
                surface.surfaceInfo.bmiColors[i] = {entries[i].blue, entries[i].green, entries[i].red,
                                                    entries[i].flags};
        }
        surface.surfaceDC = plat::createCompatibleDc(windowDC);
        plat::releaseDc(window, windowDC);
        if (surface.usePalette) plat::selectPalette(surface.surfaceDC, surface.palette, false);
        surface.surfaceBitmap = newSection();
        surface.initialBitmap = plat::selectBitmap(surface.surfaceDC, surface.surfaceBitmap);
    } else {
        surface.surfaceInfo.bmiHeader.biWidth = width;
        surface.surfaceInfo.bmiHeader.biHeight = -height;
        surface.surfaceBitmap = newSection();
        plat::Bitmap* previous = plat::selectBitmap(surface.surfaceDC, surface.surfaceBitmap);
        // A first section that failed left the DC's own bitmap selected:
        // that one is kept for KvTerm, not deleted.
        if (previous && !surface.initialBitmap)
            surface.initialBitmap = previous;
        else if (previous && previous != surface.initialBitmap)
            plat::deleteBitmap(previous);
    }
    if (!surface.surfaceBitmap) {
        if (parameters.showWarnings) warn(window, "CreateDIBSection()でビットマップが生成できませんでした。");
        return nullptr;
    }
    if (!surface.pixels) {
        if (parameters.showWarnings) warn(window, "CreateDIBSection()でビットマップのアドレスが取得できませんでした。");
        return nullptr;
    }
    return surface.surfaceDC;
}

int KvRealizePalette(plat::Dc* dc) {
    if (!surface.usePalette) return 0;
    plat::selectPalette(dc, surface.palette, true);
    return plat::realizePalette(dc);
}

void KvGetSurface(plat::Dc** dc, void** pixelsOut, plat::Bitmap** bitmap, plat::Palette** paletteOut) {
    if (dc) *dc = surface.surfaceDC;
    if (pixelsOut) *pixelsOut = surface.pixels;
    if (bitmap) *bitmap = surface.surfaceBitmap;
    if (paletteOut) *paletteOut = surface.palette;
}

SurfaceLayout KvGetSurfaceLayout() {
    return {surface.pixels, surface.surfaceDC, surface.width(), surface.rows(), surface.usePalette};
}

int surfaceStride() { return surface.stride(); }

// Dividing by 51 cuts each channel to a level from 0 to 5: 50 gives 0, 51 gives 1, 255 gives 5.
// The colour (255, 102, 0) has levels 5, 2, 0 and reads entry 5 + 6 * 2 = 17; white reads the last
// one, 215.
int KvColorToIndex(plat::ColorRef colour) {
    int r = plat::redOf(colour) / 51;
    int g = plat::greenOf(colour) / 51;
    int b = plat::blueOf(colour) / 51;
    return HalftoneIndex[r + 6 * g + 36 * b];
}

void KvTerm() {
    if (!surface.initialised) return;
    surface.initialised = 0;
    surface.engineReady = 0;
    release(buffers.sineTable);
    release(buffers.cosineTable);
    release(buffers.polygonList);
    release(buffers.cameraX);
    release(buffers.cameraY);
    release(buffers.cameraZ);
    release(buffers.projectedVertices);
    release(buffers.vertexNeeded);
    release(buffers.faceFacing);
    if (!closeRecording()) warn(nullptr, RecordingWriteFailed);
    if (surface.surfaceDC) {
        // A section left selected by a failed resize goes too.
        plat::Bitmap* out = plat::selectBitmap(surface.surfaceDC, surface.initialBitmap);
        if (out && out != surface.surfaceBitmap && out != surface.initialBitmap) plat::deleteBitmap(out);
    }
    if (surface.surfaceBitmap) plat::deleteBitmap(surface.surfaceBitmap);
    if (surface.surfaceDC) plat::deleteDc(surface.surfaceDC);
    if (surface.palette) plat::deletePalette(surface.palette);
    surface.surfaceDC = nullptr;
    surface.surfaceBitmap = nullptr;
    surface.initialBitmap = nullptr;
    surface.pixels = nullptr;
    surface.palette = nullptr;
    surface.usePalette = 0;
    surface.createDibSection = nullptr;
    KvReportLeaks();
}

}  // namespace pelikor
