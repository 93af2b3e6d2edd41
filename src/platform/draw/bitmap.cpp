// Surfaces: creation, pixel access, BMP loading from the resources, and
// conversion to RGB and PNG.
#include <png.h>

#include <strings.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/draw/display.h"
#include "platform/draw/objects.h"
#include "platform/draw_testing.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace plat {

namespace {

// Also keeps strideOf's arithmetic within int: 32768 * 32 bits is about a million.
constexpr int MaxSide = 32768;
// 256 MiB. At 32 bits, 8192 x 8192 just fits; 32768 x 32768 fits at 1 bit but not at 8.
constexpr size_t MaxBytes = size_t(1) << 28;

int bitmapsAlive = 0;
uint64_t changeCount = 0;
bool lookupFaultModule = false;
bool lookupFaultEntry = false;

}  // namespace

// The one graphics library there is.
struct Module {
    const char* name;
};
static const Module graphicsModule = {"gdi32"};

// Rounds each row up to whole 32-bit words: 5 pixels of 8 bits are 40 bits, which take two words,
// so 8 bytes.
int strideOf(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

void markChanged(Bitmap* b) {
    if (b) b->change = ++changeCount;
}

Bitmap* newBitmap(int width, int height, bool topDown, int bits) {
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide) return nullptr;
    if (bits != 1 && bits != 8 && bits != 32) return nullptr;
    int stride = strideOf(width, bits);
    size_t bytes = size_t(stride) * size_t(height);
    if (bytes > MaxBytes) return nullptr;
    Bitmap* b = new Bitmap;
    bitmapsAlive++;
    markChanged(b);
    b->memory.assign(bytes ? bytes : 4, 0);
    b->desc.width = width;
    b->desc.height = height;
    b->desc.topDown = topDown;
    b->desc.bitsPerPixel = bits;
    b->desc.stride = stride;
    b->desc.pixels = b->memory.data();
    if (bits == 1) {
        b->desc.colours[0] = {0, 0, 0, 0};
        b->desc.colours[1] = {255, 255, 255, 0};
    }
    return b;
}

const BitmapDesc* describeBitmap(const Bitmap* b) { return b ? &b->desc : nullptr; }

Bitmap* createDibSection(Dc*, int width, int height, int bitsPerPixel, const RgbQuad* colours, void** pixelsOut) {
    // Cleared first, so that after a failure the caller does not hold a stray pointer. On success
    // it points into the bitmap's own memory and is valid only as long as the bitmap.
    if (pixelsOut) *pixelsOut = nullptr;
    bool topDown = height < 0;
    int rows = topDown ? -height : height;
    if (width <= 0 || rows <= 0) return nullptr;
    Bitmap* b = newBitmap(width, rows, topDown, bitsPerPixel);
    if (!b) return nullptr;
    if (colours && bitsPerPixel <= 8) {
        // The caller's array must hold the full table, 256 or 2 entries; there is no count to say
        // otherwise.
        int n = bitsPerPixel == 8 ? 256 : 2;
        for (int i = 0; i < n; i++) b->desc.colours[i] = colours[i];
    }
    if (pixelsOut) *pixelsOut = b->desc.pixels;
    return b;
}

Bitmap* createCompatibleBitmap(Dc* dc, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // A memory DC that still holds its first bitmap is monochrome, and so
    // is what it makes, as in the classic system.
    if (dc && !dc->window && dc->bitmap && dc->bitmap->desc.bitsPerPixel == 1) return createMonoBitmap(width, height);
    // A 32-bit memory DC gives a 32-bit bitmap even on a palette display. Other cases, an 8-bit
    // memory DC among them, follow the display.
    if (dc && !dc->window && dc->bitmap && dc->bitmap->desc.bitsPerPixel == 32)
        return newBitmap(width, height, true, 32);
    Bitmap* b = newBitmap(width, height, true, isPaletteDisplay() ? 8 : 32);
    // From here on its colours are looked up in the system palette and not in its own table, so
    // they follow a change of that palette.
    if (b && b->desc.bitsPerPixel == 8) b->systemColours = true;
    return b;
}

Bitmap* createMonoBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return newBitmap(width, height, true, 1);
}

// Frees at once, without looking at stock or selections. Use deleteBitmap where a DC may still
// hold the bitmap.
void destroyBitmap(Bitmap* b) {
    if (!b) return;
    bitmapsAlive--;
    delete b;
}

int liveBitmapCount() { return bitmapsAlive; }

// Stock bitmaps are left alone. One that is still selected is just marked, since freeing it would
// leave the DC with a dangling pointer.
void deleteBitmap(Bitmap* b) {
    if (!b || b->stock) return;
    if (b->selections > 0) {
        b->deletePending = true;
        return;
    }
    destroyBitmap(b);
}

