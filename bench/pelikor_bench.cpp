// pelikor-bench: fill and frame throughput of the engine's rasterizer on the
// palette display, with ratios measured in the same run, repetition by
// repetition, the order of the methods alternating so none always finds the
// caches as another left them. The fill's references: cairo's A8 surface
// without antialiasing (one byte a pixel, as ours) and pixman into a
// 32-bit image; memset of the bytes ours wrote. Then frames from real play,
// a frame of 99 random models, the present path and the title screen,
// against a floor of the memory traffic every frame has.
#include <cairo.h>
#include <immintrin.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/models.h"
#include "engine/parameters.h"
#include "engine/rasterizer.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "platform/draw/display.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/title_logo.h"
#include "shared/screen_mode.h"
#include "shared/view.h"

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

// Repetitions until both counts are met: at least `least`, and more while
// under `budget` seconds, at most `most`.
template <typename F>
void repeat(int least, int most, double budget, F body) {
    Clock::time_point start = Clock::now();
    for (int rep = 0; rep < most && (rep < least || seconds(start, Clock::now()) < budget); rep++) body(rep);
}

// One timed step of a repetition; the steps run in turn, in an order that
// rotates from one repetition to the next.
double timeStep(const std::function<void()>& step) {
    auto t0 = Clock::now();
    step();
    return seconds(t0, Clock::now());
}

std::vector<double> timeInTurn(int rep, const std::vector<std::function<void()>>& steps) {
    std::vector<double> t(steps.size());
    for (size_t k = 0; k < steps.size(); k++) {
        size_t i = (k + size_t(rep)) % steps.size();
        t[i] = timeStep(steps[i]);
    }
    return t;
}

// A result: its row kind and scene, the surface, the median time, and the
// figures and ratios by the names the JSON gives them.
struct Figure {
    std::string name;
    double value;
};
struct Result {
    std::string row, scene;
    int width, height;
    double msMedian;
    std::vector<Figure> figures;
    double figure(const std::string& name) const {
        for (const Figure& f : figures)
            if (f.name == name) return f.value;
        return NAN;
    }
};

