// A started engine drawing into a surface of a chosen depth, and small
// hand-made models, for the engine's tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/internal/engine_state.h"
#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "support/reset.h"

namespace engine_test {

// What the engine's fixtures start and end with: the engine and the host
// as the program starts them.
inline void resetLayers() {
    testing_support::resetEngine();
    testing_support::resetPlatform();
}

// The engine keeps one display class for the whole run; the tests swap
// the surface underneath it, as a fresh start on that display would have.
inline void useSurface(int width, int height, bool palette) {
    using namespace pelikor;
    using namespace pelikor::engine_state;
    if (!surface.initialised) KvInit(0);
    parameters.showWarnings = 0;
    if (!surface.surfaceDC) surface.surfaceDC = plat::createCompatibleDc(nullptr);
    int bits = palette ? 8 : 32;
    std::memset(&surface.surfaceInfo, 0, sizeof surface.surfaceInfo);
    surface.surfaceInfo.bmiHeader.biSize = 40;
    surface.surfaceInfo.bmiHeader.biWidth = width;
    surface.surfaceInfo.bmiHeader.biHeight = -height;
    surface.surfaceInfo.bmiHeader.biPlanes = 1;
    surface.surfaceInfo.bmiHeader.biBitCount = uint16_t(bits);
    if (palette) {
        if (!pelikor::engine_state::surface.palette)
            pelikor::engine_state::surface.palette = plat::createHalftonePalette(nullptr);
        plat::PaletteEntry entries[256] = {};
        plat::getPaletteEntries(pelikor::engine_state::surface.palette, 0, 256, entries);
        for (int i = 0; i < 256; i++)
            surface.surfaceInfo.bmiColors[i] = {entries[i].blue, entries[i].green, entries[i].red, entries[i].flags};
    }
    void* memory = nullptr;
    plat::Bitmap* b =
        plat::createDibSection(surface.surfaceDC, width, -height, bits, surface.surfaceInfo.bmiColors, &memory);
    plat::Bitmap* previous = plat::selectBitmap(surface.surfaceDC, b);
    if (previous && previous == surface.surfaceBitmap) plat::deleteBitmap(previous);
    surface.surfaceBitmap = b;
    surface.pixels = memory;
    surface.usePalette = palette ? 1 : 0;
    std::memset(surface.pixels, 0, size_t(plat::describeBitmap(b)->stride) * size_t(height));
}

inline uint8_t* surfaceBytes() { return static_cast<uint8_t*>(pelikor::engine_state::surface.pixels); }
inline int stride() { return pelikor::engine_state::surface.stride(); }
inline uint8_t pixelAt(int x, int y) { return surfaceBytes()[y * stride() + x]; }

// Pixels as 0x00RRGGBB, through the colour table on a palette surface.
inline std::vector<uint32_t> rgbPixels() {
    const plat::BitmapDesc* d = plat::describeBitmap(pelikor::engine_state::surface.surfaceBitmap);
    std::vector<uint32_t> out(size_t(d->width) * size_t(d->height));
    plat::readPixelsRgb(pelikor::engine_state::surface.surfaceBitmap, nullptr, out.data());
    return out;
}

// A model assembled by hand; normals from the winding as the model
// compiler makes them.
struct TestModel {
    std::vector<pelikor::Vec3> vertices;
    std::vector<std::vector<int>> corners;
    std::vector<int> flatIndices;
    std::vector<pelikor::Face> faces;
    std::vector<pelikor::Material> materials;
    pelikor::Model model{};

    TestModel(std::vector<pelikor::Vec3> v, std::vector<std::vector<int>> f,
              pelikor::ModelColor colour = {0, 255, 128, 0}, float specular = 0.0f)
        : vertices(std::move(v)), corners(std::move(f)) {
        materials.push_back({colour, specular});
        size_t total = 0;
        for (auto& c : corners) total += c.size();
        flatIndices.reserve(total);
        for (auto& c : corners) {
            pelikor::Face face{};
            face.material = 0;
            face.color = colour;
            face.vertexCount = int(c.size());
            face.indices = flatIndices.data() + flatIndices.size();
            for (int i : c) flatIndices.push_back(i);
            face.normal = normalOf(c);
            faces.push_back(face);
        }
        float radius = 0;
        for (auto& p : vertices) radius = std::max(radius, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
        model = {int(vertices.size()),
                 vertices.data(),
                 int(faces.size()),
                 faces.data(),
                 radius,
                 int(materials.size()),
                 materials.data(),
                 0};
    }
    TestModel(const TestModel&) = delete;

    pelikor::Vec3 normalOf(const std::vector<int>& c) const {
        double nx = 0, ny = 0, nz = 0;
        for (size_t i = 0; i < c.size(); i++) {
            const auto& a = vertices[c[i]];
            const auto& b = vertices[c[(i + 1) % c.size()]];
            nx += (a.y - b.y) * (a.z + b.z);
            ny += (a.z - b.z) * (a.x + b.x);
            nz += (a.x - b.x) * (a.y + b.y);
        }
        double l = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (l == 0) return {0, 0, 0};
        return {float(nx / l), float(ny / l), float(nz / l)};
    }
};

// A camera at the origin looking along +X, nothing else in the scene.
inline void clearScene() {
    using namespace pelikor;
    using namespace pelikor::engine_state;
    std::memset(Scene, 0, sizeof Scene);
    Scene[0].visible = 1;
}

inline void place(int entry, pelikor::Model* model, float x, float y, float z, int lit = 0) {
    pelikor::KvSetObject(&pelikor::Scene[entry], 1, lit, x, y, z, 0, 0, 0, model);
    pelikor::Scene[entry].rotationOrder = 5;
}

// Engine parameters as the game starts with them, on a 640 x 480 view.
inline void defaultParameters() {
    using namespace pelikor;
    using namespace pelikor::engine_state;
    KvSetRenderStyle(3);
    KvSetFocalLength(300.0f);
    KvSetNearClip(30.0f);
    KvSetScreenOffset(0.0f, 0.0f);
    Vec3 light = {220, 50, -255};
    KvSetLight(&light, 0.4f);
}

}  // namespace engine_test