const Module* getModuleHandle(const char* name) {
    if (lookupFaultModule || !name) return nullptr;
    const char* want = "gdi32";
    size_t n = std::strlen(name);
    // "gdi32" or "gdi32.dll", in any case.
    if (n != 5 && !(n == 9 && strncasecmp(name + 5, ".dll", 4) == 0)) return nullptr;
    if (strncasecmp(name, want, 5) != 0) return nullptr;
    return &graphicsModule;
}

CreateDibSectionProc getCreateDibSection(const Module* module, const char* entryName) {
    if (!module || lookupFaultEntry || !entryName) return nullptr;
    // Unlike the module's name, the entry name must match in case.
    if (std::strcmp(entryName, "CreateDIBSection") != 0) return nullptr;
    return &createDibSection;
}

// Sets both flags on each call, so a new fault replaces the old one and LookupFaultNone clears
// both.
void setLookupFault(LookupFault fault) {
    lookupFaultModule = fault == LookupFaultNoModule;
    lookupFaultEntry = fault == LookupFaultNoEntry;
}

// Fills all 256 entries as 0x00RRGGBB. For a 1-bit bitmap entries 2 to 255 repeat entry 0, so that
// an index out of range still reads a defined colour.
void colourTableRgb(const Bitmap* b, uint32_t out[256]) {
    if (b->systemColours) {
        std::memcpy(out, systemPaletteTable(), 256 * sizeof(uint32_t));
        return;
    }
    int n = b->desc.bitsPerPixel == 1 ? 2 : 256;
    for (int i = 0; i < 256; i++) {
        const RgbQuad& q = b->desc.colours[i < n ? i : 0];
        out[i] = uint32_t(q.red) << 16 | uint32_t(q.green) << 8 | q.blue;
    }
}

// Least squared distance over the three channels, at most 3 * 255 * 255 = 195075, so the starting
// value loses to any entry. On a tie the lowest index wins.
uint32_t nearestEntry(const uint32_t table[256], int count, uint32_t v) {
    int r = int(v >> 16) & 255, g = int(v >> 8) & 255, b = int(v) & 255;
    uint32_t best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < count; i++) {
        int dr = int(table[i] >> 16 & 255) - r, dg = int(table[i] >> 8 & 255) - g, db = int(table[i] & 255) - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = uint32_t(i);
            if (d == 0) break;
        }
    }
    return best;
}

namespace {

// The status boxes, the stars and the lines ask for the same few colours
// every frame: the entries chosen are kept with the colours they were
// chosen from, as stored (the system palette's table or a bitmap's own).
struct ChosenEntries {
    // A copy of the bytes and not a pointer, so that a table changed in place is noticed by
    // comparison.
    std::vector<uint8_t> from;
    uint32_t key[64] = {};  // colour + 1; 0 for none
    uint32_t value[64] = {};
};
// One cache for all bitmaps: asking in turn for bitmaps with different colours empties it each
// time.
ChosenEntries chosen;

// Gives the raw table and its length, 8 bytes for 1 bit and 1024 otherwise, so a monochrome table
// never compares equal to a 256-entry one.
const uint8_t* storedColours(const Bitmap* b, size_t& bytes) {
    if (b->systemColours) {
        bytes = 256 * sizeof(uint32_t);
        return reinterpret_cast<const uint8_t*>(systemPaletteTable());
    }
    bytes = size_t(b->desc.bitsPerPixel == 1 ? 2 : 256) * sizeof(RgbQuad);
    return reinterpret_cast<const uint8_t*>(b->desc.colours);
}

}  // namespace

// Turns a colour into what the bitmap stores: the RGB value itself at 32 bits, else the index of
// the nearest entry, from the cache where possible.
uint32_t pixelValueOf(const Bitmap* b, ColorRef colour) {
    uint32_t v = rgbOfColorRef(colour);
    if (b->desc.bitsPerPixel == 32) return v;
    size_t bytes = 0;
    const uint8_t* from = storedColours(b, bytes);
    if (chosen.from.size() != bytes || std::memcmp(chosen.from.data(), from, bytes) != 0) {
        chosen.from.assign(from, from + bytes);
        // The kept indices belong to the old colours, so the keys go as soon as the table differs.
        std::fill(std::begin(chosen.key), std::end(chosen.key), 0u);
    }
    // The top 6 bits of the wrapped product choose one of 64 slots: v = 1 gives 39, v = 2 gives
    // 15. Colours that share a slot replace each other, which costs a new search but never a wrong
    // answer, as the key is compared.
    uint32_t slot = (v * 2654435761u) >> 26;
    if (chosen.key[slot] == v + 1) return chosen.value[slot];
    uint32_t table[256];
    colourTableRgb(b, table);
    uint32_t n = nearestEntry(table, b->desc.bitsPerPixel == 1 ? 2 : 256, v);
    chosen.key[slot] = v + 1;
    chosen.value[slot] = n;
    return n;
}