std::string jsonLine(const Result& r) {
    std::ostringstream out;
    out << "{\"row\":\"" << r.row << "\",\"scene\":\"" << r.scene << "\",\"width\":" << r.width
        << ",\"height\":" << r.height << ",\"ms_median\":" << r.msMedian;
    for (const Figure& f : r.figures) out << ",\"" << f.name << "\":" << (std::isfinite(f.value) ? f.value : 0);
    out << "}";
    return out.str();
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

// Shoelace area of the clipped outlines: what the scenes are scaled by.
double outlineArea(const std::vector<Polygon>& list, const Surface& s) {
    double total = 0;
    Point out[4 * MaxFillPoints];
    for (const Polygon& p : list) {
        int n = clipPolygonToSurface(p.points, p.count, s.width, s.height, out);
        double a = 0;
        for (int i = 0; i < n; i++) a += double(out[i].x) * out[(i + 1) % n].y - double(out[(i + 1) % n].x) * out[i].y;
        total += std::fabs(a) / 2;
    }
    return total;
}

struct Scene2d {
    std::string name;
    std::vector<Polygon> polygons;
};

std::vector<Scene2d> makeScenes(const Surface& s, uint32_t seed) {
    std::vector<Scene2d> scenes;
    std::mt19937 random(seed);
    double scale = s.width / 640.0;
    {
        // Game-like: about 100 objects of clustered faces, sizes spread
        // log-normally, scaled for an overdraw of about 2.
        Scene2d g{"game-like mix", {}};
        std::lognormal_distribution<double> size(std::log(7.0), 0.9);
        for (int object = 0; object < 100; object++) {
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
        double target = 2.0 * s.width * s.height, have = outlineArea(g.polygons, s);
        double k = std::sqrt(target / have);
        for (int pass = 0; pass < 3; pass++) {
            for (Polygon& p : g.polygons) {
                double cx = 0, cy = 0;
                for (int i = 0; i < p.count; i++) cx += p.points[i].x, cy += p.points[i].y;
                cx /= p.count, cy /= p.count;
                for (int i = 0; i < p.count; i++)
                    p.points[i] = {int(cx + (p.points[i].x - cx) * k), int(cy + (p.points[i].y - cy) * k)};
            }
            have = outlineArea(g.polygons, s);
            k = std::sqrt(target / have);
        }
        scenes.push_back(std::move(g));
    }
    {
        // Large triangles, corners anywhere on the surface.
        Scene2d large{"64 triangles", {}};
        for (int i = 0; i < 64; i++) {
            Polygon p{};
            p.count = 3;
            for (int c = 0; c < 3; c++)
                p.points[c] = {int(random() % uint32_t(s.width)), int(random() % uint32_t(s.height))};
            p.colour = plat::rgb(int(random() % 256), int(random() % 256), int(random() % 256));
            large.polygons.push_back(p);
        }
        scenes.push_back(std::move(large));
        // The same reaching past every edge: corners over twice the surface,
        // from a generator of their own (the scenes after keep theirs).
        std::mt19937 wide(seed + 1);
        Scene2d beyond{"64 triangles beyond", {}};
        for (int i = 0; i < 64; i++) {
            Polygon p{};
            p.count = 3;
            for (int c = 0; c < 3; c++)
                p.points[c] = {int(std::uniform_real_distribution<double>(-0.5, 1.5)(wide) * s.width),
                               int(std::uniform_real_distribution<double>(-0.5, 1.5)(wide) * s.height)};
            p.colour = plat::rgb(int(wide() % 256), int(wide() % 256), int(wide() % 256));
            beyond.polygons.push_back(p);
        }
        scenes.push_back(std::move(beyond));
    }
    for (int count : {500, 2000, 5000})
        for (int radius : {4, 8, 24, 60, 200}) {
            Scene2d sweep{std::to_string(count) + " x r" + std::to_string(radius), {}};
            for (int i = 0; i < count; i++)
                sweep.polygons.push_back(randomPolygon(random,
                                                       std::uniform_real_distribution<double>(0, s.width)(random),
                                                       std::uniform_real_distribution<double>(0, s.height)(random),
                                                       radius, std::uniform_real_distribution<double>(0.5, 1)(random)));
            scenes.push_back(std::move(sweep));
        }
    {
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

// Our corner (x, y) is the centre of its pixel: (x + 0.5, y + 0.5) for the
// libraries.
double centre(int v) { return v + 0.5; }

// cairo: an A8 surface, each polygon a path filled without antialiasing,
// SOURCE so each writes its own value as ours writes its colour's indices.
struct CairoTarget {
    cairo_surface_t* surface;
    cairo_t* cr;
};

CairoTarget makeCairo(int width, int height) {
    CairoTarget t;
    t.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    t.cr = cairo_create(t.surface);
    cairo_set_antialias(t.cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(t.cr, CAIRO_OPERATOR_SOURCE);
    return t;
}

void freeCairo(CairoTarget& t) {
    cairo_destroy(t.cr);
    cairo_surface_destroy(t.surface);
}

void fillCairoOne(CairoTarget& t, const Polygon& p, double alpha) {
    cairo_set_source_rgba(t.cr, 0, 0, 0, alpha);
    cairo_move_to(t.cr, centre(p.points[0].x), centre(p.points[0].y));
    for (int i = 1; i < p.count; i++) cairo_line_to(t.cr, centre(p.points[i].x), centre(p.points[i].y));
    cairo_close_path(t.cr);
    cairo_fill(t.cr);
}

void fillCairo(CairoTarget& t, const std::vector<Polygon>& list) {
    for (const Polygon& p : list) fillCairoOne(t, p, (1 + (p.colour & 0xFE)) / 255.0);
    cairo_surface_flush(t.surface);
}

// pixman: the same polygons as triangle fans, each in its own colour, into
// x8r8g8b8 (4 bytes a pixel), through a solid image and an a1 mask.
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

void fillPixmanOne(PixmanTarget& t, const Polygon& p, plat::ColorRef colour) {
    pixman_color_t c = {uint16_t(plat::redOf(colour) * 257), uint16_t(plat::greenOf(colour) * 257),
                        uint16_t(plat::blueOf(colour) * 257), 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&c);
    t.fan.clear();
    auto fixed = [](int v) { return pixman_double_to_fixed(centre(v)); };
    for (int i = 1; i + 1 < p.count; i++)
        t.fan.push_back({{fixed(p.points[0].x), fixed(p.points[0].y)},
                         {fixed(p.points[i].x), fixed(p.points[i].y)},
                         {fixed(p.points[i + 1].x), fixed(p.points[i + 1].y)}});
    // OVER with an opaque source paints what SRC would, but only inside the
    // polygon's box (SRC is unbounded: it rewrites the whole image).
    pixman_composite_triangles(PIXMAN_OP_OVER, solid, t.image, PIXMAN_a1, 0, 0, 0, 0, int(t.fan.size()), t.fan.data());
    pixman_image_unref(solid);
}

void fillPixman(PixmanTarget& t, const std::vector<Polygon>& list) {
    for (const Polygon& p : list) fillPixmanOne(t, p, p.colour);
}

// No surface is passed: the polygons go to the engine's own surface, the one makeSurface set up.
void fillOurs(const std::vector<Polygon>& list) {
    for (const Polygon& p : list) KvDrawPolygonHalftone(p.points, p.count, p.colour);
}

// The pixels each method writes, polygon by polygon: each drawn alone on a
// cleared target, its box counted and cleared again. Ours fill spans
// inclusive of both ends, which the outline's area leaves out.
struct Written {
    double ours, a8, pixman;
};

struct Box {
    int left, top, right, bottom;  // inclusive, on the surface
};

Box boxOf(const Polygon& p, int width, int height) {
    Box b{width, height, -1, -1};
    for (int i = 0; i < p.count; i++) {
        b.left = std::min(b.left, p.points[i].x - 1);
        b.right = std::max(b.right, p.points[i].x + 1);
        b.top = std::min(b.top, p.points[i].y - 1);
        b.bottom = std::max(b.bottom, p.points[i].y + 1);
    }
    b.left = std::max(b.left, 0);
    b.top = std::max(b.top, 0);
    b.right = std::min(b.right, width - 1);
    b.bottom = std::min(b.bottom, height - 1);
    return b;
}

template <typename T>
size_t countAndClear(T* pixels, size_t stride, const Box& b) {
    size_t n = 0;
    for (int y = b.top; y <= b.bottom; y++) {
        T* row = reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(pixels) + size_t(y) * stride);
        for (int x = b.left; x <= b.right; x++) n += row[x] != 0;
        std::memset(row + b.left, 0, size_t(b.right - b.left + 1) * sizeof(T));
    }
    return n;
}

Written countWritten(const Surface& s, CairoTarget& cairo, PixmanTarget& px, const std::vector<Polygon>& list) {
    Written w{};
    std::vector<uint8_t> ours(size_t(s.stride) * s.height, 0);
    Point clipped[4 * MaxFillPoints];
    uint8_t* a8 = cairo_image_surface_get_data(cairo.surface);
    size_t a8Stride = size_t(cairo_image_surface_get_stride(cairo.surface));
    cairo_surface_flush(cairo.surface);
    std::memset(a8, 0, a8Stride * size_t(s.height));
    cairo_surface_mark_dirty(cairo.surface);
    std::fill(px.bits.begin(), px.bits.end(), 0);
    for (const Polygon& p : list) {
        Box b = boxOf(p, s.width, s.height);
        if (b.left > b.right || b.top > b.bottom) continue;
        if (int n = clipPolygonToSurface(p.points, p.count, s.width, s.height, clipped))
            FillPolygonSolid(ours.data(), s.stride, clipped, n, 1);
        w.ours += double(countAndClear(ours.data(), size_t(s.stride), b));
        fillCairoOne(cairo, p, 1.0);
        cairo_surface_flush(cairo.surface);
        w.a8 += double(countAndClear(a8, a8Stride, b));
        cairo_surface_mark_dirty(cairo.surface);
        fillPixmanOne(px, p, 0xFFFFFF);
        w.pixman += double(countAndClear(px.bits.data(), size_t(s.width) * 4, b));
    }
    return w;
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

// Below this many written pixels a polygon, the fill's cost is the
// polygon's own, not its pixels': those rows give ns a polygon in place of
// the share of memset's speed.
constexpr double SmallPolygonPixels = 200;

Result measureFill(const Surface& s, CairoTarget& cairo, PixmanTarget& px, const Scene2d& scene) {
    Written written = countWritten(s, cairo, px, scene.polygons);
    std::vector<double> ours, memsetRatio, a8Ratio, pixmanRatio;
    fillOurs(scene.polygons);  // warm
    repeat(4, 25, 1.5, [&](int rep) {
        std::vector<double> t =
            timeInTurn(rep, {[&] { fillOurs(scene.polygons); }, [&] { memsetBytes(s, written.ours, rep & 255); },
                             [&] { fillCairo(cairo, scene.polygons); }, [&] { fillPixman(px, scene.polygons); }});
        sink = sink + s.pixels[size_t(rep) % size_t(s.stride * s.height)] + px.bits[size_t(rep) % px.bits.size()] +
               cairo_image_surface_get_data(cairo.surface)[rep];
        ours.push_back(t[0]);
        memsetRatio.push_back(t[1] / t[0]);
        a8Ratio.push_back(t[2] / t[0]);
        pixmanRatio.push_back(t[3] / t[0]);
    });
    double t = median(ours);
    double polygons = double(scene.polygons.size());
    return {"fill",
            scene.name,
            s.width,
            s.height,
            t * 1e3,
            {{"polygons", polygons},
             {"pixels_written", written.ours},
             {"pixels_written_a8", written.a8},
             {"pixels_written_pixman32", written.pixman},
             {"overdraw", written.ours / (double(s.width) * s.height)},
             {"mpx_per_s", written.ours / t / 1e6},
             {"ns_per_polygon", t / polygons * 1e9},
             {"of_memset", median(memsetRatio)},
             {"x_a8", median(a8Ratio)},
             {"x_pixman32", median(pixmanRatio)}}};
}

// Lines of sixteen values widened and written past the cache: each in one
// 64-byte store where the processor has AVX-512 (as the present writes its
// lines), else in four of 16 bytes.
__attribute__((target("avx512f"))) void streamLinesWide(const uint8_t* in, uint32_t* out, size_t lines) {
    for (size_t k = 0; k < lines; k++, in += 16, out += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm512_stream_si512(reinterpret_cast<__m512i*>(out), _mm512_maskz_cvtepu8_epi32(0xFFFF, v));
    }
}

void streamLinesNarrow(const uint8_t* in, uint32_t* out, size_t lines) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t k = 0; k < lines; k++, in += 16, out += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        __m128i* o = reinterpret_cast<__m128i*>(out);
        _mm_stream_si128(o, _mm_unpacklo_epi16(lo, zero));
        _mm_stream_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
        _mm_stream_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
        _mm_stream_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
    }
}

const auto streamLines = __builtin_cpu_supports("avx512f") ? streamLinesWide : streamLinesNarrow;

// The floor of a frame's memory traffic: the 8-bit surface cleared, read
// once, and written once as 4 bytes a pixel past the cache, as the present
// writes large pictures. No palette lookup: the index is widened. The
// 32-bit rows, one after the other as in the texture, are written as one
// run of whole lines, those shared by two rows too, so that every store
// but the run's first and last few streams, as the present writes them.
void floorPass(const Surface& s, uint32_t* rgb) {
    std::memset(s.pixels, 0, size_t(s.stride) * s.height);
    const size_t n = size_t(s.width) * size_t(s.height);
    size_t i = 0;
    int x = 0, y = 0;
    auto next = [&] {
        if (++x == s.width) x = 0, y++;
    };
    auto value = [&] { return s.pixels[size_t(y) * s.stride + size_t(x)]; };
    for (; i < n && (reinterpret_cast<uintptr_t>(rgb + i) & 63) != 0; i++, next()) rgb[i] = value();
    while (i + 16 <= n) {
        if (x + 16 <= s.width) {
            // The row's whole lines.
            int lines = (s.width - x) / 16;
            streamLines(s.pixels + size_t(y) * s.stride + size_t(x), rgb + i, size_t(lines));
            i += size_t(lines) * 16;
            x += lines * 16;
            if (x == s.width) x = 0, y++;
            continue;
        }
        // The end of one row and the start of the next.
        uint8_t across[16];
        for (int k = 0; k < 16; k++, next()) across[k] = value();
        streamLines(across, rgb + i, 1);
        i += 16;
    }
    for (; i < n; i++, next()) rgb[i] = value();
    _mm_sfence();
}

// A frame's polygons, sorted far to near as the renderer draws them.
struct PlayFrame {
    std::string name;
    int width = 0, height = 0;
    std::vector<Polygon> polygons;
};

bool readPlayFrame(const std::string& path, const std::string& name, PlayFrame& frame) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || !std::getline(in, line)) return false;
    frame.name = name;
    if (std::sscanf(line.c_str(), "view %d %d", &frame.width, &frame.height) != 2) return false;
    std::vector<std::pair<double, Polygon>> listed;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double depth;
        std::string colour;
        Polygon p{};
        words >> depth >> colour >> p.count;
        if (!words || p.count < 3 || p.count > 8) return false;
        for (int i = 0; i < p.count; i++) words >> p.points[i].x >> p.points[i].y;
        if (!words) return false;
        p.colour = plat::ColorRef(std::stoul(colour, nullptr, 16));
        listed.push_back({depth, p});
    }
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& l : listed) frame.polygons.push_back(l.second);
    return !frame.polygons.empty();
}

