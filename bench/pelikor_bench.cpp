// pelikor-bench: fill and frame throughput of the engine's rasterizer on the
// palette display, with ratios measured in the same run, repetition by
// repetition: against memset of the same bytes, and against pixman filling
// the same polygons (non-antialiased triangle fans) into a 32-bit image.
// Also the whole frame (clear, render, conversion through the palette)
// against the memory-traffic floor of its bytes.
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/rasterizer.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

using namespace pelikor;
using plat::Point;

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from a to b as a double, so that the repetitions' times can be divided by one another
// without losing the fraction.
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Takes its vector by value, so sorting leaves the caller's samples in the order they were
// measured. An even count averages the two middle values: {4, 1, 3, 2} gives 2.5. The list must
// not be empty; the measuring loops see to that with their minimum of repetitions.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// At most eight corners, which is also the most randomPolygon draws. Only the first count entries
// of points mean anything.
struct Polygon {
    Point points[8];
    int count;
    plat::ColorRef colour;
};

// The engine's surface as makeSurface found it. The stride is in bytes and may exceed the width,
// so a walk over the whole memory uses stride * height, while pixel counts use width * height.
struct Surface {
    int width, height, stride;
    uint8_t* pixels;
    plat::Bitmap* bitmap;
    plat::Palette* palette;
    plat::Dc* dc;
};

// Set once by main before the first makeSurface, which creates its surfaces for this window.
plat::Window* window;

Surface makeSurface(int width, int height) {
    plat::Dc* dc = KvCreateSurface(window, width, height);
    if (!dc) {
        std::fprintf(stderr, "pelikor-bench: no %d x %d surface\n", width, height);
        std::exit(1);
    }
    // Half the width, so the focal length grows with the resolution: 320 at 640 pixels, 960 at
    // 1920.
    KvSetFocalLength(float(width / 2));
    Surface s{};
    void* pixels = nullptr;
    // s serves here only to receive the bitmap and the palette. The assignment below reads both
    // back out of s while building the full value, which is complete before s is overwritten.
    KvGetSurface(nullptr, &pixels, &s.bitmap, &s.palette);
    // Width, height and stride come from the bitmap itself, not from the size asked for, so the
    // measurements count the memory that is really there.
    const plat::BitmapDesc* d = plat::describeBitmap(s.bitmap);
    s = {d->width, d->height, d->stride, static_cast<uint8_t*>(pixels), s.bitmap, s.palette, dc};
    return s;
}

// A convex polygon of 3 to 8 corners around (cx, cy): a random ellipse,
// corners at sorted random angles.
Polygon randomPolygon(std::mt19937& random, double cx, double cy, double radius, double aspect) {
    Polygon p{};
    // random() % 6 is 0 to 5, hence 3 to 8 corners, which just fills points and angles.
    p.count = 3 + int(random() % 6);
    double angles[8];
    for (int i = 0; i < p.count; i++) angles[i] = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
    // In sorted order the corners go once round the ellipse; unsorted, the outline would cross
    // itself and its shoelace area would no longer be the area filled.
    std::sort(angles, angles + p.count);
    double turn = std::uniform_real_distribution<double>(0, M_PI)(random);
    for (int i = 0; i < p.count; i++) {
        // aspect squeezes the ellipse across its long axis before the turn: radius 60 with aspect
        // 0.02 leaves a sliver at most 2.4 pixels thick.
        double x = radius * std::cos(angles[i]), y = radius * aspect * std::sin(angles[i]);
        p.points[i] = {int(cx + x * std::cos(turn) - y * std::sin(turn)),
                       int(cy + x * std::sin(turn) + y * std::cos(turn))};
    }
    p.colour = plat::rgb(int(random() % 256), int(random() % 256), int(random() % 256));
    return p;
}

// Pixels each polygon covers once clipped (shoelace area of the clipped
// outline, which is what the filler walks).
double coveredPixels(const std::vector<Polygon>& list, const Surface& s) {
    double total = 0;
    // Cutting at the surface's edges can add corners, so the clipped outline needs more room than
    // the polygon it came from.
    Point out[4 * MaxFillPoints];
    for (const Polygon& p : list) {
        int n = clipPolygonToSurface(p.points, p.count, s.width, s.height, out);
        double a = 0;
        // Worked on a 10 x 4 rectangle from the origin, the terms are 0, 40, 40 and 0; half their
        // sum is 40 pixels. The sign follows the direction of the corners, hence fabs below. A
        // polygon clipped away altogether (n = 0) adds nothing, and the modulo is not reached.
        for (int i = 0; i < n; i++) a += double(out[i].x) * out[(i + 1) % n].y - double(out[(i + 1) % n].x) * out[i].y;
        total += std::fabs(a) / 2;
    }
    return total;
}

