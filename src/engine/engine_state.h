// The engine's program-wide state: the surface, its palette and the buffers
// that KvInit allocates once. The renderer and rasterizer read it directly;
// its names are the engine's alone, in a namespace of their own.
#pragma once
#include <cstdint>
#include <cstdio>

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

extern int initialised;
// 1 after a KvInit that succeeded: the buffers and the entry point exist.
// The renderer draws nothing while it is 0.
extern int engineReady;
extern int showWarnings;
extern plat::CreateDibSectionProc createDibSection;
extern int usePalette;
extern plat::Dc* surfaceDC;
extern plat::Bitmap* surfaceBitmap;
extern plat::Bitmap* initialBitmap;
extern void* pixels;
extern plat::Palette* palette;
extern SurfaceInfo surfaceInfo;

// Buffers, in the order KvInit allocates them.
extern float* sineTable;
extern float* cosineTable;
extern ScreenPolygon* polygonList;
extern float* cameraX;
extern float* cameraY;
extern float* cameraZ;
extern float* projectedVertices;  // x, y pairs
extern uint8_t* vertexNeeded;
extern float* faceFacing;

// Bytes between two rows of the surface.
inline int surfaceStride() {
    return ((surfaceInfo.bmiHeader.biWidth * surfaceInfo.bmiHeader.biBitCount + 31) / 32) * 4;
}
inline int surfaceWidth() { return surfaceInfo.bmiHeader.biWidth; }
inline int surfaceRows() {
    int h = surfaceInfo.bmiHeader.biHeight;
    return h < 0 ? -h : h;
}

// Engine parameters (the renderer's own settings).
extern int activeStyle;
extern float focalLength;
extern float nearClip;
extern float screenOffsetX;
extern float screenOffsetY;
extern Vec3 lightDirection;
extern float ambient;
extern const float specularPower;
extern std::FILE* recordFile;       // the open recording of style 4
extern long long recordingSizeCap;  // RecordingSizeCap, smaller in tests

// The light as KvInit leaves it: the initial direction made unit length.
void normaliseLight();

}  // namespace engine_state

}  // namespace pelikor
