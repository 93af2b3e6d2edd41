// make-title OUTDIR [PREVIEWDIR]: draws the title logo "PELIKOR" as
// OUTDIR/title.bmp (8 bits) and its mask OUTDIR/titlem.bmp (8 bits, white
// where the logo is black, black under the logo), both 472 x 106 with the
// halftone palette as their colour table, so that on a palette display
// they copy index for index. With PREVIEWDIR it also writes the logo, the
// mask and the logo laid over a coloured field through the mask as PNG.
//
// The letters are chamfered polygons, slanted, in polished chrome with a
// bevel, a thin dark line, a blue rim and a deep blue extrusion, sampled
// 4 x 4 per pixel. Colours are taken from the halftone palette: greys by
// the nearest of its many greys, other colours by ordered dither across
// its colour cube. The mask has no shades, so nothing is blended with the
// black around the logo: an edge pixel is the logo's colour or clear, and
// the glints over the surround are pure white, so the logo reads on a bright
// picture as on black.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace {

constexpr int Width = 472, Height = 106;
constexpr int Sub = 4;  // samples per pixel along each axis
constexpr int SW = Width * Sub, SH = Height * Sub;

struct P2 {
    double x, y;
};
using Contour = std::vector<P2>;
// One part: contours filled even-odd (outer with its holes). Parts are
// united.
using Part = std::vector<Contour>;

struct Glyph {
    double width;
    std::vector<Part> parts;
};

// Letter design in units of a 74-high cap: vertical strokes 17, horizontal
// 14, outer chamfers 9.
constexpr double Cap = 74, Tv = 17, Th = 14, Ch = 9;

Glyph letterP(bool leg) {
    double w = leg ? 56 : 54, b = 44;
    Glyph g{w, {}};
    g.parts.push_back({{{Ch, 0}, {w - Ch, 0}, {w, Ch}, {w, b - Ch}, {w - Ch, b}, {Tv, b}, {Tv, Cap}, {0, Cap}, {0, Ch}},
                       {{Tv, Th}, {w - Tv, Th}, {w - Tv, b - Th}, {Tv, b - Th}}});
    if (leg) g.parts.push_back({{{w - 36, b - 1}, {w - 18, b - 1}, {w, Cap}, {w - 19, Cap}}});
    return g;
}

Glyph letterE() {
    double w = 50, m1 = 30, m2 = 44;
    return {w,
            {{{{Ch, 0},
               {w, 0},
               {w, Th},
               {Tv, Th},
               {Tv, m1},
               {w - 8, m1},
               {w - 8, m2},
               {Tv, m2},
               {Tv, Cap - Th},
               {w, Cap - Th},
               {w - Ch / 2, Cap},
               {0, Cap},
               {0, Ch}}}}};
}

Glyph letterL() {
    double w = 48;
    return {w, {{{{Ch, 0}, {Tv, 0}, {Tv, Cap - Th}, {w, Cap - Th}, {w - Ch / 2, Cap}, {0, Cap}, {0, Ch}}}}};
}

Glyph letterI() { return {Tv, {{{{6, 0}, {Tv, 0}, {Tv, Cap}, {0, Cap}, {0, 6}}}}}; }

Glyph letterK() {
    double w = 56;
    Glyph g{w, {}};
    g.parts.push_back({{{Ch, 0}, {Tv, 0}, {Tv, Cap}, {0, Cap}, {0, Ch}}});
    g.parts.push_back({{{Tv - 1, 30}, {w - 22, 0}, {w, 0}, {Tv - 1, 50}}});
    g.parts.push_back({{{Tv + 9, 35}, {w, Cap}, {w - 21, Cap}, {Tv + 1, 46}}});
    return g;
}

Glyph letterO() {
    double w = 60, c = 14, i = 6;
    return {w,
            {{{{c, 0}, {w - c, 0}, {w, c}, {w, Cap - c}, {w - c, Cap}, {c, Cap}, {0, Cap - c}, {0, c}},
              {{Tv + i, Th},
               {w - Tv - i, Th},
               {w - Tv, Th + i},
               {w - Tv, Cap - Th - i},
               {w - Tv - i, Cap - Th},
               {Tv + i, Cap - Th},
               {Tv, Cap - Th - i},
               {Tv, Th + i}}}}};
}