struct Scene2d {
    std::string name;
    std::vector<Polygon> polygons;
};

// One generator runs through all the scenes in order, so adding a draw to one scene changes the
// ones after it. The same seed at another resolution gives the same layout stretched to the
// surface, except that the sweep's radii stay fixed in pixels.
std::vector<Scene2d> makeScenes(const Surface& s, uint32_t seed) {
    std::vector<Scene2d> scenes;
    std::mt19937 random(seed);
    // 1 at 640 pixels across and 3 at 1920. Lengths multiplied by it keep their share of the
    // picture.
    double scale = s.width / 640.0;
    {
        // Game-like: about 100 objects of clustered faces, sizes spread
        // log-normally, scaled for an overdraw of about 2.
        Scene2d g{"game-like mix", {}};
        // The logarithm of 7 as the mean makes 7 pixels the median radius (before scaling); the
        // spread of 0.9 yields many small faces and a few large ones.
        std::lognormal_distribution<double> size(std::log(7.0), 0.9);
        for (int object = 0; object < 100; object++) {
            // Centres may lie up to 5% outside the surface, so some objects are cut by its edges.
            double ox = std::uniform_real_distribution<double>(-0.05, 1.05)(random) * s.width;
            double oy = std::uniform_real_distribution<double>(-0.05, 1.05)(random) * s.height;
            double spread = size(random) * 3 * scale;
            int faces = 15 + int(random() % 40);
            for (int f = 0; f < faces; f++) {
                double r = size(random) * scale;
                g.polygons.push_back(randomPolygon(random, ox + std::normal_distribution<double>(0, spread)(random),
                                                   oy + std::normal_distribution<double>(0, spread)(random), r,
                                                   std::uniform_real_distribution<double>(0.3, 1)(random)));
            }
        }
        double target = 2.0 * s.width * s.height, have = coveredPixels(g.polygons, s);
        // Area grows with the square of length, so the factor is a square root: polygons covering
        // half a surface against a target of two need k = 2, twice the size for four times the
        // area.
        double k = std::sqrt(target / have);
        // One pass would not hit the target: growing polygons lose more to clipping, and the
        // corners are cut to whole pixels. Each pass therefore measures again and corrects what is
        // left.
        for (int pass = 0; pass < 3; pass++) {
            for (Polygon& p : g.polygons) {
                // The mean of the corners stays fixed while they move away from it or towards it,
                // so a polygon changes size in place and the clusters keep their layout.
                double cx = 0, cy = 0;
                for (int i = 0; i < p.count; i++) cx += p.points[i].x, cy += p.points[i].y;
                cx /= p.count, cy /= p.count;
                for (int i = 0; i < p.count; i++)
                    p.points[i] = {int(cx + (p.points[i].x - cx) * k), int(cy + (p.points[i].y - cy) * k)};
            }
            have = coveredPixels(g.polygons, s);
            k = std::sqrt(target / have);
        }
        scenes.push_back(std::move(g));
    }
    for (int count : {500, 2000, 5000})
        for (int radius : {4, 8, 24, 60, 200}) {
            // The radius is in pixels at every resolution. Small radii mostly show the cost per
            // polygon, large ones the cost per pixel, and the three counts show whether either
            // changes with the load.
            Scene2d sweep{std::to_string(count) + " x r" + std::to_string(radius), {}};
            for (int i = 0; i < count; i++)
                sweep.polygons.push_back(randomPolygon(random,
                                                       std::uniform_real_distribution<double>(0, s.width)(random),
                                                       std::uniform_real_distribution<double>(0, s.height)(random),
                                                       radius, std::uniform_real_distribution<double>(0.5, 1)(random)));
            scenes.push_back(std::move(sweep));
        }
    {
        // Long slivers, 60 by 1.2 pixels in half-axes at scale 1: many rows or edge steps for very
        // few pixels.
        Scene2d thin{"2000 thin", {}};
        for (int i = 0; i < 2000; i++)
            thin.polygons.push_back(randomPolygon(random, std::uniform_real_distribution<double>(0, s.width)(random),
                                                  std::uniform_real_distribution<double>(0, s.height)(random),
                                                  60 * scale, 0.02));
        scenes.push_back(std::move(thin));
        Scene2d clipped{"2000 clipped", {}};
        for (int i = 0; i < 2000; i++) {
            // Centres beyond an edge: every polygon crosses one or two.
            double side = random() % 4;
            double t = std::uniform_real_distribution<double>(0, 1)(random);
            double r = 40 * scale;
            double x = side == 0 ? -r * 0.4 : side == 1 ? s.width + r * 0.4 : t * s.width;
            double y = side == 2 ? -r * 0.4 : side == 3 ? s.height + r * 0.4 : t * s.height;
            clipped.polygons.push_back(randomPolygon(random, x, y, r, 0.8));
        }
        scenes.push_back(std::move(clipped));
    }
    return scenes;
}