// The frame at another size: corners scaled about the view's origin, as
// the focal length follows the width.
std::vector<Polygon> scaledTo(const PlayFrame& frame, const Surface& s) {
    double k = double(s.width) / frame.width;
    std::vector<Polygon> out = frame.polygons;
    for (Polygon& p : out)
        for (int i = 0; i < p.count; i++)
            p.points[i] = {int(std::lround(p.points[i].x * k)), int(std::lround(p.points[i].y * k))};
    return out;
}

// A whole frame from its polygons: clear, fill, conversion through the
// palette into 32-bit rows; against the floor.
Result measurePlay(const Surface& s, const PlayFrame& frame) {
    std::vector<Polygon> polygons = scaledTo(frame, s);
    std::vector<uint32_t> rgb(size_t(s.width) * s.height);
    std::vector<double> time, floorRatio;
    repeat(5, 100, 1.0, [&](int rep) {
        std::vector<double> t = timeInTurn(rep, {[&] {
                                                     std::memset(s.pixels, 0, size_t(s.stride) * s.height);
                                                     fillOurs(polygons);
                                                     plat::pictureRowsRgb(s.bitmap, s.palette, rgb.data(), s.width * 4);
                                                 },
                                                 [&] { floorPass(s, rgb.data()); }});
        sink = sink + rgb[size_t(rep) % rgb.size()];
        time.push_back(t[0]);
        floorRatio.push_back(t[0] / t[1]);
    });
    double t = median(time);
    return {"play",
            frame.name,
            s.width,
            s.height,
            t * 1e3,
            {{"polygons", double(polygons.size())},
             {"floor_ms", t / median(floorRatio) * 1e3},
             {"x_floor", median(floorRatio)}}};
}

