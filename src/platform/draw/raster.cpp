// Pixels, lines, rectangles, polygons, pattern fills and block transfers.
// Raster operations work on stored values: on 8-bit surfaces AND and OR
// combine colour-table indices, as they do on a palette device.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/draw/objects.h"
#include "platform/draw_testing.h"

namespace plat {

namespace {

uint32_t valueMask(const Bitmap* b) {
    return b->desc.bitsPerPixel == 1 ? 1u : b->desc.bitsPerPixel == 8 ? 0xFFu : 0xFFFFFFu;
}

uint32_t combine(uint32_t d, uint32_t s, RasterOp rop, uint32_t mask) {
    switch (rop) {
    case RopSrcAnd: return d & s;
    case RopSrcPaint: return (d | s) & mask;
    default: return s & mask;
    }
}

void plot(Bitmap* b, int x, int y, uint32_t v) {
    if (x >= 0 && y >= 0 && x < b->desc.width && y < b->desc.height) writeValue(b, x, y, v);
}

// A pen of width w covers a w x w square about each point of the line.
void plotPen(Bitmap* b, int x, int y, uint32_t v, int width) {
    if (width <= 1) {
        plot(b, x, y, v);
        return;
    }
    int from = -(width / 2);
    for (int dy = from; dy < from + width; dy++) fillSpan(b, y + dy, x + from, x + from + width, v, RopSrcCopy);
}

bool penDraws(const Dc* dc) { return dc->pen && dc->pen->style != PenNull; }

// Bresenham from (x0, y0) toward (x1, y1); the end point is left out, as
// LineTo leaves it. A point from far off the surface would take billions of
// steps to arrive: the steps outside are skipped in one jump. The major axis
// moves every step; after k steps the minor axis has moved
// floor((2k minor + major) / (2 major)) times, and the error term follows
// from the two counts, so the walk goes on exactly as if it had stepped.
void drawLine(Dc* dc, int x0, int y0, int x1, int y1) {
    if (!penDraws(dc) || !dc->bitmap) return;
    Bitmap* b = dc->bitmap;
    markChanged(b);
    uint32_t v = pixelValueOf(b, dc->pen->colour);
    int width = dc->pen->width;
    const int64_t dx = std::abs(int64_t(x1) - x0), dy = -std::abs(int64_t(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const int64_t steps = std::max(dx, -dy);
    if (steps == 0) return;
    const bool xMajor = dx >= -dy;
    auto at = [&](int64_t k, int64_t& x, int64_t& y, int64_t* err) {
        __int128 major = xMajor ? dx : -dy, minor = xMajor ? -dy : dx;
        __int128 moved = (2 * __int128(k) * minor + major) / (2 * major);
        __int128 kx = xMajor ? k : moved, ky = xMajor ? moved : k;
        x = x0 + sx * int64_t(kx);
        y = y0 + sy * int64_t(ky);
        if (err) *err = int64_t(dx + dy + kx * dy + ky * dx);
    };
    // Centres from which the pen's square reaches the surface.
    int pen = std::max(width, 1), from = width <= 1 ? 0 : -(width / 2);
    const int64_t xLow = 1 - int64_t(from) - pen, xHigh = int64_t(b->desc.width) - 1 - from;
    const int64_t yLow = 1 - int64_t(from) - pen, yHigh = int64_t(b->desc.height) - 1 - from;
    auto before = [&](int64_t k) {
        int64_t x, y;
        at(k, x, y, nullptr);
        return (sx > 0 ? x < xLow : x > xHigh) || (sy > 0 ? y < yLow : y > yHigh);
    };
    auto beyond = [&](int64_t k) {
        int64_t x, y;
        at(k, x, y, nullptr);
        return (sx > 0 ? x > xHigh : x < xLow) || (sy > 0 ? y > yHigh : y < yLow);
    };
    // Both are monotonic along the line: the first step for which each holds.
    auto firstWhere = [&](auto holds, int64_t low) {
        int64_t high = steps;
        while (low < high) {
            int64_t mid = low + (high - low) / 2;
            if (holds(mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    int64_t first = firstWhere([&](int64_t k) { return !before(k); }, 0);
    int64_t last = firstWhere(beyond, first);
    int64_t x, y, err;
    at(first, x, y, &err);
    for (int64_t k = first; k < last; k++) {
        plotPen(b, int(x), int(y), v, width);
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void fillRect(Bitmap* b, int left, int top, int right, int bottom, uint32_t v, RasterOp rop) {
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > b->desc.width) right = b->desc.width;
    if (bottom > b->desc.height) bottom = b->desc.height;
    for (int y = top; y < bottom; y++) fillSpan(b, y, left, right, v, rop);
}

// Turns source values into destination values with the classic
// conversions: colour to monochrome by the source DC's background colour,
// monochrome to colour by the destination DC's text and background colours.
struct Converter {
    const Bitmap* src;
    const Bitmap* dst;
    int srcBits, dstBits;
    uint32_t map[256];       // for 1- and 8-bit sources
    uint32_t srcTable[256];  // RGB of the source's values
    uint32_t dstTable[256];  // RGB of the destination's values
    uint32_t srcBackground;  // RGB, colour to monochrome
    uint32_t cacheKey[1024];
    uint32_t cacheValue[1024];
    bool identity;
};

uint32_t fromRgb(Converter& c, uint32_t v) {
    switch (c.dstBits) {
    case 32: return v;
    case 1: return v == c.srcBackground ? 1u : 0u;
    default: {
        uint32_t slot = (v * 2654435761u) >> 22;
        if (c.cacheKey[slot] == v) return c.cacheValue[slot];
        uint32_t n = nearestEntry(c.dstTable, 256, v);
        c.cacheKey[slot] = v;
        c.cacheValue[slot] = n;
        return n;
    }
    }
}

void initConverter(Converter& c, const Dc* srcDc, const Dc* dstDc) {
    c.src = srcDc->bitmap;
    c.dst = dstDc->bitmap;
    c.srcBits = c.src->desc.bitsPerPixel;
    c.dstBits = c.dst->desc.bitsPerPixel;
    colourTableRgb(c.src, c.srcTable);
    colourTableRgb(c.dst, c.dstTable);
    c.srcBackground = rgbOfColorRef(srcDc->bkColour);
    std::fill(std::begin(c.cacheKey), std::end(c.cacheKey), 0xFFFFFFFFu);
    c.identity = false;
    if (c.srcBits == c.dstBits && (c.srcBits != 8 || std::memcmp(c.srcTable, c.dstTable, sizeof c.srcTable) == 0)) {
        c.identity = true;
        return;
    }
    if (c.srcBits == 1) {
        c.map[0] = pixelValueOf(c.dst, dstDc->textColour);
        c.map[1] = pixelValueOf(c.dst, dstDc->bkColour);
    } else if (c.srcBits == 8) {
        uint32_t background = pixelValueOf(c.src, srcDc->bkColour);
        for (int i = 0; i < 256; i++) {
            if (c.dstBits == 1)
                c.map[i] = uint32_t(i) == background ? 1u : 0u;
            else
                c.map[i] = fromRgb(c, c.srcTable[i]);
        }
    }
}

uint32_t convertValue(Converter& c, uint32_t v) {
    if (c.identity) return v;
    if (c.srcBits == 32) return fromRgb(c, v);
    return c.map[v & 255];
}

uint32_t rgbOfSource(const Converter& c, uint32_t v) { return c.srcBits == 32 ? v : c.srcTable[v & 255]; }

bool rowCopies = true;

// Source pixels [sx, sx + w) of a row as destination values; a row that
// needs no conversion is read where it lies.
const uint8_t* convertRow(Converter& c, const uint8_t* in, int sx, int w, std::vector<uint8_t>& scratch) {
    int dstBytes = c.dstBits / 8;
    if (c.identity) return in + size_t(sx) * size_t(dstBytes);
    scratch.resize(size_t(w) * size_t(dstBytes));
    uint8_t* to = scratch.data();
    if (c.srcBits == 8 && c.dstBits == 8) {
        const uint8_t* from = in + sx;
        for (int i = 0; i < w; i++) to[i] = uint8_t(c.map[from[i]]);
    } else if (c.srcBits == 8) {
        const uint8_t* from = in + sx;
        for (int i = 0; i < w; i++) std::memcpy(to + 4 * i, &c.map[from[i]], 4);
    } else {
        for (int i = 0; i < w; i++) {
            uint32_t pixel;
            std::memcpy(&pixel, in + 4 * (sx + i), 4);
            to[i] = uint8_t(fromRgb(c, pixel & 0xFFFFFF));
        }
    }
    return to;
}

// Stored values combine as on the classic system; true-colour results keep
// no high byte, except a plain copy of the same depth.
void combineRow(uint8_t* to, const uint8_t* from, int w, int bytes, RasterOp rop) {
    size_t n = size_t(w) * size_t(bytes);
    if (rop == RopSrcCopy) {
        std::memcpy(to, from, n);
        return;
    }
    if (bytes == 1) {
        if (rop == RopSrcAnd)
            for (size_t i = 0; i < n; i++) to[i] &= from[i];
        else
            for (size_t i = 0; i < n; i++) to[i] |= from[i];
        return;
    }
    for (int i = 0; i < w; i++) {
        uint32_t v, under;
        std::memcpy(&v, from + 4 * i, 4);
        std::memcpy(&under, to + 4 * i, 4);
        v = combine(under & 0xFFFFFF, v & 0xFFFFFF, rop, 0xFFFFFF);
        std::memcpy(to + 4 * i, &v, 4);
    }
}

// Same-size transfers between byte-sized pixels, a row at a time: the
// frame's copy to the window goes this way, and when it covers the whole
// window it is converted for the screen in the same pass.
bool copyWhole(Converter& c, Bitmap* d, const Bitmap* s, int x, int y, int w, int h, int sx, int sy, RasterOp rop,
               bool toWindow) {
    if (!rowCopies || c.srcBits == 1 || c.dstBits == 1) return false;
    // Clip to both bitmaps.
    if (x < 0) {
        sx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        sy -= y;
        h += y;
        y = 0;
    }
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min({w, d->desc.width - x, s->desc.width - sx});
    h = std::min({h, d->desc.height - y, s->desc.height - sy});
    if (w <= 0 || h <= 0) return true;
    bool wholeWindow = toWindow && x == 0 && y == 0 && w == d->desc.width && h == d->desc.height;
    if (wholeWindow && c.identity && rop == RopSrcCopy && copyShowingPicture(d, s, sx, sy)) return true;
    static std::vector<uint8_t> scratch;
    int bytes = c.dstBits / 8;
    for (int j = 0; j < h; j++) {
        const uint8_t* from = convertRow(c, rowOf(s, sy + j), sx, w, scratch);
        combineRow(rowOf(d, y + j) + size_t(x) * size_t(bytes), from, w, bytes, rop);
    }
    return true;
}

}  // namespace

void setSameSizeRowCopies(bool on) { rowCopies = on; }

namespace {

bool usesSource(RasterOp rop) { return rop == RopSrcCopy || rop == RopSrcAnd || rop == RopSrcPaint; }

}  // namespace

bool patBlt(Dc* dc, int x, int y, int w, int h, RasterOp rop) {
    if (!dc || !dc->bitmap) return false;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    Bitmap* b = dc->bitmap;
    markChanged(b);
    switch (rop) {
    case RopBlackness: fillRect(b, x, y, x + w, y + h, 0, RopSrcCopy); return true;
    case RopWhiteness: fillRect(b, x, y, x + w, y + h, valueMask(b), RopSrcCopy); return true;
    case RopPatCopy:
        if (dc->brush && !dc->brush->null)
            fillRect(b, x, y, x + w, y + h, pixelValueOf(b, dc->brush->colour), RopSrcCopy);
        return true;
    default: return false;
    }
}

bool bitBlt(Dc* dst, int x, int y, int w, int h, Dc* src, int sx, int sy, RasterOp rop) {
    if (!usesSource(rop)) return patBlt(dst, x, y, w, h, rop);
    return stretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

// Shrinking merges the source pixels that fall on one destination pixel:
// BLACKONWHITE ANDs them, WHITEONBLACK ORs them (bits of a monochrome
// source, the red, green and blue of a colour source); COLORONCOLOR keeps
// the first. Enlarging repeats pixels.
bool stretchBlt(Dc* dst, int x, int y, int w, int h, Dc* src, int sx, int sy, int sw, int sh, RasterOp rop) {
    if (!usesSource(rop)) return patBlt(dst, x, y, w, h, rop);
    if (!dst || !src || !dst->bitmap || !src->bitmap || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
    Bitmap* d = dst->bitmap;
    const Bitmap* s = src->bitmap;
    static Converter c;
    initConverter(c, src, dst);
    uint32_t mask = valueMask(d);
    markChanged(d);
    if (w == sw && h == sh && copyWhole(c, d, s, x, y, w, h, sx, sy, rop, dst->window)) return true;
    int merge = dst->stretchMode;
    bool shrinking = sw > w || sh > h;
    int x0 = std::max(0, -x), x1 = std::min(w, d->desc.width - x);
    int y0 = std::max(0, -y), y1 = std::min(h, d->desc.height - y);
    for (int j = y0; j < y1; j++) {
        int rowFrom = sy + int(int64_t(j) * sh / h);
        int rowTo = sy + int(int64_t(j + 1) * sh / h);
        if (rowTo <= rowFrom || !shrinking || merge == StretchColorOnColor) rowTo = rowFrom + 1;
        rowFrom = std::max(rowFrom, 0);
        rowTo = std::min(rowTo, s->desc.height);
        if (rowFrom >= rowTo) continue;
        for (int i = x0; i < x1; i++) {
            int colFrom = sx + int(int64_t(i) * sw / w);
            int colTo = sx + int(int64_t(i + 1) * sw / w);
            if (colTo <= colFrom || !shrinking || merge == StretchColorOnColor) colTo = colFrom + 1;
            colFrom = std::max(colFrom, 0);
            colTo = std::min(colTo, s->desc.width);
            if (colFrom >= colTo) continue;
            uint32_t value;
            if (rowTo - rowFrom == 1 && colTo - colFrom == 1) {
                value = convertValue(c, readValue(s, colFrom, rowFrom));
            } else {
                bool orMerge = merge == StretchWhiteOnBlack;
                uint32_t first = readValue(s, colFrom, rowFrom);
                bool same = true;
                uint32_t bits = first, rgbMerged = rgbOfSource(c, first);
                for (int v = rowFrom; v < rowTo; v++)
                    for (int u = colFrom; u < colTo; u++) {
                        uint32_t sample = readValue(s, u, v);
                        same = same && sample == first;
                        bits = orMerge ? bits | sample : bits & sample;
                        uint32_t rgbSample = rgbOfSource(c, sample);
                        rgbMerged = orMerge ? rgbMerged | rgbSample : rgbMerged & rgbSample;
                    }
                if (same)
                    value = convertValue(c, first);
                else if (c.srcBits == 1)
                    value = convertValue(c, bits);
                else
                    value = c.dstBits == 1 && c.srcBits == 8 ? (rgbMerged == c.srcBackground ? 1u : 0u)
                                                             : fromRgb(c, rgbMerged);
            }
            int dx = x + i, dy = y + j;
            writeValue(d, dx, dy, combine(readValue(d, dx, dy), value, rop, mask));
        }
    }
    return true;
}

ColorRef setPixel(Dc* dc, int x, int y, ColorRef colour) {
    if (!dc || !dc->bitmap) return 0xFFFFFFFF;
    Bitmap* b = dc->bitmap;
    if (x < 0 || y < 0 || x >= b->desc.width || y >= b->desc.height) return 0xFFFFFFFF;
    markChanged(b);
    uint32_t v = pixelValueOf(b, colour);
    writeValue(b, x, y, v);
    return colorRefOfRgb(rgbOfValue(b, v));
}

ColorRef getPixel(Dc* dc, int x, int y) {
    if (!dc || !dc->bitmap) return 0xFFFFFFFF;
    Bitmap* b = dc->bitmap;
    if (x < 0 || y < 0 || x >= b->desc.width || y >= b->desc.height) return 0xFFFFFFFF;
    return colorRefOfRgb(rgbOfValue(b, readValue(b, x, y)));
}

bool moveTo(Dc* dc, int x, int y, Point* previous) {
    if (!dc) return false;
    if (previous) *previous = dc->position;
    dc->position = {x, y};
    return true;
}

bool lineTo(Dc* dc, int x, int y) {
    if (!dc) return false;
    drawLine(dc, dc->position.x, dc->position.y, x, y);
    dc->position = {x, y};
    return true;
}

bool polyline(Dc* dc, const Point* points, int count) {
    if (!dc || !points || count < 2) return false;
    for (int i = 1; i < count; i++) drawLine(dc, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return true;
}

bool rectangle(Dc* dc, int left, int top, int right, int bottom) {
    if (!dc || !dc->bitmap) return false;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Bitmap* b = dc->bitmap;
    markChanged(b);
    bool pen = penDraws(dc);
    // Right and bottom are outside; a null pen leaves the fill one pixel
    // short on those sides, as the classic system does.
    if (dc->brush && !dc->brush->null) {
        uint32_t v = pixelValueOf(b, dc->brush->colour);
        if (pen)
            fillRect(b, left + 1, top + 1, right - 1, bottom - 1, v, RopSrcCopy);
        else
            fillRect(b, left, top, right - 1, bottom - 1, v, RopSrcCopy);
    }
    if (pen && right - left >= 1 && bottom - top >= 1) {
        int r = right - 1, btm = bottom - 1;
        drawLine(dc, left, top, r, top);
        drawLine(dc, r, top, r, btm);
        drawLine(dc, r, btm, left, btm);
        drawLine(dc, left, btm, left, top);
    }
    return true;
}

// Alternate (even-odd) fill of the pixels whose centres lie inside, then
// the pen's outline.
bool polygon(Dc* dc, const Point* points, int count) {
    if (!dc || !dc->bitmap || !points || count < 2) return false;
    Bitmap* b = dc->bitmap;
    markChanged(b);
    if (dc->brush && !dc->brush->null && count >= 3) {
        uint32_t v = pixelValueOf(b, dc->brush->colour);
        int top = points[0].y, bottom = points[0].y;
        for (int i = 1; i < count; i++) {
            top = std::min(top, points[i].y);
            bottom = std::max(bottom, points[i].y);
        }
        top = std::max(top, 0);
        bottom = std::min(bottom, b->desc.height);
        static std::vector<double> crossings;
        for (int y = top; y < bottom; y++) {
            double yc = y + 0.5;
            crossings.clear();
            for (int i = 0; i < count; i++) {
                const Point& p = points[i];
                const Point& q = points[(i + 1) % count];
                if (p.y == q.y) continue;
                double ya = p.y, yb = q.y;
                if ((yc >= ya && yc < yb) || (yc >= yb && yc < ya))
                    crossings.push_back(p.x + (yc - ya) * (double(q.x) - p.x) / (yb - ya));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                double from = std::ceil(crossings[k] - 0.5), to = std::ceil(crossings[k + 1] - 0.5);
                from = std::max(from, -1.0);
                to = std::min(to, double(b->desc.width) + 1.0);
                fillSpan(b, y, int(from), int(to), v, RopSrcCopy);
            }
        }
    }
    if (penDraws(dc)) {
        for (int i = 0; i < count; i++) {
            const Point& p = points[i];
            const Point& q = points[(i + 1) % count];
            drawLine(dc, p.x, p.y, q.x, q.y);
        }
    }
    return true;
}

}  // namespace plat