// pixman: the same polygons as triangle fans, each in its own colour.
struct PixmanTarget {
    pixman_image_t* image;
    std::vector<uint32_t> bits;
    std::vector<pixman_triangle_t> fan;
};

PixmanTarget makePixman(int width, int height) {
    PixmanTarget t;
    t.bits.assign(size_t(width) * height, 0);
    // pixman uses the caller's memory here and takes its stride in bytes. Returning t is fine
    // because a moved vector keeps its buffer, so the image's pointer stays good; a copied target
    // would draw into the first one's bits. The caller drops the image with pixman_image_unref.
    t.image = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, t.bits.data(), width * 4);
    return t;
}

void fillPixman(PixmanTarget& t, const std::vector<Polygon>& list) {
    for (const Polygon& p : list) {
        // pixman's channels have 16 bits. Multiplying by 257 repeats the byte in both halves, so 0
        // stays 0, 128 becomes 32896 and 255 becomes exactly 65535.
        pixman_color_t c = {uint16_t(plat::redOf(p.colour) * 257), uint16_t(plat::greenOf(p.colour) * 257),
                            uint16_t(plat::blueOf(p.colour) * 257), 0xFFFF};
        pixman_image_t* solid = pixman_image_create_solid_fill(&c);
        // clear keeps the vector's capacity, so after the first few polygons building the fan
        // allocates nothing inside the timed stretch.
        t.fan.clear();
        // Pixel centres: our corner (x, y) is pixman's (x + 0.5, y + 0.5).
        auto fixed = [](int v) { return pixman_fixed_t(pixman_int_to_fixed(v) + pixman_fixed_1 / 2); };
        // Each triangle joins corner 0 to two neighbouring corners: n corners give n - 2
        // triangles, six for an octagon. This covers the polygon once only because it is convex.
        for (int i = 1; i + 1 < p.count; i++)
            t.fan.push_back({{fixed(p.points[0].x), fixed(p.points[0].y)},
                             {fixed(p.points[i].x), fixed(p.points[i].y)},
                             {fixed(p.points[i + 1].x), fixed(p.points[i + 1].y)}});
        // OVER with an opaque source paints what SRC would, but only inside
        // the polygon's box (SRC is unbounded: it rewrites the whole image).
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, t.image, PIXMAN_a1, 0, 0, 0, 0, int(t.fan.size()),
                                   t.fan.data());
        pixman_image_unref(solid);
    }
}

// No surface is passed: the polygons go to the engine's own surface, the one makeSurface set up.
void fillOurs(const std::vector<Polygon>& list) {
    for (const Polygon& p : list) KvDrawPolygonHalftone(p.points, p.count, p.colour);
}

// memset of the same bytes, in passes of at most the surface.
void memsetBytes(const Surface& s, double bytes, int value) {
    // Each pass starts again at the first byte, so overdraw is matched without leaving the
    // surface: 2.5 surfaces' worth of bytes is two full passes and a half one. A fraction of a
    // byte is dropped.
    size_t whole = size_t(s.stride) * s.height;
    size_t left = size_t(bytes);
    while (left) {
        size_t n = std::min(left, whole);
        std::memset(s.pixels, value, n);
        left -= n;
    }
}

// Results are read into this after each timing. As it is volatile, the compiler has to produce the
// pixels read and can't drop the fills as unused.
volatile uint32_t sink;