// The whole frame of a random scene: clear, KvRenderScene of 99 models,
// conversion through the palette; against the floor.
Result measureModels(const Surface& s, uint32_t seed) {
    std::mt19937 random(seed);
    std::memset(Scene, 0, sizeof Scene);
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
    KvSetRenderStyle(3);
    std::vector<uint32_t> rgb(size_t(s.width) * s.height);
    std::vector<double> time, floorRatio;
    int polygons = 0;
    repeat(3, 25, 1.5, [&](int rep) {
        std::vector<double> t = timeInTurn(rep, {[&] {
                                                     std::memset(s.pixels, 0, size_t(s.stride) * s.height);
                                                     polygons = KvRenderScene(SceneSize - 1, Scene);
                                                     plat::pictureRowsRgb(s.bitmap, s.palette, rgb.data(), s.width * 4);
                                                 },
                                                 [&] { floorPass(s, rgb.data()); }});
        sink = sink + rgb[size_t(rep) % rgb.size()];
        time.push_back(t[0]);
        floorRatio.push_back(t[0] / t[1]);
    });
    double t = median(time);
    return {
        "models",
        "99 random models",
        s.width,
        s.height,
        t * 1e3,
        {{"polygons", double(polygons)}, {"floor_ms", t / median(floorRatio) * 1e3}, {"x_floor", median(floorRatio)}}};
}

