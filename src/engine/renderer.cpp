// KvRenderScene: one frame of the Scene. Objects are culled by bounding
// sphere against the near plane, faces by facing; the rest is transformed,
// projected, near-clipped, lit, depth-sorted far to near and drawn.
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/internal/engine_state.h"
#include "engine/internal/matrices.h"
#include "engine/internal/recording.h"
#include "engine/internal/shading.h"
#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/rasterizer.h"
#include "engine/surface.h"
#include "engine/truncate.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace pelikor {

using namespace engine_state;

// Turns scene entries into screen polygons in two stages that share the global buffers.
// collectObject fills the per-vertex and per-face arrays for one object, then appends the
// surviving faces to buffers.polygonList and advances renderer.polygonCount; the next object
// overwrites those arrays. KvRenderScene then draws the list by the active style, going through
// sortKeys, so the list itself stays in collection order for KvLastPolygons. In camera space x is
// the depth ahead, y runs to the left of the screen and z runs up.
RendererState engine_state::renderer;

namespace {

// Copied from the parameters once per frame, so a change of activeStyle while drawing takes effect
// with the next frame.
struct FrameSetup {
    float centreX, centreY;  // projection centre with the screen offset
    float focal, nearClip, ambient;
    int style;
};

// Sort keys: depth far first, then list order, so equal depths keep the
// order the faces came in and nothing is allocated to sort.
struct SortKey {
    // Camera x of the face's farthest corner. It is never NaN, because the comparison that picks
    // it rejects NaN, and the sort needs that.
    float depth;
    int index;
};
// Scratch of one frame, filled before it is sorted: no reset needs it.
SortKey sortKeys[MaxPolygons];

struct CameraPoint {
    float x, y, z;
};

// Valid just for vertices the current object marked as needed; other slots still hold values from
// earlier objects.
CameraPoint cameraPoint(int i) { return {buffers.cameraX[i], buffers.cameraY[i], buffers.cameraZ[i]}; }

void warn(const char* text) {
    if (parameters.showWarnings) plat::messageBox(nullptr, text, "KORVAL", plat::IconWarning);
}

// Where the next polygon is built: the list's next entry, or a spare one
// once the list is full, so that clipping can still drop the face. Scratch
// like the sort keys.
ScreenPolygon sparePolygon;

ScreenPolygon* nextPolygon() {
    return renderer.polygonCount < MaxPolygons ? &buffers.polygonList[renderer.polygonCount] : &sparePolygon;
}

// The flag is cleared at the start of each scene, so a scene that stays too large warns again
// every frame.
void reportOverflow() {
    if (!renderer.overflowReported) {
        renderer.overflowReported = true;
        char text[128];
        std::snprintf(text, sizeof text, "１画面に表示できる最大ポリゴン数\n%dを越えました。", MaxPolygons);
        warn(text);
    }
}

float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The light vector points the way the light travels, so a negative nl means the face is lit. With
// ambient 0.2 and nl -0.5 the intensity is 0.8 * 0.5 + 0.2 = 0.6; a highlight may lift it above 1,
// which shadeColour turns towards white. Faces turned from the light get the ambient part alone.
plat::ColorRef litColour(const Face& face, const Model& model, const Vec3& light, const Vec3& half, float halfLength,
                         float ambient) {
    const Material& m = model.materials[face.material];
    float nl = dot(face.normal, light);
    float intensity;
    if (nl > 0.0f) {
        intensity = ambient;
    } else if (m.specular != 0.0f && halfLength != 0.0f) {
        double highlight = std::pow(double(dot(face.normal, half)), double(specularPower));
        intensity = float(double((1.0f - ambient) * -nl + ambient) + double(m.specular) * highlight);
    } else {
        intensity = (1.0f - ambient) * -nl + ambient;
    }
    // Negated so that NaN also becomes 0; pow gives NaN for a negative base with a fractional
    // exponent.
    if (!(intensity >= 0.0f)) intensity = 0.0f;
    if (intensity > 2.0f) intensity = 2.0f;
    return shadeColour(m.color, intensity);
}

// Bounds near-plane crossings, which can project very far out, before they are cut to integers.
float clampScreen(float v) { return v < -16384.0f ? -16384.0f : v > 16384.0f ? 16384.0f : v; }

// The face clipped against the near plane; corners in front keep their
// projected positions, crossings are projected at the plane and clamped.
int clipNear(const Face& face, const float* screen, const FrameSetup& f, plat::Point* out) {
    int n = 0;
    int count = face.vertexCount;
    // Starting from the last corner makes the closing edge the first one tested. A triangle with
    // its last corner behind the plane gives crossing, first corner, second corner, crossing: four
    // points, still in outline order.
    int prevIndex = face.indices[count - 1];
    for (int i = 0; i < count; i++) {
        int curIndex = face.indices[i];
        CameraPoint p = cameraPoint(prevIndex);
        CameraPoint c = cameraPoint(curIndex);
        bool prevIn = p.x >= f.nearClip, curIn = c.x >= f.nearClip;
        if (prevIn != curIn && n < MaxPolygonPoints) {
            // The two corners lie on different sides, so the divisor is not zero. With the plane
            // at 10 and corners at 4 and 16, t is 6 / 12 = 0.5.
            float t = (f.nearClip - p.x) / (c.x - p.x);
            float y = p.y + (c.y - p.y) * t;
            float z = p.z + (c.z - p.z) * t;
            out[n].x = truncInt(clampScreen(f.centreX - f.focal * y / f.nearClip));
            out[n].y = truncInt(clampScreen(f.centreY - f.focal * z / f.nearClip));
            n++;
        }
        if (curIn && n < MaxPolygonPoints) {
            // This slot was filled by collectObject under the same nearClip test, so a corner in
            // front has a current projection.
            out[n].x = truncInt(screen[2 * curIndex]);
            out[n].y = truncInt(screen[2 * curIndex + 1]);
            n++;
        }
        prevIndex = curIndex;
    }
    return n;
}

// Collects the polygons of one object; false once the list is full.
bool collectObject(const SceneObject& object, const SceneObject& camera, const Matrix& cameraMatrix,
                   const Vec3& lightDirection, const FrameSetup& f) {
    const Model& model = *object.model;
    // An oversized model is skipped whole; true lets the remaining objects go on.
    if (model.vertexCount > MaxModelVertices || model.faceCount > MaxModelFaces) return true;
    Vec3 offset = {object.position.x - camera.position.x, object.position.y - camera.position.y,
                   object.position.z - camera.position.z};
    // The camera-space x of the object's centre, worked out before any matrix is built so that
    // culling stays cheap.
    float depth = offset.x * cameraMatrix.m[0][0] + offset.y * cameraMatrix.m[1][0] + offset.z * cameraMatrix.m[2][0];
    if (depth + model.radius < f.nearClip) return true;
    // With the whole sphere in front, no face needs a near test. A NaN depth lands on the clipping
    // side.
    bool needsClip = !(depth - model.radius > f.nearClip);

    Matrix rotation;
    if (!objectRotation(rotation, object)) return true;
    // The translation is relative to the camera and goes in before the product, so cameraMatrix
    // turns it along with the vertices and needs no translation of its own.
    rotation.m[3][0] = offset.x;
    rotation.m[3][1] = offset.y;
    rotation.m[3][2] = offset.z;
    Matrix transform;
    multiplyMatrix(transform, rotation, cameraMatrix);
    Matrix inverse;
    InvertRotation(rotation, inverse);
    // The camera position and the light are taken into the object's own space, so facing and
    // lighting can use the model's normals untransformed. TransformVectors ignores the translation
    // row and allows the same array for input and output.
    Vec3 local[2] = {{-offset.x, -offset.y, -offset.z}, lightDirection};
    TransformVectors(local, inverse, local, 2);
    const Vec3 eye = local[0], light = local[1];

    Vec3 view = {-eye.x, -eye.y, -eye.z};
    float viewLength = std::sqrt(dot(view, view));
    if (viewLength != 0.0f) view = {view.x / viewLength, view.y / viewLength, view.z / viewLength};
    // One half vector serves the whole object, since the view direction is taken through its
    // origin. If view and light cancel out, halfLength is 0 and litColour leaves out the
    // highlight.
    Vec3 half = {-(view.x + light.x), -(view.y + light.y), -(view.z + light.z)};
    float halfLength = std::sqrt(dot(half, half));
    if (halfLength != 0.0f) half = {half.x / halfLength, half.y / halfLength, half.z / halfLength};

    uint8_t* needed = buffers.vertexNeeded;
    float* facing = buffers.faceFacing;
    float* screen = buffers.projectedVertices;
    std::fill(needed, needed + model.vertexCount, uint8_t(0));
    for (int i = 0; i < model.faceCount; i++) {
        const Face& face = model.faces[i];
        const Vec3& v = model.vertices[face.indices[0]];
        Vec3 d = {v.x - eye.x, v.y - eye.y, v.z - eye.z};
        // Zero or less faces the camera, edge-on included. With the eye at x 10, a corner at x 1
        // and normal (1, 0, 0), the result is -9 and the face is kept. Its corners are marked, so
        // a vertex shared by several faces is transformed once.
        facing[i] = dot(face.normal, d);
        if (facing[i] <= 0.0f)
            for (int k = 0; k < face.vertexCount; k++) needed[face.indices[k]] = 1;
    }
    const auto& t = transform.m;
    for (int i = 0; i < model.vertexCount; i++) {
        if (!needed[i]) continue;
        const Vec3& v = model.vertices[i];
        CameraPoint p = {v.x * t[0][0] + v.y * t[1][0] + v.z * t[2][0] + t[3][0],
                         v.x * t[0][1] + v.y * t[1][1] + v.z * t[2][1] + t[3][1],
                         v.x * t[0][2] + v.y * t[1][2] + v.z * t[2][2] + t[3][2]};
        buffers.cameraX[i] = p.x;
        buffers.cameraY[i] = p.y;
        buffers.cameraZ[i] = p.z;
        // Vertices behind the plane keep their camera position for clipNear but get no projection,
        // which avoids dividing by a depth near zero. With centre 320, focal 500, y 20 and depth
        // 100, screen x is 320 - 100 = 220.
        if (p.x >= f.nearClip) {
            screen[2 * i] = f.centreX - f.focal * p.y / p.x;
            screen[2 * i + 1] = f.centreY - f.focal * p.z / p.x;
        }
    }

    for (int i = 0; i < model.faceCount; i++) {
        // A facing that is not a number turns away: its corners were not
        // transformed.
        if (!(facing[i] <= 0.0f)) continue;
        const Face& face = model.faces[i];
        // The entry is filled in place but joins the list when polygonCount advances below, so a
        // dropped face just leaves it to the next one.
        ScreenPolygon* polygon = nextPolygon();
        float farthest = -3.4e38f, nearest = 3.4e37f;
        for (int k = 0; k < face.vertexCount; k++) {
            float x = buffers.cameraX[face.indices[k]];
            if (x > farthest) farthest = x;
            if (x < nearest) nearest = x;
        }
        int n;
        if (!needsClip || nearest >= f.nearClip) {
            // Corners beyond MaxPolygonPoints are cut off to fit the points array.
            n = std::min(face.vertexCount, MaxPolygonPoints);
            for (int k = 0; k < n; k++) {
                polygon->points[k].x = truncInt(screen[2 * face.indices[k]]);
                polygon->points[k].y = truncInt(screen[2 * face.indices[k] + 1]);
            }
        } else if (farthest <= f.nearClip) {
            continue;
        } else {
            n = clipNear(face, screen, f, polygon->points);
        }
        if (n < 3) continue;
        // Tested after clipping, so a list filled exactly to the end gives no warning. The false
        // ends collection for the whole frame, and what was listed so far is still drawn.
        if (renderer.polygonCount == MaxPolygons) {
            reportOverflow();
            return false;
        }
        polygon->pointCount = n;
        polygon->depth = farthest;
        // The wireframe pen needs no colour, so in lower styles the entry keeps whatever colour it
        // had.
        if (f.style >= 2) {
            polygon->color =
                object.lit ? litColour(face, model, light, half, halfLength, f.ambient) : colorRefOf(face.color);
        }
        renderer.polygonCount++;
    }
    return true;
}

void sortFarToNear() {
    for (int i = 0; i < renderer.polygonCount; i++) sortKeys[i] = {buffers.polygonList[i].depth, i};
    // The index tie-break is needed because std::sort is not stable: depths 50, 80, 50 give the
    // order 1, 0, 2.
    std::sort(sortKeys, sortKeys + renderer.polygonCount, [](const SortKey& a, const SortKey& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
}

// Uses list order, as every line is the same white and overlap does not show.
void drawWireframe() {
    plat::Dc* dc = surface.surfaceDC;
    if (!dc) return;
    plat::Pen* previous = plat::selectPen(dc, plat::stockPen(plat::StockWhitePen));
    plat::Point outline[MaxPolygonPoints + 1];
    for (int i = 0; i < renderer.polygonCount; i++) {
        const ScreenPolygon& p = buffers.polygonList[i];
        std::copy(p.points, p.points + p.pointCount, outline);
        // The first point is repeated to close the outline, hence the extra slot in the array.
        outline[p.pointCount] = p.points[0];
        plat::polyline(dc, outline, p.pointCount + 1);
    }
    plat::selectPen(dc, previous);
}

}  // namespace

// Up to 1 the colour scales from black, above 1 it moves towards white, reached at 2. Channel 100
// gives 50 at 0.5 and 177 at 1.5. Callers must keep intensity within 0 to 2, as litColour does:
// beyond that the mask wraps the channel round instead of limiting it.
plat::ColorRef shadeColour(ModelColor colour, float intensity) {
    int channel[3] = {colour.red, colour.green, colour.blue};
    for (int& c : channel) {
        if (intensity <= 1.0f)
            c = truncInt(float(c) * intensity) & 255;
        else
            c = truncInt(255.0f - float(255 - c) * (2.0f - intensity)) & 255;
    }
    return plat::rgb(channel[0], channel[1], channel[2]);
}

int KvRenderScene(int count, SceneObject* scene) {
    // Returning here leaves the previous frame's list and count as they were.
    if (!surface.initialised || !surface.engineReady) return 0;
    FrameSetup f;
    f.centreX = float(surface.width() >> 1) + parameters.screenOffsetX;
    f.centreY = float(surface.rows() / 2) + parameters.screenOffsetY;
    f.focal = parameters.focalLength;
    f.nearClip = parameters.nearClip;
    f.ambient = parameters.ambient;
    f.style = parameters.activeStyle;
    const Vec3 light = parameters.lightDirection;
    renderer.polygonCount = 0;
    renderer.overflowReported = false;

    Matrix cameraMatrix;
    // Entry 0 is the camera, so the last usable index is SceneSize - 1.
    if (count > SceneSize - 1) count = SceneSize - 1;
    // A camera with an unknown rotation order lists nothing, yet the style below still runs; in
    // style 4 that records an empty frame.
    if (cameraRotation(cameraMatrix, scene[0])) {
        for (int i = 1; i <= count; i++) {
            const SceneObject& object = scene[i];
            if (!object.visible || !object.model) continue;
            if (!collectObject(object, scene[0], cameraMatrix, light, f)) break;
        }
    }

    switch (f.style) {
    case 1: drawWireframe(); break;
    case 2:
        sortFarToNear();
        for (int i = 0; i < renderer.polygonCount; i++) {
            const ScreenPolygon& p = buffers.polygonList[sortKeys[i].index];
            KvDrawPolygonSolid(p.points, p.pointCount, p.color);
        }
        break;
    case 3:
    case 4: {
        bool record = f.style == 4;
        // Called every frame, as it returns true at once while the file is open. On failure this
        // frame is still drawn in halftone, and style 3 keeps the warning from coming back on the
        // next.
        if (record && !openRecording()) {
            warn(RecordingOpenFailed);
            parameters.activeStyle = 3;
            record = false;
        }
        sortFarToNear();
        for (int i = 0; i < renderer.polygonCount; i++) {
            const ScreenPolygon& p = buffers.polygonList[sortKeys[i].index];
            // Gathered in memory in drawing order; recordFrameEnd does the writing.
            if (record) recordPolygon(p);
            KvDrawPolygonHalftone(p.points, p.pointCount, p.color);
        }
        // A recording that stops says why; play goes on in the halftone style.
        if (record) {
            RecordingOutcome outcome = recordFrameEnd();
            if (outcome != RecordingKept) {
                warn(outcome == RecordingStoppedFull ? RecordingFull : RecordingWriteFailed);
                parameters.activeStyle = 3;
            }
        }
        break;
    }
    default: break;
    }
    // The count stops at MaxPolygons, so a peak of that value can also mean that faces were left
    // out.
    renderer.polygonPeak = std::max(renderer.polygonPeak, renderer.polygonCount);
    return renderer.polygonCount;
}

const ScreenPolygon* KvLastPolygons(int* count) {
    *count = renderer.polygonCount;
    return buffers.polygonList;
}

int KvTakePolygonPeak() {
    int peak = renderer.polygonPeak;
    renderer.polygonPeak = 0;
    return peak;
}

}  // namespace pelikor