// Sample grids, row-major SW x SH.
using Grid = std::vector<uint8_t>;

// Even-odd scanline fill of one part at sample centres.
void fillPart(Grid& grid, const Part& part) {
    std::vector<double> xs;
    for (int sy = 0; sy < SH; sy++) {
        double y = (sy + 0.5) / Sub;
        xs.clear();
        for (const Contour& c : part)
            for (size_t k = 0; k < c.size(); k++) {
                P2 a = c[k], b = c[(k + 1) % c.size()];
                if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int from = std::max(0, int(std::ceil(xs[k] * Sub - 0.5)));
            int to = std::min(SW - 1, int(std::floor(xs[k + 1] * Sub - 0.5)));
            for (int sx = from; sx <= to; sx++) grid[size_t(sy) * SW + sx] = 1;
        }
    }
}

// Exact squared Euclidean distance (in samples) to the nearest set sample,
// by the two-pass lower envelope of parabolas.
std::vector<float> distanceTo(const Grid& grid) {
    const float inf = 1e20f;
    std::vector<float> f(size_t(SW) * SH);
    for (size_t i = 0; i < f.size(); i++) f[i] = grid[i] ? 0 : inf;
    auto pass = [&](int n, auto get, auto set) {
        std::vector<float> d(n), z(n + 1), in(n);
        std::vector<int> v(n);
        for (int q = 0; q < n; q++) in[q] = get(q);
        int k = 0;
        v[0] = 0;
        z[0] = -inf;
        z[1] = inf;
        for (int q = 1; q < n; q++) {
            float s;
            for (;;) {
                int p = v[k];
                s = ((in[q] + float(q) * q) - (in[p] + float(p) * p)) / (2.0f * (q - p));
                if (s <= z[k] && k > 0) {
                    k--;
                    continue;
                }
                break;
            }
            if (s <= z[k]) {  // k == 0
                v[0] = q;
                z[1] = inf;
                continue;
            }
            k++;
            v[k] = q;
            z[k] = s;
            z[k + 1] = inf;
        }
        k = 0;
        for (int q = 0; q < n; q++) {
            while (z[k + 1] < q) k++;
            float dq = float(q - v[k]);
            d[q] = dq * dq + in[v[k]];
        }
        for (int q = 0; q < n; q++) set(q, d[q]);
    };
    for (int x = 0; x < SW; x++)
        pass(
            SH, [&](int y) { return f[size_t(y) * SW + x]; }, [&](int y, float val) { f[size_t(y) * SW + x] = val; });
    for (int y = 0; y < SH; y++)
        pass(
            SW, [&](int x) { return f[size_t(y) * SW + x]; }, [&](int x, float val) { f[size_t(y) * SW + x] = val; });
    for (float& val : f) val = std::sqrt(val) / Sub;  // in pixels
    return f;
}

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double smooth(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Polished chrome: bright sky above a dark horizon just under the middle,
// the ground brightening toward the baseline.
double chrome(double t) {
    struct Stop {
        double at, v;
    };
    static const Stop stops[] = {{0.0, 255}, {0.18, 238}, {0.46, 168}, {0.5, 64}, {0.56, 104}, {0.8, 178}, {1.0, 238}};
    if (t <= 0) return stops[0].v;
    for (size_t k = 1; k < std::size(stops); k++)
        if (t <= stops[k].at)
            return stops[k - 1].v +
                   (stops[k].v - stops[k - 1].v) * (t - stops[k - 1].at) / (stops[k].at - stops[k - 1].at);
    return stops[std::size(stops) - 1].v;
}

struct Quantizer {
    plat::PaletteEntry entries[256];
    std::vector<int> greys;  // indices of the palette's greys, black excluded

    int nearest(Rgb c, bool allowBlack) const {
        int best = 0;
        double bestD = 1e30;
        for (int i = 0; i < 256; i++) {
            if (!allowBlack && entries[i].red == 0 && entries[i].green == 0 && entries[i].blue == 0) continue;
            double dr = entries[i].red - c.r, dg = entries[i].green - c.g, db = entries[i].blue - c.b;
            double d = dr * dr * 0.3 + dg * dg * 0.59 + db * db * 0.11;
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return best;
    }

    // Black stays black (the mask's clear area); anything visibly lit never
    // turns black, so no holes open in the logo.
    int index(Rgb c, int x, int y) const {
        static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        double top = std::max({c.r, c.g, c.b});
        if (top < 14) return 0;
        double spread = top - std::min({c.r, c.g, c.b});
        if (spread < 10) {
            double v = (c.r + c.g + c.b) / 3;
            int best = greys[0];
            for (int i : greys)
                if (std::fabs(entries[i].red - v) < std::fabs(entries[best].red - v)) best = i;
            return best;
        }
        double threshold = (bayer[y & 3][x & 3] + 0.5) / 16.0;
        int level[3];
        const double ch[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; k++) {
            double l = std::clamp(ch[k], 0.0, 255.0) / 51.0;
            int base = int(l);
            level[k] = std::min(5, base + (l - base > threshold ? 1 : 0));
        }
        Rgb cube{51.0 * level[0], 51.0 * level[1], 51.0 * level[2]};
        return nearest(cube, false);
    }
};

bool writeBmp8(const std::string& path, const std::vector<uint8_t>& pixels, const plat::PaletteEntry* palette) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const int stride = (Width + 3) & ~3;
    const uint32_t tableBytes = 256 * 4, offset = 14 + 40 + tableBytes, imageBytes = uint32_t(stride) * Height;
    auto u16 = [&](uint32_t v) { std::fputc(int(v & 255), f), std::fputc(int(v >> 8 & 255), f); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    std::fputc('B', f);
    std::fputc('M', f);
    u32(offset + imageBytes);
    u32(0);
    u32(offset);
    u32(40);
    u32(Width);
    u32(Height);  // bottom-up
    u16(1);
    u16(8);
    u32(0);
    u32(imageBytes);
    u32(2835);
    u32(2835);
    u32(256);
    u32(0);
    for (int i = 0; i < 256; i++) {
        std::fputc(palette[i].blue, f);
        std::fputc(palette[i].green, f);
        std::fputc(palette[i].red, f);
        std::fputc(0, f);
    }
    std::vector<uint8_t> row(size_t(stride), 0);
    for (int y = Height - 1; y >= 0; y--) {
        std::copy(pixels.begin() + size_t(y) * Width, pixels.begin() + size_t(y + 1) * Width, row.begin());
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

plat::Bitmap* bitmapOf(const std::vector<uint8_t>& pixels, const plat::PaletteEntry* palette) {
    plat::RgbQuad colours[256];
    for (int i = 0; i < 256; i++) colours[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
    void* bits = nullptr;
    plat::Bitmap* b = plat::createDibSection(nullptr, Width, -Height, 8, colours, &bits);
    if (!b) return nullptr;
    const plat::BitmapDesc* d = plat::describeBitmap(b);
    for (int y = 0; y < Height; y++)
        std::copy_n(pixels.begin() + size_t(y) * Width, Width, d->pixels + size_t(y) * d->stride);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-title OUTDIR [PREVIEWDIR]\n");
        return 2;
    }
    std::string out = argv[1];

    // Lay the word out, slanted, scaled to the bitmap's width.
    std::vector<Glyph> word = {letterP(false), letterE(), letterL(), letterI(), letterK(), letterO(), letterP(true)};
    const double gap = 6, slant = 0.24;
    double run = 0;
    for (const Glyph& g : word) run += g.width + gap;
    run -= gap;
    const double scale = 426.0 / (run + Cap * slant);
    const double cap = Cap * scale;
    // The subtitle's descenders reach some 5 rows into the bitmap's top
    // (the title screen lays its text cell over the logo's first rows): the
    // lettering starts below them, with the extrusion still inside the foot.
    const double top = 14.0;
    double left = (Width - (run + Cap * slant) * scale) / 2 - 2;

    Grid face(size_t(SW) * SH, 0);
    double pen = 0;
    for (const Glyph& g : word) {
        for (Part part : g.parts) {
            for (Contour& c : part)
                for (P2& p : c) {
                    double x = (pen + p.x) * scale, y = p.y * scale;
                    p = {left + x + (cap - y) * slant, top + y};
                }
            fillPart(face, part);
        }
        pen += g.width + gap;
    }
    Grid outside(face.size());
    for (size_t i = 0; i < face.size(); i++) outside[i] = !face[i];
    std::vector<float> toFace = distanceTo(face);     // 0 inside
    std::vector<float> toEdge = distanceTo(outside);  // 0 outside

    const double line = 1.4, rim = 4.6, depth = 6.5;
    auto at = [&](const std::vector<float>& f, int sx, int sy) {
        sx = std::clamp(sx, 0, SW - 1);
        sy = std::clamp(sy, 0, SH - 1);
        return double(f[size_t(sy) * SW + sx]);
    };
    // Light from the upper left.
    const double lx = -0.6, ly = -0.8;
    // Two glints on the chrome, centred on pixels so that their arms lie
    // along whole rows and columns.
    const P2 glints[] = {{std::floor(left + 0.8 * cap * slant + 10) + 0.5, top + 3.5},
                         {std::floor(left + (run - 10) * scale + cap * slant * 0.95) + 0.5, top + 5.5}};

    std::vector<Rgb> picture(size_t(Width) * Height, Rgb{0, 0, 0});
    // Per pixel, how many of its samples fall on the lettering or on a
    // glint's star; only those samples give its colour.
    std::vector<int> covered(picture.size(), 0);
    for (int sy = 0; sy < SH; sy++)
        for (int sx = 0; sx < SW; sx++) {
            double x = (sx + 0.5) / Sub, y = (sy + 0.5) / Sub;
            double t = (y - top) / cap;
            double dIn = at(toEdge, sx, sy), dOut = at(toFace, sx, sy);
            Rgb c{0, 0, 0};
            bool body = true;
            if (dIn > 0) {
                double v = chrome(t);
                Rgb metal{v, v, v};
                // Bevel: the edge band faces the light or turns away from it.
                if (dIn < 3.2) {
                    double gx = at(toEdge, sx + 1, sy) - at(toEdge, sx - 1, sy);
                    double gy = at(toEdge, sx, sy + 1) - at(toEdge, sx, sy - 1);
                    double len = std::hypot(gx, gy);
                    if (len > 1e-6) {
                        double facing = -(gx * lx + gy * ly) / len;  // outward normal against the light
                        double band = 1 - smooth(1.6, 3.2, dIn);
                        double lit = facing > 0 ? 255 : 40;
                        metal = mix(metal, Rgb{lit, lit, lit}, band * std::fabs(facing) * 0.85);
                    }
                }
                c = metal;
            } else if (dOut <= line) {
                c = {18, 18, 26};
            } else if (dOut <= rim) {
                double u = std::clamp((y - top + rim) / (cap + 2 * rim), 0.0, 1.0);
                c = mix(Rgb{150, 220, 255}, Rgb{0, 60, 210}, u);
                c = mix(c, Rgb{40, 40, 120}, smooth(rim - 1.2, rim, dOut));
            } else {
                // Extrusion toward the lower right: the rimmed letter pushed back.
                body = false;
                for (double k = 0.25; k <= depth; k += 0.25) {
                    if (at(toFace, sx - int(k * Sub), sy - int(k * Sub)) <= rim) {
                        double shade = 1 - k / depth;
                        c = mix(Rgb{0, 0, 70}, Rgb{0, 30, 150}, shade);
                        body = true;
                        break;
                    }
                }
            }
            bool star = false;
            for (const P2& gp : glints) {
                double dx = std::fabs(x - gp.x), dy = std::fabs(y - gp.y);
                if (body) {
                    // On the chrome the glint glows softly into the metal.
                    double arm = std::max(0.0, 1 - dx / 30) * std::exp(-dy / 0.9) +
                                 std::max(0.0, 1 - dy / 16) * std::exp(-dx / 0.9);
                    double core = std::exp(-(dx * dx + dy * dy) / 10.0);
                    double glow = std::min(1.0, arm * 0.9 + core);
                    if (glow > 0.2) c = mix(c, Rgb{255, 255, 255}, glow);
                } else {
                    // Over the surround only fully lit pixels can show: the
                    // logo is laid in through a mask with no shades, so a
                    // fading arm would be a dark smudge on a bright picture.
                    // There the arms taper in width instead, pure white.
                    auto halfWidth = [](double along, double length) {
                        double u = std::max(0.0, 1 - along / length);
                        return 1.2 * u * u;
                    };
                    // The upper arm stops short of the margin kept for the subtitle.
                    star = star || dy <= halfWidth(dx, 37) || dx <= halfWidth(dy, y < gp.y ? 10 : 20);
                }
            }
            if (star) c = {255, 255, 255};
            int px = sx / Sub, py = sy / Sub;
            size_t pi = size_t(py) * Width + px;
            if (!body && !star) continue;
            covered[pi]++;
            Rgb& p = picture[pi];
            p.r += c.r;
            p.g += c.g;
            p.b += c.b;
        }

    Quantizer q;
    plat::Palette* halftone = plat::createHalftonePalette(nullptr);
    plat::getPaletteEntries(halftone, 0, 256, q.entries);
    plat::deletePalette(halftone);
    for (int i = 0; i < 256; i++) {
        const plat::PaletteEntry& e = q.entries[i];
        if (e.red == e.green && e.green == e.blue && e.red != 0) q.greys.push_back(i);
    }

    // The mask has no shades, so an edge pixel is not blended with the black
    // it is drawn on: over a bright picture that blend would be a dark
    // fringe. It is the logo's own colour where the logo covers most of it,
    // clear where it does not.
    for (size_t i = 0; i < picture.size(); i++) {
        Rgb& p = picture[i];
        if (covered[i] * 2 < Sub * Sub)
            p = {0, 0, 0};
        else
            p = {p.r / covered[i], p.g / covered[i], p.b / covered[i]};
    }

    std::vector<uint8_t> logo(size_t(Width) * Height), mask(logo.size());
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++) {
            size_t i = size_t(y) * Width + x;
            logo[i] = uint8_t(q.index(picture[i], x, y));
            mask[i] = logo[i] == 0 ? 255 : 0;  // index 255 is white, 0 black
        }
    if (!writeBmp8(out + "/title.bmp", logo, q.entries) || !writeBmp8(out + "/titlem.bmp", mask, q.entries)) {
        std::fprintf(stderr, "make-title: cannot write into %s\n", out.c_str());
        return 1;
    }
    std::printf("%s/title.bmp\n%s/titlem.bmp\n", out.c_str(), out.c_str());

    if (argc > 2) {
        std::string dir = argv[2];
        plat::Bitmap* logoBitmap = bitmapOf(logo, q.entries);
        plat::Bitmap* maskBitmap = bitmapOf(mask, q.entries);
        // The logo over a field of colour, laid in through the mask.
        std::vector<uint8_t> field(logo.size());
        for (int y = 0; y < Height; y++)
            for (int x = 0; x < Width; x++)
                field[size_t(y) * Width + x] =
                    uint8_t(q.nearest(Rgb{255.0 * x / Width, 120, 255.0 * y / Height}, true));
        for (size_t i = 0; i < field.size(); i++) field[i] = uint8_t((field[i] & mask[i]) | logo[i]);
        plat::Bitmap* laid = bitmapOf(field, q.entries);
        plat::writePng(logoBitmap, nullptr, (dir + "/title.png").c_str());
        plat::writePng(maskBitmap, nullptr, (dir + "/titlem.png").c_str());
        plat::writePng(laid, nullptr, (dir + "/title-masked.png").c_str());
        plat::deleteBitmap(logoBitmap);
        plat::deleteBitmap(maskBitmap);
        plat::deleteBitmap(laid);
    }
    return 0;
}