// A streaming texture's memory as the desktop's renderer gives it: rows of
// 4 bytes a pixel, one after the other.
constexpr const char* WholeCopy = "whole copy";

struct MemoryRows final : plat::PictureRows {
    std::vector<uint8_t> memory;
    void* lockRows(int width, int height, int& pitch) override {
        pitch = width * 4;
        memory.resize(size_t(pitch) * size_t(height));
        return memory.data();
    }
    void unlockRows() override {}
};

// The window's picture at the surface's size, shown from such rows.
struct Picture {
    plat::Bitmap* bitmap;
    plat::Dc* dc;
    MemoryRows rows;
};

void makePicture(Picture& p, const Surface& s) {
    p.bitmap = plat::createWindowPicture(s.width, s.height);
    p.dc = plat::createWindowDc(p.bitmap);
    p.rows.order = plat::RowsBgr;
    p.rows.memory.assign(size_t(s.width) * 4 * size_t(s.height), 0);
}

void freePicture(Picture& p) {
    plat::showWindowPictureIn(nullptr);
    plat::deleteDc(p.dc);
    plat::deleteBitmap(p.bitmap);
}

// The picture's way to the screen as the desktop takes it: the paint's
// copy of the whole surface to the window, converted through the palette
// into the texture's rows as it copies, and the present's look at whether
// anything is left to convert (the upload and scaling are the GPU's);
// against the floor, and against the way before (the copy, then the
// picture converted).
Result measurePresent(const Surface& s, const char* scene) {
    Picture picture;
    makePicture(picture, s);
    // The floor writes the very rows the present writes where the present
    // writes them past the cache too (pictures of more than 2 MB of rows),
    // and rows of its own where the present keeps its rows in the cache
    // for the upload, which the floor's streaming would take out of it.
    std::vector<uint32_t> ownRows;
    uint32_t* floorRows = reinterpret_cast<uint32_t*>(picture.rows.memory.data());
    if (picture.rows.memory.size() <= size_t(2) << 20) {
        ownRows.resize(size_t(s.width) * s.height);
        floorRows = ownRows.data();
    }
    std::vector<double> present, separate, floorTime, floorRatio;
    repeat(5, 200, 1.0, [&](int rep) {
        // The floor clears the surface: the copy and the conversion cost the
        // same whatever the values.
        std::vector<double> t =
            timeInTurn(rep, {[&] {
                                 plat::showWindowPictureIn(&picture.rows);
                                 plat::bitBlt(picture.dc, 0, 0, s.width, s.height, s.dc, 0, 0, plat::RopSrcCopy);
                                 plat::updatePictureRows(picture.bitmap, picture.rows);
                             },
                             [&] {
                                 plat::showWindowPictureIn(nullptr);
                                 plat::bitBlt(picture.dc, 0, 0, s.width, s.height, s.dc, 0, 0, plat::RopSrcCopy);
                                 int pitch = 0;
                                 void* rows = picture.rows.lockRows(s.width, s.height, pitch);
                                 plat::pictureRowsRgb(picture.bitmap, nullptr, rows, pitch, plat::RowsBgr);
                             },
                             [&] { floorPass(s, floorRows); }});
        sink = sink + picture.rows.memory[size_t(rep) % picture.rows.memory.size()];
        present.push_back(t[0]);
        separate.push_back(t[1]);
        floorTime.push_back(t[2]);
        floorRatio.push_back(t[0] / t[2]);
    });
    freePicture(picture);
    double t = median(present), f = median(floorTime);
    return {"present",
            scene,
            s.width,
            s.height,
            t * 1e3,
            {{"copy_then_convert_ms", median(separate) * 1e3}, {"floor_ms", f * 1e3}, {"x_floor", median(floorRatio)}}};
}