// ofMemset is memset's time over ours, so 1 means as fast as memset and less means slower.
// timesPixman is pixman's time over ours, so above 1 we are the faster. overdraw is covered pixels
// per pixel of the surface.
struct Row {
    std::string resolution, scene;
    size_t polygons;
    double frameMs, megapixelsPerSecond, nsPerPolygon, ofMemset, timesPixman, overdraw;
};

Row measure(const Surface& s, PixmanTarget& px, const Scene2d& scene, const char* resolution) {
    double covered = coveredPixels(scene.polygons, s);
    std::vector<double> ours, memsetRatio, pixmanRatio;
    Clock::time_point start = Clock::now();
    fillOurs(scene.polygons);  // warm
    // At least 3 repetitions and at most 25, with no new one begun after 1.5 seconds. The clock
    // starts before the warm-up, so a slow scene gets its three and little more.
    for (int rep = 0; rep < 25 && (rep < 3 || seconds(start, Clock::now()) < 1.5); rep++) {
        auto t0 = Clock::now();
        fillOurs(scene.polygons);
        auto t1 = Clock::now();
        // The pixel count serves as the byte count because the palette display holds one byte a
        // pixel.
        memsetBytes(s, covered, rep & 255);
        auto t2 = Clock::now();
        fillPixman(px, scene.polygons);
        auto t3 = Clock::now();
        sink = sink + s.pixels[rep % (s.stride * s.height)] + px.bits[size_t(rep) % px.bits.size()];
        // The three times come from neighbouring stretches of one repetition, so a machine that
        // slows down for a while affects both sides of a ratio alike.
        double o = seconds(t0, t1), m = seconds(t1, t2), p = seconds(t2, t3);
        ours.push_back(o);
        memsetRatio.push_back(m / o);
        pixmanRatio.push_back(p / o);
    }
    // In seconds, from which the row's units follow: 540000 covered pixels in 0.5 ms are 1080
    // megapixels a second, and 2000 polygons in that time take 250 ns each.
    double t = median(ours);
    return {resolution,
            scene.name,
            scene.polygons.size(),
            t * 1e3,
            covered / t / 1e6,
            t / scene.polygons.size() * 1e9,
            median(memsetRatio),
            median(pixmanRatio),
            covered / (double(s.width) * s.height)};
}

// The whole frame: clear, render a 3D scene of 99 models, convert through
// the palette to 32-bit RGB as the display does; against memset and copy
// passes over the same bytes.
struct FrameRow {
    std::string resolution;
    int polygons;
    double frameMs, floorMs, ofFloor;
};

FrameRow measureFrame(const Surface& s, const char* resolution, uint32_t seed) {
    std::mt19937 random(seed);
    // The scene is global and still holds the previous resolution's objects, so it is emptied
    // first. With the same seed each resolution then gets the same models and positions.
    std::memset(Scene, 0, sizeof Scene);
    // Entry 0 gets a position and an angle but no model; the models fill the entries from 1 on.
    Scene[0].visible = 1;
    Scene[0].position = {-350, 0, 700};
    Scene[0].angleY = -440;
    for (int i = 1; i < SceneSize; i++) {
        int model = 20 + int(random() % 32);  // the enemies and bosses
        KvSetObject(&Scene[i], 1, 1, std::uniform_real_distribution<float>(200, 2200)(random),
                    std::uniform_real_distribution<float>(-900, 900)(random),
                    std::uniform_real_distribution<float>(-100, 300)(random), int(random() % 4096),
                    int(random() % 4096), int(random() % 4096), &models[model]);
        Scene[i].rotationOrder = 5;
    }
    // Style 3 is the halftone paint that the table's heading names.
    KvSetRenderStyle(3);
    std::vector<uint32_t> rgb(size_t(s.width) * s.height);
    std::vector<double> frame, floorTime;
    int polygons = 0;
    size_t bytes = size_t(s.stride) * s.height;
    Clock::time_point start = Clock::now();
    for (int rep = 0; rep < 25 && (rep < 3 || seconds(start, Clock::now()) < 1.5); rep++) {
        auto t0 = Clock::now();
        std::memset(s.pixels, 0, bytes);
        // Rendering stays between the clear and the conversion, all three inside t0 to t1. The
        // scene doesn't change between repetitions, so the last count kept stands for the row.
        polygons = KvRenderScene(SceneSize - 1, Scene);
        plat::pictureRowsRgb(s.bitmap, s.palette, rgb.data(), s.width * 4);
        auto t1 = Clock::now();
        // The floor: clear the surface, read it back and write 4 bytes a pixel.
        std::memset(s.pixels, 0, bytes);
        // The surface's bytes fit because rgb has four bytes for each pixel and the palette
        // surface about one.
        std::memcpy(rgb.data(), s.pixels, bytes);
        std::memset(rgb.data(), 1, rgb.size() * 4);
        auto t2 = Clock::now();
        sink = sink + rgb[size_t(rep) % rgb.size()];
        frame.push_back(seconds(t0, t1));
        floorTime.push_back(seconds(t1, t2) / seconds(t0, t1));
    }
    double t = median(frame);
    // The floor in milliseconds is derived, not a median of its own: a median ratio of 0.25 on an
    // 8 ms frame prints as 2 ms. That keeps the row's three figures consistent.
    return {resolution, polygons, t * 1e3, median(floorTime) * t * 1e3, median(floorTime)};
}