// The reverse of pixelValueOf. An index beyond the bitmap's own table reads entry 0, while the
// system palette takes the low 8 bits.
uint32_t rgbOfValue(const Bitmap* b, uint32_t v) {
    if (b->desc.bitsPerPixel == 32) return v & 0xFFFFFF;
    if (b->systemColours) return systemPaletteTable()[v & 255];
    const RgbQuad& q = b->desc.colours[v < (b->desc.bitsPerPixel == 1 ? 2u : 256u) ? v : 0];
    return uint32_t(q.red) << 16 | uint32_t(q.green) << 8 | q.blue;
}

// Does no clipping, so x and y must lie inside the bitmap. At 1 bit the leftmost pixel is the
// highest bit: x = 10 is in byte 1, shifted right by 5.
uint32_t readValue(const Bitmap* b, int x, int y) {
    const uint8_t* row = rowOf(b, y);
    switch (b->desc.bitsPerPixel) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 8: return row[x];
    default: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v & 0xFFFFFF;
    }
    }
}

// Takes coordinates inside the bitmap, as readValue does. At 1 bit the neighbours in the byte are
// kept; at 32 bits all four bytes are written.
void writeValue(Bitmap* b, int x, int y, uint32_t v) {
    uint8_t* row = rowOf(b, y);
    switch (b->desc.bitsPerPixel) {
    case 1: {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        if (v & 1)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= uint8_t(~bit);
        break;
    }
    case 8: row[x] = uint8_t(v); break;
    default: std::memcpy(row + 4 * x, &v, 4); break;
    }
}

namespace {

// Combines stored values and not colours: for 8 bits, 0xF0 and 0x3C give 0x30 with RopSrcAnd and
// 0xFC with RopSrcPaint. Both copy operations fall to the default and give s.
uint32_t applyRop(uint32_t d, uint32_t s, RasterOp rop, uint32_t mask) {
    switch (rop) {
    case RopSrcAnd: return d & s;
    case RopSrcPaint: return (d | s) & mask;
    case RopBlackness: return 0;
    case RopWhiteness: return mask;
    default: return s;
    }
}

}  // namespace

// x1 is exclusive and the span is clipped here, so callers may pass one that runs off the bitmap:
// -3 to 5 fills pixels 0 to 4.
void fillSpan(Bitmap* b, int y, int x0, int x1, uint32_t v, RasterOp rop) {
    int bits = b->desc.bitsPerPixel;
    uint32_t mask = bits == 1 ? 1u : bits == 8 ? 0xFFu : 0xFFFFFFu;
    if (x0 < 0) x0 = 0;
    if (x1 > b->desc.width) x1 = b->desc.width;
    if (y < 0 || y >= b->desc.height || x0 >= x1) return;
    if (bits == 8 && rop == RopSrcCopy) {
        std::memset(rowOf(b, y) + x0, int(v & 255), size_t(x1 - x0));
        return;
    }
    if (bits == 32 && rop == RopSrcCopy) {
        uint8_t* row = rowOf(b, y);
        for (int x = x0; x < x1; x++) std::memcpy(row + 4 * x, &v, 4);
        return;
    }
    // Slower general path for 1-bit bitmaps and for operations other than RopSrcCopy, some of
    // which need the old value.
    for (int x = x0; x < x1; x++) writeValue(b, x, y, applyRop(readValue(b, x, y), v & mask, rop, mask));
}

// BMP files: the 14-byte file header, an info header of 40 bytes or more,
// the colour table, the rows. Uncompressed 1, 4, 8, 24 and 32 bits.
Bitmap* loadBitmap(const char* resourceName) {
    // A name hidden by hideResource fails just as an unknown one does.
    const Resource* r = findResource(resourceName, ResourceBitmap);
    return r ? loadBitmapFromMemory(r->data, r->size) : nullptr;
}