// The title screen's whole frame, as the game draws it 1.5 seconds in
// (every text in place, the prompt shown), then presented; against the
// present alone.
Result measureTitle(const Surface& s, double presentMs) {
    Picture picture;
    makePicture(picture, s);
    plat::showWindowPictureIn(&picture.rows);
    view.backBufferDC = s.dc;
    view.viewWidth = s.width;
    view.viewHeight = s.height;
    plat::setStretchBltMode(view.backBufferDC, plat::StretchWhiteOnBlack);
    screen.screenMode = ModeTitle;
    screen.modeEntered = 1;
    screen.modeStartTick = plat::getTickCount() - 1500;
    std::vector<double> time, presentRatio;
    repeat(5, 200, 1.0, [&](int rep) {
        std::vector<double> t =
            timeInTurn(rep, {[&] {
                                 runTitleFrame(picture.dc);
                                 plat::updatePictureRows(picture.bitmap, picture.rows);
                             },
                             [&] {
                                 plat::bitBlt(picture.dc, 0, 0, s.width, s.height, s.dc, 0, 0, plat::RopSrcCopy);
                                 plat::updatePictureRows(picture.bitmap, picture.rows);
                             }});
        sink = sink + picture.rows.memory[size_t(rep) % picture.rows.memory.size()];
        time.push_back(t[0]);
        presentRatio.push_back(t[0] / t[1]);
    });
    releaseTitleLogoCopy();
    view.backBufferDC = nullptr;
    freePicture(picture);
    double t = median(time);
    return {"title", "title screen, presented",
            s.width, s.height,
            t * 1e3, {{"x_present", median(presentRatio)}, {"x_present_row", t * 1e3 / presentMs}}};
}