// The picture's way to the screen as the desktop takes it: the paint's copy
// of the surface to the window's picture, then the picture converted
// through the palette into a texture's rows (here plain memory with the
// texture's pitch; the upload and scaling are the GPU's). Against the way
// it went before: the same copy, the read-back into a buffer of its own,
// and that buffer copied into the texture.
struct PresentRow {
    std::string resolution;
    double copyMs, presentMs, beforeMs;
};

PresentRow measurePresent(const Surface& s, const char* resolution) {
    plat::Bitmap* picture = plat::createWindowPicture(s.width, s.height);
    plat::Dc* windowDc = plat::createWindowDc(picture);
    int pitch = s.width * 4;
    std::vector<uint8_t> texture(size_t(pitch) * s.height);
    std::vector<uint32_t> rgb(size_t(s.width) * s.height);
    // Fills the surface with scattered palette indices instead of one flat colour, so the
    // conversions look up many entries: byte 1 becomes 158 and byte 2 becomes 60.
    for (size_t i = 0; i < size_t(s.stride) * s.height; i++) s.pixels[i] = uint8_t(i * 2654435761u >> 24);
    std::vector<double> copy, present, before;
    // Each way in a loop of its own, so that neither finds the caches as
    // the other left them.
    Clock::time_point start = Clock::now();
    // At least 5 and at most 200 repetitions within about a second; a present is short, so more of
    // them fit than in the fill loops.
    for (int rep = 0; rep < 200 && (rep < 5 || seconds(start, Clock::now()) < 1.0); rep++) {
        auto t0 = Clock::now();
        plat::bitBlt(windowDc, 0, 0, s.width, s.height, s.dc, 0, 0, plat::RopSrcCopy);
        auto t1 = Clock::now();
        plat::pictureRowsRgb(picture, nullptr, texture.data(), pitch, plat::RowsBgr);
        auto t2 = Clock::now();
        sink = sink + texture[size_t(rep) % texture.size()];
        copy.push_back(seconds(t0, t1));
        present.push_back(seconds(t0, t2));
    }
    start = Clock::now();
    for (int rep = 0; rep < 200 && (rep < 5 || seconds(start, Clock::now()) < 1.0); rep++) {
        auto t0 = Clock::now();
        plat::bitBlt(windowDc, 0, 0, s.width, s.height, s.dc, 0, 0, plat::RopSrcCopy);
        plat::readPixelsRgb(picture, nullptr, rgb.data());
        // Row by row, since a texture's pitch may be wider than its pixels, though here the two
        // are equal.
        for (int y = 0; y < s.height; y++)
            std::memcpy(texture.data() + size_t(y) * pitch, rgb.data() + size_t(y) * s.width, size_t(s.width) * 4);
        auto t1 = Clock::now();
        sink = sink + texture[size_t(rep) % texture.size()];
        before.push_back(seconds(t0, t1));
    }
    // The device context draws into the picture, so it goes first.
    plat::deleteDc(windowDc);
    plat::deleteBitmap(picture);
    return {resolution, median(copy) * 1e3, median(present) * 1e3, median(before) * 1e3};
}

}  // namespace