Bitmap* loadBitmapFromMemory(const uint8_t* data, size_t size) {
    // 54 bytes cover the file header and the smallest info header, so the fixed offsets read
    // below, the last ending at byte 49, are inside the data.
    if (!data || size < 54) return nullptr;
    const uint8_t* p = data;
    auto u16 = [&](size_t at) { return uint32_t(p[at] | p[at + 1] << 8); };
    // Put together byte by byte, so neither the host's byte order nor the data's alignment
    // matters.
    auto u32 = [&](size_t at) {
        return uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24;
    };
    if (p[0] != 'B' || p[1] != 'M') return nullptr;
    uint32_t bitsOffset = u32(10);
    uint32_t headerSize = u32(14);
    if (headerSize < 40 || 14 + size_t(headerSize) > size) return nullptr;
    int32_t width = int32_t(u32(18));
    int32_t height = int32_t(u32(22));
    uint32_t bits = u16(28);
    uint32_t compression = u32(30);
    uint32_t coloursUsed = u32(46);
    // INT32_MIN is refused because it has no positive counterpart and the negation below would
    // overflow.
    if (compression != 0 || width <= 0 || height == 0 || height == INT32_MIN) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
    bool topDown = height < 0;
    int rows = topDown ? -height : height;
    // Must come before strideOf, which multiplies the width by the bits in int.
    if (width > MaxSide || rows > MaxSide) return nullptr;
    int fileStride = strideOf(width, int(bits));
    // The offset is tested first, so that size - bitsOffset cannot wrap around to a huge number.
    if (bitsOffset > size || size_t(fileStride) * size_t(rows) > size - bitsOffset) return nullptr;
    // A count of 0 or one too large means a full table: at 4 bits, 10 gives 10 entries, while 0 or
    // 300 gives 16. Above 8 bits no table is read.
    int tableSize = bits <= 8 ? (coloursUsed && coloursUsed <= (1u << bits) ? int(coloursUsed) : 1 << bits) : 0;
    size_t tableAt = 14 + size_t(headerSize);
    if (tableAt + size_t(tableSize) * 4 > bitsOffset) return nullptr;

    // Depths without a surface format of their own are widened: 4 bits to 8, and 24 to 32.
    int outBits = bits == 1 ? 1 : bits <= 8 ? 8 : 32;
    Bitmap* b = newBitmap(width, rows, topDown, outBits);
    if (!b) return nullptr;
    for (int i = 0; i < tableSize; i++) {
        const uint8_t* q = p + tableAt + size_t(i) * 4;
        // The file stores blue, green, red and a spare byte, the same order as RgbQuad; the spare
        // byte is dropped.
        b->desc.colours[i] = {q[0], q[1], q[2], 0};
    }
    // Rows are copied in stored order without flipping, since the bitmap was made with the file's
    // own direction.
    for (int stored = 0; stored < rows; stored++) {
        const uint8_t* in = p + bitsOffset + size_t(stored) * size_t(fileStride);
        uint8_t* out = b->desc.pixels + size_t(stored) * size_t(b->desc.stride);
        if (bits == 1 || bits == 8) {
            // The depth is unchanged here, so both strides come from the same strideOf and one
            // copy fills the row, padding included.
            std::memcpy(out, in, size_t(fileStride));
        } else if (bits == 4) {
            // Two pixels to a byte, the high half first: 0x3A gives 3 and then 10.
            for (int x = 0; x < width; x++) out[x] = (x & 1) ? in[x >> 1] & 15 : in[x >> 1] >> 4;
        } else {
            // 3 or 4 bytes to a pixel; the fourth byte, if any, is ignored and stored as zero.
            int step = int(bits) / 8;
            for (int x = 0; x < width; x++) {
                const uint8_t* s = in + x * step;
                uint32_t v = uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0];
                std::memcpy(out + 4 * x, &v, 4);
            }
        }
    }
    return b;
}

namespace {

// The colours b's values stand for, a realized palette's for an 8-bit one.
void rgbTableOf(const Bitmap* b, const Palette* palette, uint32_t table[256]) {
    colourTableRgb(b, table);
    // The palette overrides even a systemColours bitmap, but not a 1-bit one, whose two colours
    // are its own.
    if (palette && b->desc.bitsPerPixel == 8)
        for (int i = 0; i < 256; i++)
            table[i] = uint32_t(palette->entries[i].red) << 16 | uint32_t(palette->entries[i].green) << 8 |
                       palette->entries[i].blue;
}

}  // namespace

// Packs the rows without padding, and rowOf puts the top row first whichever way they are stored.
void readPixelsRgb(const Bitmap* b, const Palette* palette, uint32_t* out) {
    if (!b || !out) return;
    uint32_t table[256];
    rgbTableOf(b, palette, table);
    int w = b->desc.width;
    for (int y = 0; y < b->desc.height; y++) {
        uint32_t* to = out + size_t(y) * size_t(w);
        const uint8_t* row = rowOf(b, y);
        if (b->desc.bitsPerPixel == 8) {
            for (int x = 0; x < w; x++) to[x] = table[row[x]];
        } else if (b->desc.bitsPerPixel == 32) {
            std::memcpy(to, row, size_t(w) * 4);
            for (int x = 0; x < w; x++) to[x] &= 0xFFFFFF;
        } else {
            for (int x = 0; x < w; x++) to[x] = table[readValue(b, x, y)];
        }
    }
}

