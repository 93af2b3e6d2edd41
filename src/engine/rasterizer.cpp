// Polygon rasterizer. On the palette display the polygon is clipped to the
// surface in two slab passes and filled by a DDA scan-line filler writing
// palette indices four at a time; elsewhere the drawing layer fills it in
// the exact colour.
#include "engine/rasterizer.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/internal/engine_state.h"
#include "engine/surface.h"
#include "platform/draw.h"

namespace pelikor {

using namespace engine_state;

const uint8_t DitherMatrix[16] = {1, 11, 3, 9, 15, 5, 13, 7, 4, 10, 2, 12, 14, 8, 16, 6};

namespace {

// Two x values per line: slot 0 from edges running down, slot 1 from edges
// running up. Program-wide so a frame allocates nothing; loose, not in a
// record, as every fill writes them before it reads them.
int edgeDown[MaxFillLines];
int edgeUp[MaxFillLines];

// Each slab pass at most doubles the outline (two crossings per edge);
// scratch of one polygon, like the edges.
plat::Point clipFirst[MaxFillPoints * 2];
plat::Point clipSecond[MaxFillPoints * 4];

// A model's faces come in runs of one colour: the last pattern is kept
// rather than built again. It outlives any reset: the table behind it
// never changes.
struct HalftoneCache {
    bool built = false;
    plat::ColorRef colour = 0;
    uint8_t pattern[16] = {};
} lastHalftone;

// a * b / c rounded to the nearest integer, halves away from zero, with a
// wide intermediate; the caller never passes c = 0.
int64_t mulDiv(int64_t a, int64_t b, int64_t c) {
    __int128 n = (__int128)a * b;
    bool negative = (n < 0) != (c < 0);
    __int128 un = n < 0 ? -n : n;
    __int128 uc = c < 0 ? -(__int128)c : c;
    __int128 q = (un + uc / 2) / uc;
    return int64_t(negative ? -q : q);
}

// One Sutherland-Hodgman pass against both lines of a slab lo..hi along x
// (vertical = false) or y (vertical = true).
int clipSlab(const plat::Point* in, int count, plat::Point* out, int lo, int hi, bool alongY) {
    auto along = [alongY](const plat::Point& p) -> int64_t { return alongY ? p.y : p.x; };
    auto across = [alongY](const plat::Point& p) -> int64_t { return alongY ? p.x : p.y; };
    auto state = [&](const plat::Point& p) {
        int64_t v = along(p);
        return v < lo ? 0 : v > hi ? 2 : 1;
    };
    auto crossing = [&](const plat::Point& prev, const plat::Point& cur, int line) {
        int64_t a0 = along(prev), a1 = along(cur), c0 = across(prev), c1 = across(cur);
        int64_t c = a0 == a1 ? c0 : c0 + mulDiv(c1 - c0, line - a0, a1 - a0);
        plat::Point p;
        if (alongY) {
            p.x = int(c);
            p.y = line;
        } else {
            p.x = line;
            p.y = int(c);
        }
        return p;
    };
    int n = 0;
    const plat::Point* prev = &in[count - 1];
    int sp = state(*prev);
    for (int i = 0; i < count; i++) {
        const plat::Point* cur = &in[i];
        int sc = state(*cur);
        switch (sp * 3 + sc) {
        case 1 * 3 + 1: out[n++] = *cur; break;
        case 0 * 3 + 1:
            out[n++] = crossing(*prev, *cur, lo);
            out[n++] = *cur;
            break;
        case 2 * 3 + 1:
            out[n++] = crossing(*prev, *cur, hi);
            out[n++] = *cur;
            break;
        case 1 * 3 + 0: out[n++] = crossing(*prev, *cur, lo); break;
        case 1 * 3 + 2: out[n++] = crossing(*prev, *cur, hi); break;
        case 0 * 3 + 2:
            out[n++] = crossing(*prev, *cur, lo);
            out[n++] = crossing(*prev, *cur, hi);
            break;
        case 2 * 3 + 0:
            out[n++] = crossing(*prev, *cur, hi);
            out[n++] = crossing(*prev, *cur, lo);
            break;
        default: break;
        }
        prev = cur;
        sp = sc;
    }
    return n;
}

// Walks the outline into the edge buffer; returns false when there is
// nothing to fill. Points must lie on lines 0 to MaxFillLines - 1.
bool scanEdges(const plat::Point* points, int count, int& lowest, int& highest) {
    // The bounds in locals, found before any edge is walked: the edge
    // buffer's stores would otherwise force them back to memory each line,
    // and a flat outline costs no walk at all.
    int low = MaxFillLines, high = -1;
    for (int i = 0; i < count; i++) {
        int y = points[i].y;
        if (unsigned(y) >= unsigned(MaxFillLines)) return false;
        low = y < low ? y : low;
        high = y > high ? y : high;
    }
    lowest = low;
    highest = high;
    if (high - low <= 0) return false;
    for (int i = 0; i < count; i++) {
        const plat::Point& a = points[i];
        const plat::Point& b = points[i + 1 < count ? i + 1 : 0];
        int dy = b.y - a.y;
        if (dy == 0) continue;
        int* slot = dy > 0 ? edgeDown : edgeUp;
        int n = dy > 0 ? dy : -dy;
        int ystep = dy > 0 ? 1 : -1;
        int dx = b.x - a.x;
        int xstep = dx < 0 ? -1 : 1;
        int adx = dx < 0 ? -dx : dx;
        // Steep edges (adx < n) step by the carry alone: no division.
        int whole = adx < n ? 0 : adx / n;
        int step = whole * xstep;
        int rest = adx - whole * n;
        int error = n / 2;
        int x = a.x;
        int* out = slot + a.y;
        for (int k = 0; k < n; k++, out += ystep) {
            *out = x;
            error -= rest;
            // The carry as a mask, not a branch: on most slopes it is
            // taken at random, and a mispredicted line costs more than
            // the whole line's work.
            int carry = error >> 31;
            error += n & carry;
            x += step + (xstep & carry);
        }
        slot[b.y] = x;
    }
    return true;
}

inline void spanBounds(int y, int& left, int& right) {
    int a = edgeDown[y], b = edgeUp[y];
    left = a < b ? a : b;
    right = a < b ? b : a;
}

struct SurfaceView {
    uint8_t* pixels;
    int width, height, stride;
    bool topDown;
};

bool paletteSurface(SurfaceView& v) {
    if (!surface.pixels || surface.surfaceInfo.bmiHeader.biBitCount != 8) return false;
    v = {static_cast<uint8_t*>(surface.pixels), surface.width(), surface.rows(), surface.stride(),
         surface.surfaceInfo.bmiHeader.biHeight < 0};
    return true;
}

// Clips to the surface (and to the edge buffer); returns the point count
// left in *out.
int clipToSurface(const SurfaceView& s, const plat::Point* points, int count, const plat::Point** out) {
    int lines = s.height < MaxFillLines ? s.height : MaxFillLines;
    int n = clipPolygonToSurface(points, count, s.width, lines, clipSecond);
    if (n == 0) return 0;
    if (!s.topDown)
        for (int i = 0; i < n; i++) clipSecond[i].y = s.height - 1 - clipSecond[i].y;
    *out = clipSecond;
    return n;
}

void drawTrueColour(const plat::Point* points, int count, plat::ColorRef colour) {
    plat::Dc* dc = surface.surfaceDC;
    if (!dc || count < 1) return;
    plat::Brush* brush = plat::createSolidBrush(colour);
    plat::Brush* previous = plat::selectBrush(dc, brush);
    plat::selectPen(dc, plat::stockPen(plat::StockNullPen));
    plat::polygon(dc, points, count);
    plat::selectBrush(dc, previous);
    plat::deleteBrush(brush);
}

int channelLevel(int v) { return v / 51; }
int channelFraction(int v) { return v < 255 ? ((v % 51) * 16) / 51 : 0; }

}  // namespace

int clipPolygonToSurface(const plat::Point* points, int count, int width, int lines, plat::Point* out) {
    if (count < 1 || count > MaxFillPoints || width < 1 || lines < 1) return 0;
    // Wholly inside, both passes hand back the outline unchanged.
    bool inside = true;
    for (int i = 0; i < count; i++)
        inside &= unsigned(points[i].x) < unsigned(width) && unsigned(points[i].y) < unsigned(lines);
    if (inside) {
        std::memcpy(out, points, sizeof(plat::Point) * size_t(count));
        return count;
    }
    int n = clipSlab(points, count, clipFirst, 0, width - 1, false);
    if (n == 0) return 0;
    return clipSlab(clipFirst, n, out, 0, lines - 1, true);
}

namespace {

// One span of a repeating 4-byte row (the pattern row, or the solid index
// four times) from left to right inclusive, in whole words. A word stored
// at x holds the row turned to start at x & 3, so words may start
// anywhere and the ends may overlap what is already written: every byte
// is its own pixel's value either way. Few branches per line: that is
// what a scan line costs.
static_assert(std::endian::native == std::endian::little, "pattern words are stored low byte first");

// Four words at once: plain 16-byte stores wherever the target has them.
using Wide = uint32_t __attribute__((vector_size(16)));

inline uint32_t turned(uint32_t word, int x) {
    int shift = 8 * (x & 3);
    return shift ? (word >> shift) | (word << (32 - shift)) : word;
}

inline void writeSpan(uint8_t* row, int left, int right, uint32_t word) {
    int length = right - left + 1;
    if (length >= 16) {
        uint32_t head = turned(word, left);
        const Wide run = {head, head, head, head};
        uint8_t* p = row + left;
        uint8_t* last = row + right - 15;
        for (; p < last; p += 16) std::memcpy(p, &run, 16);
        uint32_t tail = turned(word, right - 15);
        const Wide end = {tail, tail, tail, tail};
        std::memcpy(last, &end, 16);
    } else if (length >= 8) {
        uint64_t head = turned(word, left), tail = turned(word, right - 7);
        head |= head << 32;
        tail |= tail << 32;
        std::memcpy(row + left, &head, 8);
        std::memcpy(row + right - 7, &tail, 8);
    } else if (length >= 4) {
        uint32_t head = turned(word, left), tail = turned(word, right - 3);
        std::memcpy(row + left, &head, 4);
        std::memcpy(row + right - 3, &tail, 4);
    } else {
        for (int x = left; x <= right; x++) row[x] = uint8_t(word >> (8 * (x & 3)));
    }
}

}  // namespace

namespace {

// Lines of a polygon are rows far apart, each a likely cache (and TLB)
// miss on a large surface: the row a few lines ahead is asked for while
// this one is written, so the misses overlap instead of queueing. Four
// lines ahead measured best; the edge buffer already holds their spans.
constexpr int PrefetchLines = 4;

inline void prefetchLine(uint8_t* row, int y, int highest) {
    if (y <= highest) __builtin_prefetch(row + edgeDown[y], 1);
}

// words[y & 3] is the row of the pattern for line y.
inline void fillLines(uint8_t* pixels, int stride, int lowest, int highest, const uint32_t words[4]) {
    uint8_t* row = pixels + ptrdiff_t(lowest) * stride;
    for (int k = 0; k < PrefetchLines; k++) prefetchLine(row + ptrdiff_t(k) * stride, lowest + k, highest);
    for (int y = lowest; y <= highest; y++, row += stride) {
        prefetchLine(row + ptrdiff_t(PrefetchLines) * stride, y + PrefetchLines, highest);
        int left, right;
        spanBounds(y, left, right);
        writeSpan(row, left, right, words[y & 3]);
    }
}

}  // namespace

void FillPolygonSolid(uint8_t* surfacePixels, int stride, const plat::Point* points, int count, uint8_t index) {
    int lowest, highest;
    if (!scanEdges(points, count, lowest, highest)) return;
    uint32_t word = uint32_t(index) * 0x01010101u;
    const uint32_t words[4] = {word, word, word, word};
    fillLines(surfacePixels, stride, lowest, highest, words);
}

void FillPolygonPattern(uint8_t* surfacePixels, int stride, const plat::Point* points, int count,
                        const uint8_t pattern[16]) {
    int lowest, highest;
    if (!scanEdges(points, count, lowest, highest)) return;
    uint32_t words[4];
    std::memcpy(words, pattern, 16);
    fillLines(surfacePixels, stride, lowest, highest, words);
}

void buildHalftonePattern(plat::ColorRef colour, uint8_t pattern[16]) {
    int r = plat::redOf(colour), g = plat::greenOf(colour), b = plat::blueOf(colour);
    int lr = channelLevel(r), lg = channelLevel(g), lb = channelLevel(b);
    int fr = channelFraction(r), fg = channelFraction(g), fb = channelFraction(b);
    for (int i = 0; i < 16; i++) {
        int cr = lr + (DitherMatrix[i] < fr ? 1 : 0);
        int cg = lg + (DitherMatrix[i] < fg ? 1 : 0);
        int cb = lb + (DitherMatrix[i] < fb ? 1 : 0);
        pattern[i] = uint8_t(HalftoneIndex[cr + 6 * cg + 36 * cb]);
    }
}

namespace {

// The outline clipped to the palette surface; 0 points when the true-colour
// display has drawn it already or nothing of it is left.
int clipForPalette(const plat::Point* points, int count, plat::ColorRef colour, SurfaceView& s,
                   const plat::Point** clipped) {
    if (!surface.usePalette) {
        drawTrueColour(points, count, colour);
        return 0;
    }
    if (!paletteSurface(s)) return 0;
    return clipToSurface(s, points, count, clipped);
}

}  // namespace

void KvDrawPolygonSolid(const plat::Point* points, int count, plat::ColorRef colour) {
    SurfaceView s;
    const plat::Point* clipped;
    int n = clipForPalette(points, count, colour, s, &clipped);
    if (n > 0) FillPolygonSolid(s.pixels, s.stride, clipped, n, uint8_t(KvColorToIndex(colour)));
}

void KvDrawPolygonHalftone(const plat::Point* points, int count, plat::ColorRef colour) {
    SurfaceView s;
    const plat::Point* clipped;
    int n = clipForPalette(points, count, colour, s, &clipped);
    if (n == 0) return;
    if (!lastHalftone.built || colour != lastHalftone.colour) {
        buildHalftonePattern(colour, lastHalftone.pattern);
        lastHalftone.colour = colour;
        lastHalftone.built = true;
    }
    FillPolygonPattern(s.pixels, s.stride, clipped, n, lastHalftone.pattern);
}

}  // namespace pelikor