void printTables(const std::vector<Result>& results) {
    auto any = [&](const char* row) {
        return std::any_of(results.begin(), results.end(), [&](const Result& r) { return r.row == row; });
    };
    auto size = [](const Result& r) { return std::to_string(r.width) + "x" + std::to_string(r.height); };
    if (any("fill")) {
        std::printf(
            "Fill (halftone, palette display), medians; ratios are medians of per-repetition ratios, the methods "
            "in turns that rotate\n\n");
        std::printf(
            "| resolution | scene | polygons | pixels written | overdraw | ms | Mpx/s | ns/polygon | of memset | "
            "x cairo A8 | x pixman 32-bit |\n");
        std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const Result& r : results) {
            if (r.row != "fill") continue;
            char share[32];
            double perPolygon = r.figure("pixels_written") / r.figure("polygons");
            if (perPolygon < SmallPolygonPixels)
                std::snprintf(share, sizeof share, "%.0f ns/polygon", r.figure("ns_per_polygon"));
            else
                std::snprintf(share, sizeof share, "%.0f%%", r.figure("of_memset") * 100);
            std::printf("| %s | %s | %.0f | %.0f | %.2f | %.3f | %.0f | %.0f | %s | %.2f | %.1f |\n", size(r).c_str(),
                        r.scene.c_str(), r.figure("polygons"), r.figure("pixels_written"), r.figure("overdraw"),
                        r.msMedian, r.figure("mpx_per_s"), r.figure("ns_per_polygon"), share, r.figure("x_a8"),
                        r.figure("x_pixman32"));
        }
    }
    if (any("play") || any("models")) {
        std::printf(
            "\nWhole frames (clear, fill, conversion through the palette into 32-bit rows) against the floor "
            "(the surface cleared, read once and written as 4 bytes a pixel with streaming stores)\n\n");
        std::printf("| resolution | frame | polygons | ms | floor ms | x floor |\n|---|---|---:|---:|---:|---:|\n");
        for (const Result& r : results)
            if (r.row == "play" || r.row == "models")
                std::printf("| %s | %s | %.0f | %.3f | %.3f | %.2f |\n", size(r).c_str(), r.scene.c_str(),
                            r.figure("polygons"), r.msMedian, r.figure("floor_ms"), r.figure("x_floor"));
    }
    if (any("present") || any("title")) {
        std::printf(
            "\nPresent (the paint's copy to the window's picture, converted into the texture's rows as it copies) "
            "and the title screen's whole frame presented, medians\n\n");
        std::printf("| resolution | row | scene | ms | copy, then conversion ms | floor ms | x floor | x present |\n");
        std::printf("|---|---|---|---:|---:|---:|---:|---:|\n");
        for (const Result& r : results) {
            if (r.row != "present" && r.row != "title") continue;
            auto cell = [&](const char* name, const char* format) {
                static char text[4][32];
                static int next;
                char* out = text[next++ % 4];
                double v = r.figure(name);
                if (std::isnan(v))
                    std::snprintf(out, 32, " ");
                else
                    std::snprintf(out, 32, format, v);
                return out;
            };
            std::printf("| %s | %s | %s | %.3f | %s | %s | %s | %s |\n", size(r).c_str(), r.row.c_str(),
                        r.scene.c_str(), r.msMedian, cell("copy_then_convert_ms", "%.3f"), cell("floor_ms", "%.3f"),
                        cell("x_floor", "%.2f"), cell("x_present", "%.2f"));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // --json: every row as one JSON object a line; --only TEXT: the rows
    // whose "resolution row scene" contains TEXT; --frames: the whole-frame
    // rows alone; --play-frames DIR: where the frames of real play are (the
    // source tree's bench/frames).
    bool json = false, framesOnly = false;
    const char* only = "";
    std::string framesDir = PELIKOR_BENCH_FRAMES;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--json") == 0) json = true;
        if (std::strcmp(argv[i], "--frames") == 0) framesOnly = true;
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
        if (std::strcmp(argv[i], "--play-frames") == 0 && i + 1 < argc) framesDir = argv[++i];
    }
    auto wanted = [only, framesOnly](const std::string& resolution, const std::string& row, const std::string& scene) {
        if (framesOnly && row != "play" && row != "models") return false;
        return (resolution + " " + row + " " + scene).find(only) != std::string::npos;
    };
    std::vector<PlayFrame> playFrames;
    for (const char* name : {"complete-game", "last-boss"}) {
        PlayFrame f;
        if (readPlayFrame(framesDir + "/" + name + ".txt", name, f))
            playFrames.push_back(std::move(f));
        else
            std::fprintf(stderr, "pelikor-bench: no frame %s/%s.txt\n", framesDir.c_str(), name);
    }
    plat::headless::configure({});
    plat::registerClass({"Bench", plat::defWindowProc, nullptr});
    window = plat::createWindow("Bench", "pelikor-bench", 0, 0, 320, 240);
    view.mainWindow = window;
    KvInit(0);
    titleLogo.titleLogoDC = plat::createCompatibleDc(plat::getDc(window));
    titleLogo.titleLogoBitmap = plat::loadBitmap("TITLE");
    if (titleLogo.titleLogoDC && titleLogo.titleLogoBitmap)
        titleLogo.titleLogoPreviousBitmap = plat::selectBitmap(titleLogo.titleLogoDC, titleLogo.titleLogoBitmap);
    struct Res {
        int w, h;
    } resolutions[] = {{640, 423}, {1920, 1271}, {3840, 2543}};
    std::vector<Result> results;
    auto done = [&](Result r) {
        std::fprintf(stderr, "%dx%d %-8s %-24s %9.3f ms\n", r.width, r.height, r.row.c_str(), r.scene.c_str(),
                     r.msMedian);
        if (json) std::printf("%s\n", jsonLine(r).c_str());
        std::fflush(stdout);
        results.push_back(std::move(r));
    };
    for (const Res& r : resolutions) {
        std::string name = std::to_string(r.w) + "x" + std::to_string(r.h);
        Surface s = makeSurface(r.w, r.h);
        CairoTarget cairo = makeCairo(r.w, r.h);
        PixmanTarget px = makePixman(r.w, r.h);
        for (const Scene2d& scene : framesOnly ? std::vector<Scene2d>() : makeScenes(s, 1995))
            if (wanted(name, "fill", scene.name)) done(measureFill(s, cairo, px, scene));
        for (const PlayFrame& f : playFrames)
            if (wanted(name, "play", f.name)) done(measurePlay(s, f));
        if (wanted(name, "models", "99 random models")) done(measureModels(s, 7));
        double presentMs = NAN;
        if (wanted(name, "present", WholeCopy) || wanted(name, "title", "title screen, presented")) {
            Result present = measurePresent(s, WholeCopy);
            presentMs = present.msMedian;
            if (wanted(name, "present", WholeCopy)) done(present);
        }
        if (wanted(name, "title", "title screen, presented")) done(measureTitle(s, presentMs));
        pixman_image_unref(px.image);
        freeCairo(cairo);
    }
    // Maximized or fullscreen on a 16:9 screen the picture is the largest of
    // its ratio that fits, black bars at its sides: rows of odd widths.
    struct Letterbox {
        Res picture;
        const char* scene;
    } letterboxes[] = {{{1630, 1080}, "letterboxed, 1920x1080 screen"},
                       {{3261, 2160}, "letterboxed, 3840x2160 screen"}};
    for (const Letterbox& l : letterboxes) {
        std::string name = std::to_string(l.picture.w) + "x" + std::to_string(l.picture.h);
        if (!wanted(name, "present", l.scene)) continue;
        Surface s = makeSurface(l.picture.w, l.picture.h);
        done(measurePresent(s, l.scene));
    }
    if (!json) printTables(results);
    if (titleLogo.titleLogoDC) {
        plat::selectBitmap(titleLogo.titleLogoDC, titleLogo.titleLogoPreviousBitmap);
        plat::deleteDc(titleLogo.titleLogoDC);
    }
    plat::deleteBitmap(titleLogo.titleLogoBitmap);
    KvTerm();
    return 0;
}