namespace {

// How many values a row conversion takes at once: one, eight (AVX2's
// gather) or sixty-four (AVX-512's byte permutes).
enum RowWidth { RowsOne, RowsEight, RowsSixtyFour };

// Where a conversion reads its values: the rows of an 8-bit bitmap from
// (sx, sy) on.
struct SourceRows {
    const Bitmap* b;
    int sx, sy;
    const uint8_t* row(int y) const { return rowOf(b, sy + y) + sx; }
};

#if defined(__x86_64__) && defined(__GNUC__)
// Returns how many pixels it converted, the largest multiple of 8 within w, and leaves the rest to
// convertRowOne: of 20 pixels it does 16. It must run only where the processor has AVX2.
__attribute__((target("avx2"))) int convertRowEight(const uint8_t* from, uint32_t* to, int w,
                                                    const uint32_t table[256]) {
    int x = 0;
    const int* base = reinterpret_cast<const int*>(table);
    for (; x + 8 <= w; x += 8) {
        __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + x));
        __m256i indices = _mm256_cvtepu8_epi32(bytes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_i32gather_epi32(base, indices, 4));
    }
    return x;
}

// The table split into its blue, green and red bytes, 256 of each, so that
// four registers of a plane look up 64 values with two permutes and a
// blend. The three planes' bytes are then put in place by unpacking, which
// works within each 16-byte lane: the values are first ordered so that
// lane L holds values 16m + 4L to 16m + 4L + 3 at its bytes 4m to 4m + 3,
// and the unpacks give values 16k to 16k + 15 in the k-th register.
struct PlaneTables {
    __m512i t[3][4];
};

// Four registers of 16 values each, kept in registers between the lookup
// and the stores.
struct SixtyFourValues {
    __m512i v0, v1, v2, v3;
};

__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline SixtyFourValues lookUpSixtyFour(
    const PlaneTables& p, __m512i index) {
    const auto& t = p.t;
    // The groups of four values transposed as a 4 x 4 table (group 4m + L
    // to place 4L + m), so that the unpacks below give the values in order.
    const __m512i laneOrder = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    index = _mm512_maskz_permutexvar_epi32(0xFFFF, laneOrder, index);
    __mmask64 upper = _mm512_movepi8_mask(index);
    __m512i b = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(t[0][0], index, t[0][1]),
                                       _mm512_permutex2var_epi8(t[0][2], index, t[0][3]));
    __m512i g = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(t[1][0], index, t[1][1]),
                                       _mm512_permutex2var_epi8(t[1][2], index, t[1][3]));
    __m512i r = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(t[2][0], index, t[2][1]),
                                       _mm512_permutex2var_epi8(t[2][2], index, t[2][3]));
    const __m512i zero = _mm512_setzero_si512();
    __m512i blueGreenLow = _mm512_unpacklo_epi8(b, g), blueGreenHigh = _mm512_unpackhi_epi8(b, g);
    __m512i redLow = _mm512_unpacklo_epi8(r, zero), redHigh = _mm512_unpackhi_epi8(r, zero);
    return {_mm512_unpacklo_epi16(blueGreenLow, redLow), _mm512_unpackhi_epi16(blueGreenLow, redLow),
            _mm512_unpacklo_epi16(blueGreenHigh, redHigh), _mm512_unpackhi_epi16(blueGreenHigh, redHigh)};
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline PlaneTables planeTablesOf(const uint8_t planes[3][256]) {
    PlaneTables p;
    for (int channel = 0; channel < 3; channel++)
        for (int part = 0; part < 4; part++) p.t[channel][part] = _mm512_loadu_si512(planes[channel] + 64 * part);
    return p;
}

__mmask64 firstBytes(int n) { return n >= 64 ? ~__mmask64(0) : (__mmask64(1) << n) - 1; }

// The first `n` (at most 64) values of `index`, written under masks.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void storeFewSixtyFour(const PlaneTables& p,
                                                                                     __m512i index, uint32_t* to,
                                                                                     int n) {
    SixtyFourValues got = lookUpSixtyFour(p, index);
    const __m512i values[4] = {got.v0, got.v1, got.v2, got.v3};
    for (int k = 0; k < 4 && n > 16 * k; k++) {
        int left = n - 16 * k;
        _mm512_mask_storeu_epi32(to + 16 * k, left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1), values[k]);
    }
}