int main(int argc, char** argv) {
    // --frames: the whole-frame rows alone; --only TEXT: the scenes and
    // resolutions whose names contain TEXT.
    bool framesOnly = false;
    // The empty default matches everything, because find of an empty string succeeds at position
    // 0.
    const char* only = "";
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--frames") == 0) framesOnly = true;
        // Takes the next argument as its text and steps over it. Without one, --only is ignored,
        // as is any argument not known here.
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    }
    // The text is sought in the joined name, so it may span both parts: "1920x1271 2000 thin"
    // picks a single row.
    auto wanted = [only](const std::string& resolution, const std::string& scene) {
        return (resolution + " " + scene).find(only) != std::string::npos;
    };
    // The order matters: the headless host is configured before any window exists, and the window
    // and KvInit come before the first surface.
    plat::headless::configure({});
    plat::registerClass({"Bench", plat::defWindowProc, nullptr});
    window = plat::createWindow("Bench", "pelikor-bench", 0, 0, 320, 240);
    KvInit(0);
    struct Res {
        int w, h;
        const char* name;
    } resolutions[] = {{640, 423, "640x423"}, {1920, 1271, "1920x1271"}, {3840, 2543, "3840x2543"}};
    std::vector<Row> rows;
    std::vector<FrameRow> frames;
    std::vector<PresentRow> presents;
    for (const Res& r : resolutions) {
        Surface s = makeSurface(r.w, r.h);
        PixmanTarget px = makePixman(r.w, r.h);
        // The scenes are built in full and filtered afterwards, so --only doesn't shift the random
        // sequence and a scene picked alone is the same as in a full run. With --frames none are
        // built.
        for (const Scene2d& scene : framesOnly ? std::vector<Scene2d>() : makeScenes(s, 1995)) {
            if (!wanted(r.name, scene.name)) continue;
            rows.push_back(measure(s, px, scene, r.name));
            const Row& row = rows.back();
            // Progress goes to stderr as it comes; the tables go to stdout at the end, so they can
            // be redirected on their own.
            std::fprintf(stderr, "%-10s %-16s %8.3f ms\n", row.resolution.c_str(), row.scene.c_str(), row.frameMs);
        }
        if (!framesOnly && wanted(r.name, "present")) {
            presents.push_back(measurePresent(s, r.name));
            std::fprintf(stderr, "%-10s present          %8.3f ms\n", r.name, presents.back().presentMs);
        }
        // Runs with --frames as well as without. It may follow the present measurement, which
        // leaves a pattern on the surface, because each frame begins by clearing it.
        if (!wanted(r.name, "whole frame")) continue;
        frames.push_back(measureFrame(s, r.name, 7));
        std::fprintf(stderr, "%-10s whole frame      %8.3f ms\n", r.name, frames.back().frameMs);
        pixman_image_unref(px.image);
    }
    // A table whose rows were all filtered out is left out, heading included.
    if (!rows.empty()) {
        std::printf("Fill (halftone, palette display), medians; ratios are medians of per-repetition ratios\n\n");
        std::printf(
            "| resolution | scene | polygons | overdraw | ms/frame | Mpx/s | ns/polygon | of memset | x pixman |\n");
        std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const Row& r : rows)
            std::printf("| %s | %s | %zu | %.2f | %.3f | %.0f | %.0f | %.0f%% | %.1f |\n", r.resolution.c_str(),
                        r.scene.c_str(), r.polygons, r.overdraw, r.frameMs, r.megapixelsPerSecond, r.nsPerPolygon,
                        r.ofMemset * 100, r.timesPixman);
    }
    if (!frames.empty()) {
        std::printf(
            "\nWhole frame (clear, KvRenderScene of 99 models in halftone, conversion through the palette)\n\n");
        std::printf(
            "| resolution | polygons | ms/frame | memory floor ms | floor / frame |\n|---|---:|---:|---:|---:|\n");
        for (const FrameRow& f : frames)
            std::printf("| %s | %d | %.3f | %.3f | %.0f%% |\n", f.resolution.c_str(), f.polygons, f.frameMs, f.floorMs,
                        f.ofFloor * 100);
    }
    if (!presents.empty()) {
        std::printf(
            "\nPresent (the paint's copy to the window's picture, conversion into the texture's rows), medians\n\n");
        std::printf(
            "| resolution | copy ms | present ms | before: copy, read-back, texture copy ms |\n|---|---:|---:|---:|\n");
        for (const PresentRow& p : presents)
            std::printf("| %s | %.3f | %.3f | %.3f |\n", p.resolution.c_str(), p.copyMs, p.presentMs, p.beforeMs);
    }
    KvTerm();
    return 0;
}
