// The engine's program-wide state: the surface, its palette, the buffers
// that KvInit allocates once and the renderer's parameters, one record per
// concern. The renderer and rasterizer read them directly; a fresh record
// is the state the program starts with.
#pragma once
#include <cstdint>

#include "engine/rotation.h"
#include "platform/draw.h"

namespace pelikor {

struct ScreenPolygon;

// The classic device-independent bitmap header, as the surface is described.
struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;  // negative: top-down rows
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
struct SurfaceInfo {
    BitmapInfoHeader bmiHeader;
    plat::RgbQuad bmiColors[256];
};
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(sizeof(SurfaceInfo) == 1064);

constexpr int SineTableSize = 4096;
constexpr int PolygonListSize = 5000;
constexpr int VertexBufferSize = 5000;

namespace engine_state {

// What KvInit and KvCreateSurface set up and KvTerm takes down.
struct SurfaceState {
    int initialised = 0;
    // 1 after a KvInit that succeeded: the buffers and the entry point exist.
    // The renderer draws nothing while it is 0.
    int engineReady = 0;
    plat::CreateDibSectionProc createDibSection = nullptr;
    int usePalette = 0;
    plat::Dc* surfaceDC = nullptr;
    plat::Bitmap* surfaceBitmap = nullptr;
    plat::Bitmap* initialBitmap = nullptr;
    void* pixels = nullptr;
    plat::Palette* palette = nullptr;
    SurfaceInfo surfaceInfo = {};

    // Bytes between two rows of the surface.
    int stride() const { return ((surfaceInfo.bmiHeader.biWidth * surfaceInfo.bmiHeader.biBitCount + 31) / 32) * 4; }
    int width() const { return surfaceInfo.bmiHeader.biWidth; }
    int rows() const {
        int h = surfaceInfo.bmiHeader.biHeight;
        return h < 0 ? -h : h;
    }
};
extern SurfaceState surface;

// Buffers, in the order KvInit allocates them.
struct EngineBuffers {
    float* sineTable = nullptr;
    float* cosineTable = nullptr;
    ScreenPolygon* polygonList = nullptr;
    float* cameraX = nullptr;
    float* cameraY = nullptr;
    float* cameraZ = nullptr;
    float* projectedVertices = nullptr;  // x, y pairs
    uint8_t* vertexNeeded = nullptr;
    float* faceFacing = nullptr;
};
extern EngineBuffers buffers;

// The renderer's own settings and whether the engine speaks up.
struct EngineParameters {
    int showWarnings = 1;
    int activeStyle = 3;
    float focalLength = 300.0f;
    float nearClip = 30.0f;
    float screenOffsetX = 0.0f;
    float screenOffsetY = 0.0f;
    Vec3 lightDirection = {220.0f, 50.0f, -255.0f};
    float ambient = 0.4f;
};
extern EngineParameters parameters;

constexpr float specularPower = 40.0f;

// What the renderer counts across frames.
struct RendererState {
    int polygonCount = 0;  // the last frame's, behind KvLastPolygons
    int polygonPeak = 0;   // the most since KvTakePolygonPeak
    // The overflow warning is given once a frame.
    bool overflowReported = false;
};
extern RendererState renderer;

// The light as KvInit leaves it: the initial direction made unit length.
void normaliseLight();

}  // namespace engine_state

}  // namespace pelikor