// The first `n` (at most 64) values, read and written under masks.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void convertFewSixtyFour(const PlaneTables& p,
                                                                                       const uint8_t* from,
                                                                                       uint32_t* to, int n) {
    storeFewSixtyFour(p, _mm512_maskz_loadu_epi8(firstBytes(n), from), to, n);
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline void streamSixtyFour(
    uint32_t* to, const SixtyFourValues& v) {
    __m512i* line = reinterpret_cast<__m512i*>(to);
    _mm512_stream_si512(line, v.v0);
    _mm512_stream_si512(line + 1, v.v1);
    _mm512_stream_si512(line + 2, v.v2);
    _mm512_stream_si512(line + 3, v.v3);
}

// A whole row, 64 values at a time; the few at its ends under masks. Large
// pictures are written past the cache (`stream`, aligned lines only): the
// texture's rows are only read by the upload, and keeping them would push
// the picture out of the cache.
template <bool stream>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) int convertRowSixtyFour(const uint8_t* from, uint32_t* to, int w,
                                                                               const uint8_t planes[3][256]) {
    const PlaneTables p = planeTablesOf(planes);
    int x = 0;
    if (stream) {
        // The values up to the first whole line.
        x = std::min(w, int(((64 - (reinterpret_cast<uintptr_t>(to) & 63)) & 63) / 4));
        if (x > 0) convertFewSixtyFour(p, from, to, x);
    }
    for (; x + 64 <= w; x += 64) {
        __m512i index = _mm512_loadu_si512(from + x);
        SixtyFourValues v = lookUpSixtyFour(p, index);
        if (stream) {
            streamSixtyFour(to + x, v);
        } else {
            _mm512_storeu_si512(to + x, v.v0);
            _mm512_storeu_si512(to + x + 16, v.v1);
            _mm512_storeu_si512(to + x + 32, v.v2);
            _mm512_storeu_si512(to + x + 48, v.v3);
        }
    }
    if (x < w) convertFewSixtyFour(p, from + x, to + x, w - x);
    return w;
}

// `n` values (at most 64) along the rows from (x, y) on, those of two rows
// or more put together; copied into the rows of `copy` where there is one.
template <bool copies>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i runIndices(const SourceRows& s, Bitmap* copy,
                                                                                 int w, int x, int y, int n) {
    if (x + n <= w) {
        __m512i index = _mm512_maskz_loadu_epi8(firstBytes(n), s.row(y) + x);
        if (copies) _mm512_mask_storeu_epi8(rowOf(copy, y) + x, firstBytes(n), index);
        return index;
    }
    alignas(64) uint8_t values[64];
    for (int got = 0; got < n;) {
        int take = std::min(n - got, w - x);
        std::memcpy(values + got, s.row(y) + x, size_t(take));
        if (copies) std::memcpy(rowOf(copy, y) + x, s.row(y) + x, size_t(take));
        got += take;
        x += take;
        if (x == w) x = 0, y++;
    }
    return _mm512_maskz_loadu_epi8(firstBytes(n), values);
}

// A w x h picture into rows one after the other in memory, written as one
// run: every whole line past the cache, those shared by two rows too, only
// the run's first and last few values under masks (a line written through
// the cache among streamed ones waits for memory). With `copies`, the
// values read are stored into `copy`'s rows from the same loop: read once,
// and no band of rows copied ahead.
template <bool copies>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void convertRunSixtyFour(const SourceRows& s, Bitmap* copy,
                                                                                int w, int h, uint32_t* out,
                                                                                const uint8_t planes[3][256]) {
    const PlaneTables p = planeTablesOf(planes);
    const size_t n = size_t(w) * size_t(h);
    const size_t head = std::min(n, size_t((64 - (reinterpret_cast<uintptr_t>(out) & 63)) & 63) / 4);
    size_t done = 0;
    int x = 0, y = 0;
    while (done < n) {
        if (done >= head) {
            // The row's whole lines.
            const uint8_t* row = s.row(y);
            uint8_t* copied = copies ? rowOf(copy, y) : nullptr;
            for (; x + 64 <= w; x += 64, done += 64) {
                __m512i index = _mm512_loadu_si512(row + x);
                if (copies) _mm512_storeu_si512(copied + x, index);
                streamSixtyFour(out + done, lookUpSixtyFour(p, index));
            }
            if (x == w) x = 0, y++;
            if (done == n) break;
        }
        // The run's first values, a line shared by rows, or the last few.
        int k = int(done < head ? head - done : std::min<size_t>(64, n - done));
        __m512i index = runIndices<copies>(s, copy, w, x, y, k);
        if (k == 64)
            streamSixtyFour(out + done, lookUpSixtyFour(p, index));
        else
            storeFewSixtyFour(p, index, out + done, k);
        done += size_t(k);
        for (x += k; x >= w; x -= w) y++;
    }
}

// Streaming stores are weakly ordered; the fence puts them before any store that follows.
void finishStreaming() { _mm_sfence(); }

