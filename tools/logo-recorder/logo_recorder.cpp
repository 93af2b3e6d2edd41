// logo-recorder: the maker logo's animation. Four shards of a diamond ring
// fly in spinning and lock together around a bevelled gem, the emblem turns
// once to catch the light and glides to its place left of the maker's name.
// Every frame is drawn by the engine in the recording style, so the run
// leaves KORVAL.3DA in the working directory; --bitmap also draws the logo
// bitmap (640 x 110, 8 bits, white shapes on black): the emblem exactly as
// the last frame shows it and the name in the strip along the bottom.
//
//   logo-recorder [--bitmap FILE.bmp]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

using namespace pelikor;

namespace {

// The recording's surface: 640 wide like the logo's space, the 1.51 shape.
constexpr int Width = 640, Height = 424;
// Logo space y = 150 is the surface's centre line; the bitmap's 110 rows
// are logo rows 95 to 204.
constexpr int BitmapWidth = 640, BitmapHeight = 110;
constexpr int BitmapTop = Height / 2 - BitmapHeight / 2;

constexpr int AssembleFrames = 56, SpinFrames = 24, GlideFrames = 24, HoldFrames = 8;
constexpr int FrameCount = AssembleFrames + SpinFrames + GlideFrames + HoldFrames;

constexpr float OuterRadius = 150, InnerRadius = 100, Thickness = 15;
constexpr float ShardGap = 0.9f;
// Where the emblem is built and where it rests: depth 1000 at the left,
// centred on logo x = 54, the middle of the bitmap's emblem part.
const Vec3 buildCentre = {700, 0, 0};
const Vec3 restCentre = {1000, (320.0f - 54.0f) * 1000 / 320, 0};

struct Solid {
    std::vector<Vec3> vertices;
    std::vector<std::vector<int>> faces;
    std::vector<int> indices;
    std::vector<Face> faceRecords;
    Material material[1];
    Model model;
    Vec3 offset;  // the shard's place in the emblem
};

Solid shards[4];
Solid gem;

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Normals from the winding (Newell), turned outward: the solids are convex
// and built around their origin.
void finish(Solid& s, float specular) {
    s.indices.clear();
    for (auto& f : s.faces) s.indices.insert(s.indices.end(), f.begin(), f.end());
    s.faceRecords.clear();
    size_t at = 0;
    float radius = 0;
    for (const Vec3& v : s.vertices) radius = std::fmax(radius, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
    for (auto& f : s.faces) {
        Vec3 n = {0, 0, 0}, centre = {0, 0, 0};
        for (size_t i = 0; i < f.size(); i++) {
            const Vec3& a = s.vertices[f[i]];
            const Vec3& b = s.vertices[f[(i + 1) % f.size()]];
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
            centre = {centre.x + a.x, centre.y + a.y, centre.z + a.z};
        }
        float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n = {n.x / len, n.y / len, n.z / len};
        if (n.x * centre.x + n.y * centre.y + n.z * centre.z < 0) {
            n = {-n.x, -n.y, -n.z};
            std::vector<int> reversed(f.rbegin(), f.rend());
            std::copy(reversed.begin(), reversed.end(), s.indices.begin() + long(at));
        }
        s.faceRecords.push_back({0, {0, 255, 255, 255}, int(f.size()), nullptr, n});
        at += f.size();
    }
    at = 0;
    for (size_t i = 0; i < s.faces.size(); i++) {
        s.faceRecords[i].indices = s.indices.data() + at;
        at += s.faces[i].size();
    }
    s.material[0] = {{0, 255, 255, 255}, specular};
    s.model = {int(s.vertices.size()),
               s.vertices.data(),
               int(s.faceRecords.size()),
               s.faceRecords.data(),
               radius,
               1,
               s.material,
               0};
}

// A prism: the outline at the front (x = front) and the back (x = back).
void prism(Solid& s, const std::vector<Vec3>& frontRing, const std::vector<Vec3>& backRing) {
    int n = int(frontRing.size());
    for (const Vec3& v : frontRing) s.vertices.push_back(v);
    for (const Vec3& v : backRing) s.vertices.push_back(v);
    std::vector<int> front, back;
    for (int i = 0; i < n; i++) front.push_back(i), back.push_back(n + i);
    s.faces.push_back(front);
    s.faces.push_back(back);
    for (int i = 0; i < n; i++) s.faces.push_back({i, (i + 1) % n, n + (i + 1) % n, n + i});
}

void buildEmblem() {
    // Corners of the diamond at 90 degree steps in the y-z plane.
    auto corner = [](int j, float radius) {
        double a = j * M_PI / 2;
        return Vec3{0, float(radius * std::cos(a)), float(radius * std::sin(a))};
    };
    for (int j = 0; j < 4; j++) {
        Vec3 outline[4] = {corner(j, OuterRadius), corner(j + 1, OuterRadius), corner(j + 1, InnerRadius),
                           corner(j, InnerRadius)};
        Vec3 c = {0, 0, 0};
        for (const Vec3& v : outline) c = {0, c.y + v.y / 4, c.z + v.z / 4};
        std::vector<Vec3> frontRing, backRing;
        for (const Vec3& v : outline) {
            Vec3 d = sub(v, c);
            frontRing.push_back({-Thickness, d.y * ShardGap, d.z * ShardGap});
            backRing.push_back({Thickness, d.y * ShardGap, d.z * ShardGap});
        }
        Solid& s = shards[j];
        prism(s, frontRing, backRing);
        finish(s, 1.0f);
        s.offset = c;
    }
    // The gem: a diamond with a bevelled face toward the viewer.
    std::vector<Vec3> face, base;
    for (int j = 0; j < 4; j++) {
        face.push_back({-40, corner(j, 36).y, corner(j, 36).z});
        base.push_back({10, corner(j, 70).y, corner(j, 70).z});
    }
    prism(gem, face, base);
    finish(gem, 1.0f);
    gem.offset = {0, 0, 0};
}

float easeOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
float easeInOut(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2; }
float clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
Vec3 mix(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// A piece of the emblem: its offset turned with the whole emblem by turn
// about the vertical axis, plus its own tumble.
void placePiece(int entry, Solid& s, Vec3 centre, int turn, Vec3 fly, int tumbleY, int tumbleX) {
    float c = cosOf(turn & 4095), sn = sinOf(turn & 4095);
    Vec3 o = s.offset;
    Vec3 p = {centre.x + o.x * c - o.y * sn + fly.x, centre.y + o.x * sn + o.y * c + fly.y, centre.z + o.z + fly.z};
    KvSetObject(&Scene[entry], 1, 1, p.x, p.y, p.z, turn, tumbleY, tumbleX, &s.model);
    Scene[entry].rotationOrder = 5;
}

void pose(int frame) {
    std::memset(Scene, 0, sizeof Scene);
    Scene[0].visible = 1;
    Vec3 centre = buildCentre;
    int turn = 0;
    float build = clamp01(float(frame) / (AssembleFrames - 1));
    if (frame >= AssembleFrames) {
        float t = clamp01(float(frame - AssembleFrames + 1) / SpinFrames);
        turn = int(4096 * easeInOut(t));
        if (turn >= 4096) turn = 0;
    }
    if (frame >= AssembleFrames + SpinFrames) {
        float t = clamp01(float(frame - AssembleFrames - SpinFrames + 1) / GlideFrames);
        centre = mix(buildCentre, restCentre, easeInOut(t));
    }
    // Each shard comes from beyond its own corner of the screen, later ones
    // a little after the first; the gem from far behind.
    for (int j = 0; j < 4; j++) {
        float t = easeOut(clamp01((build * AssembleFrames - 6.0f * j) / (AssembleFrames - 18)));
        float away = 1 - t;
        Vec3 o = shards[j].offset;
        float len = std::sqrt(o.y * o.y + o.z * o.z);
        Vec3 fly = {2500 * away, 1400 * away * o.y / len, 1000 * away * o.z / len};
        int tumble = int(away * 4096 * (j % 2 ? 2 : -2));
        placePiece(1 + j, shards[j], centre, turn, fly, tumble / 3, tumble);
    }
    float g = easeOut(clamp01((build * AssembleFrames - 14) / (AssembleFrames - 14)));
    placePiece(5, gem, centre, turn, {6000 * (1 - g), 0, 0}, 0, int((1 - g) * 4096 * 3));
}

plat::Dc* startEngine() {
    plat::headless::configure({});
    plat::registerClass({"LogoRecorder", plat::defWindowProc, nullptr});
    plat::Window* window = plat::createWindow("LogoRecorder", "logo-recorder", 0, 0, 320, 240);
    KvInit(1);
    plat::Dc* dc = KvCreateSurface(window, Width, Height);
    KvSetFocalLength(float(Width / 2));
    return dc;
}

int record(plat::Dc* dc) {
    KvSetRenderStyle(4);
    int polygons = 0, most = 0;
    for (int frame = 0; frame < FrameCount; frame++) {
        plat::patBlt(dc, 0, 0, Width, Height, plat::RopBlackness);
        pose(frame);
        int n = KvRenderScene(5, Scene);
        polygons += n;
        if (n > most) most = n;
    }
    if (KvGetRenderStyle() != 4) {
        std::fprintf(stderr, "logo-recorder: cannot write KORVAL.3DA\n");
        return 1;
    }
    std::printf("KORVAL.3DA: %d frames, %d polygons, at most %d in a frame\n", FrameCount, polygons, most);
    return 0;
}

bool writeBmp(const char* path, const std::vector<uint8_t>& pixels) {
    auto u16 = [](std::vector<uint8_t>& o, uint32_t v) { o.push_back(uint8_t(v)), o.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](std::vector<uint8_t>& o, uint32_t v) { u16(o, v & 0xFFFF), u16(o, v >> 16); };
    std::vector<uint8_t> out;
    uint32_t offset = 14 + 40 + 256 * 4, bits = BitmapWidth * BitmapHeight;
    out.push_back('B'), out.push_back('M');
    u32(out, offset + bits), u32(out, 0), u32(out, offset);
    u32(out, 40), u32(out, BitmapWidth), u32(out, BitmapHeight), u16(out, 1), u16(out, 8);
    u32(out, 0), u32(out, bits), u32(out, 2835), u32(out, 2835), u32(out, 256), u32(out, 0);
    for (int i = 0; i < 256; i++) {
        uint8_t v = i == 1 ? 255 : 0;  // 0 black, 1 white
        out.push_back(v), out.push_back(v), out.push_back(v), out.push_back(0);
    }
    for (int y = BitmapHeight - 1; y >= 0; y--)  // bottom-up
        out.insert(out.end(), pixels.begin() + y * BitmapWidth, pixels.begin() + (y + 1) * BitmapWidth);
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// What the surface shows, as 1 where it is lit.
void takeShapes(std::vector<uint8_t>& out, int left, int right, int top, int bottom) {
    plat::Bitmap* bitmap = nullptr;
    plat::Palette* palette = nullptr;
    KvGetSurface(nullptr, nullptr, &bitmap, &palette);
    std::vector<uint32_t> rgb(size_t(Width) * Height);
    plat::readPixelsRgb(bitmap, palette, rgb.data());
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            uint32_t c = rgb[size_t(BitmapTop + y) * Width + x];
            int luma = (int((c >> 16) & 255) * 3 + int((c >> 8) & 255) * 6 + int(c & 255)) / 10;
            if (luma >= 128) out[size_t(y) * BitmapWidth + x] = 1;
        }
}

int drawBitmap(plat::Dc* dc, const char* path) {
    std::vector<uint8_t> shapes(size_t(BitmapWidth) * BitmapHeight, 0);
    // The emblem in its resting pose, every face white.
    KvSetRenderStyle(2);
    plat::patBlt(dc, 0, 0, Width, Height, plat::RopBlackness);
    pose(FrameCount - 1);
    for (int k = 1; k <= 5; k++) Scene[k].lit = 0;
    KvRenderScene(5, Scene);
    constexpr int Split = 108, Strip = 56;
    takeShapes(shapes, 0, Split, 0, BitmapHeight);
    // The name, spaced out along the strip at the bottom right.
    plat::patBlt(dc, 0, 0, Width, Height, plat::RopBlackness);
    const char* name = "TESSALONDRI";
    plat::Font* font = plat::createFont(-40, 700, false, "Liberation Sans");
    plat::Font* previous = plat::selectFont(dc, font);
    plat::setBkMode(dc, plat::BkTransparent);
    plat::setTextColor(dc, plat::rgb(255, 255, 255));
    constexpr int Tracking = 9;
    int total = 0;
    for (const char* c = name; *c; c++) total += plat::getTextExtent(dc, c, 1).cx + Tracking;
    total -= Tracking;
    int cellHeight = plat::getTextExtent(dc, name, 1).cy;
    int x = Split + (BitmapWidth - Split - total) / 2;
    int top = BitmapTop + BitmapHeight - Strip + (Strip - cellHeight) / 2;
    for (const char* c = name; *c; c++) {
        plat::textOut(dc, x, top, c, 1);
        x += plat::getTextExtent(dc, c, 1).cx + Tracking;
    }
    plat::selectFont(dc, previous);
    plat::deleteFont(font);
    takeShapes(shapes, Split, BitmapWidth, BitmapHeight - Strip, BitmapHeight);
    if (!writeBmp(path, shapes)) {
        std::fprintf(stderr, "logo-recorder: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", path);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* bitmap = nullptr;
    for (int i = 1; i < argc; i++) {
        if (std::string(argv[i]) == "--bitmap" && i + 1 < argc) {
            bitmap = argv[++i];
        } else {
            std::fprintf(stderr, "usage: logo-recorder [--bitmap FILE.bmp]\n");
            return 2;
        }
    }
    buildEmblem();
    plat::Dc* dc = startEngine();
    if (!dc) return 1;
    int code = record(dc);
    KvTerm();  // closes the recording
    if (code == 0 && bitmap) {
        dc = startEngine();
        if (!dc) return 1;
        code = drawBitmap(dc, bitmap);
        KvTerm();
    }
    return code;
}