RowWidth widestRows() {
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
        return RowsSixtyFour;
    return __builtin_cpu_supports("avx2") ? RowsEight : RowsOne;
}
#else
int convertRowEight(const uint8_t*, uint32_t*, int, const uint32_t*) { return 0; }
template <bool stream>
int convertRowSixtyFour(const uint8_t*, uint32_t*, int, const uint8_t (*)[256]) {
    return 0;
}
template <bool copies>
void convertRunSixtyFour(const SourceRows&, Bitmap*, int, int, uint32_t*, const uint8_t (*)[256]) {}
void finishStreaming() {}
RowWidth widestRows() { return RowsOne; }
#endif

const RowWidth processorRows = widestRows();
// 2 MiB of output: 640 x 480 pixels of 4 bytes stay below it and use ordinary stores, while 1024 x
// 768 is over it.
constexpr size_t StreamedBytes = size_t(2) << 20;
// Must be defined after processorRows, since the two are initialised in the order they stand.
RowWidth allowedRows = processorRows;

// 0x00112233 becomes 0x00332211; the top byte is dropped.
uint32_t swapRedBlue(uint32_t v) { return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF); }

void convertRowOne(const uint8_t* from, uint32_t* to, int x0, int x1, const uint32_t table[256]) {
    int x = x0;
    // Reads 8 indices with one load and shifts them out from the low end, which is pixel order
    // just on a little-endian host. Others use the simple loop, which also finishes the last
    // pixels.
    if (std::endian::native == std::endian::little) {
        for (; x + 8 <= x1; x += 8) {
            uint64_t v;
            std::memcpy(&v, from + x, 8);
            for (int k = 0; k < 8; k++) to[x + k] = table[(v >> (8 * k)) & 255];
        }
    }
    for (; x < x1; x++) to[x] = table[from[x]];
}

// A picture's conversion for the screen, chosen once for all its rows.
struct RowConversion {
    uint32_t table[256];
    uint8_t planes[3][256];
    RowWidth rows;
    bool stream;
};

void prepareConversion(RowConversion& c, const uint32_t rgb[256], RowOrder order, int bits, int pitch, int height) {
    for (int i = 0; i < 256; i++) c.table[i] = order == RowsBgr ? swapRedBlue(rgb[i]) : rgb[i];
    c.rows = bits == 8 && (pitch & 3) == 0 ? allowedRows : RowsOne;
    // Rows larger than a core's own cache holds.
    c.stream = size_t(pitch) * size_t(height) > StreamedBytes;
    if (c.rows == RowsSixtyFour)
        for (int i = 0; i < 256; i++)
            for (int channel = 0; channel < 3; channel++) c.planes[channel][i] = uint8_t(c.table[i] >> (8 * channel));
}

// One row of 8-bit values for the screen.
void convertRow(const RowConversion& c, const uint8_t* row, uint32_t* to, int w) {
    int x = 0;
    if (c.rows == RowsSixtyFour)
        x = c.stream ? convertRowSixtyFour<true>(row, to, w, c.planes)
                     : convertRowSixtyFour<false>(row, to, w, c.planes);
    else if (c.rows == RowsEight)
        x = convertRowEight(row, to, w, c.table);
    convertRowOne(row, to, x, w, c.table);
}

uint32_t* rowAt(void* out, int y, int pitch) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + size_t(y) * size_t(pitch));
}

// Streamed rows end in lines they share with the next row, written through
// the cache: each would wait for memory to be read first. Asked for two
// rows ahead, they are there when the row comes.
constexpr int RowsAhead = 2;
// What the whole copy copies before it converts: a core's first cache.
constexpr int CopiedBandBytes = 32 << 10;
void prefetchRowEnds(const RowConversion& c, void* out, int y, int pitch, int w, int h) {
    if (!c.stream || y + RowsAhead >= h) return;
    uint32_t* ahead = rowAt(out, y + RowsAhead, pitch);
    __builtin_prefetch(ahead, 1, 3);
    __builtin_prefetch(ahead + w - 1, 1, 3);
}

// Rows one after the other, streamed: written as one run, so that no line
// they share is written through the cache.
bool convertsOneRun(const RowConversion& c, const void* out, int pitch, int w) {
    return c.rows == RowsSixtyFour && c.stream && pitch == 4 * w && (reinterpret_cast<uintptr_t>(out) & 3) == 0;
}

PictureRows* shownRows = nullptr;

void noteShown(PictureRows& rows, const Bitmap* picture, const uint32_t rgb[256]) {
    rows.shown = picture;
    rows.shownChange = picture->change;
    std::memcpy(rows.shownColours, rgb, sizeof rows.shownColours);
}

}  // namespace

// Takes a RowWidth number and not a count of pixels. The clamp keeps a request from choosing
// instructions that the processor lacks.
void limitPictureRows(int width) { allowedRows = RowWidth(std::clamp(width, int(RowsOne), int(processorRows))); }

// The window is shown every frame: many values read at once, each looked
// up and written where the texture wants it, with no buffer between.
void pictureRowsRgb(const Bitmap* b, const Palette* palette, void* out, int pitch, RowOrder order) {
    if (!b || !out) return;
    uint32_t rgb[256];
    rgbTableOf(b, palette, rgb);
    int w = b->desc.width, bits = b->desc.bitsPerPixel;
    RowConversion c;
    prepareConversion(c, rgb, order, bits, pitch, b->desc.height);
    if (convertsOneRun(c, out, pitch, w)) {
        convertRunSixtyFour<false>({b, 0, 0}, nullptr, w, b->desc.height, static_cast<uint32_t*>(out), c.planes);
        finishStreaming();
        return;
    }
    for (int y = 0; y < b->desc.height; y++) {
        uint32_t* to = rowAt(out, y, pitch);
        const uint8_t* row = rowOf(b, y);
        if (bits == 8) {
            prefetchRowEnds(c, out, y, pitch, w, b->desc.height);
            convertRow(c, row, to, w);
        } else if (bits == 32) {
            for (int x = 0; x < w; x++) {
                uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                to[x] = order == RowsBgr ? swapRedBlue(v) : v & 0xFFFFFF;
            }
        } else {
            for (int x = 0; x < w; x++) to[x] = c.table[readValue(b, x, y)];
        }
    }
    if (c.rows == RowsSixtyFour && c.stream) finishStreaming();
}

void showWindowPictureIn(PictureRows* rows) { shownRows = rows; }

bool copyShowingPicture(Bitmap* picture, const Bitmap* source, int sx, int sy) {
    if (!shownRows || picture->desc.bitsPerPixel != 8 || source->desc.bitsPerPixel != 8) return false;
    int w = picture->desc.width, h = picture->desc.height, pitch = 0;
    void* out = shownRows->lockRows(w, h, pitch);
    if (!out) return false;
    uint32_t rgb[256];
    colourTableRgb(picture, rgb);
    RowConversion c;
    prepareConversion(c, rgb, shownRows->order, 8, pitch, h);
    if (convertsOneRun(c, out, pitch, w)) {
        convertRunSixtyFour<true>({source, sx, sy}, picture, w, h, static_cast<uint32_t*>(out), c.planes);
    } else {
        // A few rows copied first, through the cache, then converted from
        // there: stores through the cache among the streamed ones would hold
        // them up.
        const int band = std::max(1, CopiedBandBytes / std::max(w, 1));
        for (int top = 0; top < h; top += band) {
            int bottom = std::min(h, top + band);
            for (int y = top; y < bottom; y++) std::memcpy(rowOf(picture, y), rowOf(source, sy + y) + sx, size_t(w));
            for (int y = top; y < bottom; y++) {
                prefetchRowEnds(c, out, y, pitch, w, h);
                convertRow(c, rowOf(source, sy + y) + sx, rowAt(out, y, pitch), w);
            }
        }
    }
    if (c.rows == RowsSixtyFour && c.stream) finishStreaming();
    shownRows->unlockRows();
    noteShown(*shownRows, picture, rgb);
    return true;
}

bool updatePictureRows(const Bitmap* picture, PictureRows& rows) {
    if (!picture || picture->desc.width <= 0 || picture->desc.height <= 0) return false;
    uint32_t rgb[256];
    colourTableRgb(picture, rgb);
    if (rows.shown == picture && rows.shownChange == picture->change &&
        std::memcmp(rows.shownColours, rgb, sizeof rgb) == 0)
        return true;
    int pitch = 0;
    void* out = rows.lockRows(picture->desc.width, picture->desc.height, pitch);
    if (!out) return false;
    pictureRowsRgb(picture, nullptr, out, pitch, rows.order);
    rows.unlockRows();
    noteShown(rows, picture, rgb);
    return true;
}

bool writePng(const Bitmap* b, const Palette* palette, const char* path) {
    if (!b || !path || b->desc.width <= 0 || b->desc.height <= 0) return false;
    // Never through a link at the name, as every file the game writes.
    int error = 0;
    std::FILE* file = openFileForWriting(path, error);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    int w = b->desc.width, h = b->desc.height;
    std::vector<uint32_t> rgbPixels(size_t(w) * size_t(h));
    readPixelsRgb(b, palette, rgbPixels.data());
    std::vector<uint8_t> row(size_t(w) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t v = rgbPixels[size_t(y) * size_t(w) + size_t(x)];
            row[size_t(x) * 3] = uint8_t(v >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(v >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(v);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace plat
