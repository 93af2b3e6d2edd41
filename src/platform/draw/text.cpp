// Fonts and text: faces found by the system's font look-up, drawn by FreeType. A font
// is made per call by the game, so resolved faces, sizes and glyphs are
// cached here. Text is crisp on the palette display; in true colour it is
// anti-aliased.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/display.h"
#include "platform/draw/objects.h"
#include "platform/files.h"
#include "platform/system/fonts.h"

namespace plat {

namespace {

// The system font's stand-in: a sans face, 16 pixels from top to bottom.
const char* const defaultFace = "Liberation Sans";
constexpr int DefaultCellHeight = 16;
constexpr size_t MaxSizedFaces = 256;
// Sized faces and their glyphs are kept within this many bytes; a size
// not asked for in this many font look-ups goes in any case.
constexpr size_t MaxCacheBytes = size_t(32) << 20;
constexpr uint64_t StaleUses = 4096;
// Bigger glyphs are not kept: each drawing rasterizes what is seen of them.
constexpr size_t MaxKeptGlyphBytes = size_t(1) << 20;
// What a sized face and a glyph cost besides their pixels, roughly.
constexpr size_t FaceOverhead = 16384;
constexpr size_t GlyphOverhead = 96;

// Faces the game asks for by their classic names, and the metric-compatible
// family that stands in for each.
const char* const faceAliases[][2] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

// Pixels [from, to) of a glyph's row.
struct InkRun {
    int row, from, to;
};

// A glyph's advance and outline box are known once it is loaded; its
// pixels are made only when it is drawn where it can be seen.
struct Glyph {
    int advance = 0;
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;  // outline, pixels from the pen, y down
    bool rendered = false;
    int left = 0, top = 0;  // from the pen position on the baseline
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;  // 0..255, width x rows
    // The spans of coverage of half or more, row by row: what the crisp
    // ink on an 8-bit surface writes, without reading the rest of the box.
    std::vector<InkRun> crisp;
};

struct FileFace {
    FT_Face face = nullptr;
    // The file's bytes, read through the platform's own open (UTF-8 names
    // on every system, regular files only); FreeType reads them in place.
    std::vector<uint8_t> bytes;
    int winAscent = 0, winDescent = 0;  // font units
};

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    int error = 0;
    std::FILE* file = openRegularFile(path.c_str(), error);
    if (!file) return false;
    uint8_t block[65536];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) out.insert(out.end(), block, block + n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok && !out.empty();
}

}  // namespace

struct FontFace {
    FileFace* file = nullptr;
    std::string family;
    FT_Size size = nullptr;
    bool obliqued = false;
    bool antialias = false;
    int ascent = 0, descent = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
    size_t bytes = FaceOverhead;
    uint64_t lastUse = 0;
};

namespace {

FT_Library library = nullptr;
bool libraryFailed = false;

std::map<std::string, FontFile> resolvedFaces;
std::map<std::string, FileFace> fileFaces;
std::map<std::string, FontFace*> sizedFaces;
size_t cachedBytes = 0;
uint64_t useClock = 0;

void clearSizedFaces();

// At exit: the caches go, so that leak checkers see only real leaks.
void releaseFonts() {
    clearSizedFaces();
    for (auto& entry : fileFaces)
        if (entry.second.face) FT_Done_Face(entry.second.face);
    fileFaces.clear();
    resolvedFaces.clear();
    if (library) FT_Done_FreeType(library);
    releaseFontFiles();
    library = nullptr;
    libraryFailed = true;
}

// Text that can't be drawn for want of a font says why once, on standard
// error; the game goes on without it.
void reportMissingFont(const std::string& what) {
    static bool reported = false;
    if (reported) return;
    reported = true;
    std::fprintf(stderr, "pelikor: %s: text is not drawn\n", what.c_str());
}

bool initLibrary() {
    if (library) return true;
    if (libraryFailed) return false;
    if (FT_Init_FreeType(&library) != 0) {
        libraryFailed = true;
        library = nullptr;
        reportMissingFont("FreeType could not start");
        return false;
    }
    std::atexit(releaseFonts);
    return true;
}

// The look-up may answer with some other face: take it only when it is the
// family asked for or its stand-in; otherwise the default face.
bool resolve(const char* face, bool bold, bool italic, FontFile& out) {
    const char* want = face && *face ? face : defaultFace;
    std::string key = std::string(want) + (bold ? "|b" : "|r") + (italic ? "i" : "");
    for (char& c : key) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    auto found = resolvedFaces.find(key);
    if (found != resolvedFaces.end()) {
        out = found->second;
        return true;
    }
    const char* standIn = nullptr;
    for (const auto& alias : faceAliases)
        if (strcasecmp(alias[0], want) == 0) standIn = alias[1];
    FontFile r;
    bool ok = findFontFile(want, bold, italic, r);
    bool accepted =
        ok && (strcasecmp(r.family.c_str(), want) == 0 || (standIn && strcasecmp(r.family.c_str(), standIn) == 0));
    if (!accepted && standIn)
        accepted = findFontFile(standIn, bold, italic, r) && strcasecmp(r.family.c_str(), standIn) == 0;
    if (!accepted && want != defaultFace) accepted = findFontFile(defaultFace, bold, italic, r);
    if (!accepted) ok = findFontFile("sans-serif", bold, italic, r);
    if (!accepted && !ok) return false;
    resolvedFaces[key] = r;
    out = r;
    return true;
}

FileFace* openFile(const FontFile& r) {
    std::string key = r.path + "#" + std::to_string(r.index);
    auto found = fileFaces.find(key);
    if (found != fileFaces.end()) return found->second.face ? &found->second : nullptr;
    FileFace& f = fileFaces[key];
    if (!readWholeFile(r.path, f.bytes) ||
        FT_New_Memory_Face(library, f.bytes.data(), FT_Long(f.bytes.size()), r.index, &f.face) != 0) {
        f.face = nullptr;
        std::vector<uint8_t>().swap(f.bytes);
        return nullptr;
    }
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        f.winAscent = os2->usWinAscent;
        f.winDescent = os2->usWinDescent;
    } else {
        f.winAscent = f.face->ascender;
        f.winDescent = -f.face->descender;
    }
    if (f.winAscent + f.winDescent <= 0) {
        f.winAscent = f.face->units_per_EM;
        f.winDescent = 0;
    }
    return &f;
}

void destroySizedFace(FontFace* face) {
    cachedBytes -= face->bytes;
    if (face->size) FT_Done_Size(face->size);
    delete face;
}

void clearSizedFaces() {
    for (auto& entry : sizedFaces) destroySizedFace(entry.second);
    sizedFaces.clear();
}

void dropPixels(FontFace* face) {
    for (auto& entry : face->glyphs) {
        Glyph& g = entry.second;
        if (!g.rendered) continue;
        size_t n = g.coverage.size() + g.crisp.size() * sizeof(InkRun);
        std::vector<uint8_t>().swap(g.coverage);
        std::vector<InkRun>().swap(g.crisp);
        g.rendered = false;
        face->bytes -= n;
        cachedBytes -= n;
    }
}

// Sizes unused for a while go; then the least recently used, until the
// cache is within its bytes and count. The face in use stays, though its
// pixels go when it alone is too big.
void trimCache(const FontFace* keep) {
    for (auto it = sizedFaces.begin(); it != sizedFaces.end();) {
        if (it->second != keep && useClock - it->second->lastUse > StaleUses) {
            destroySizedFace(it->second);
            it = sizedFaces.erase(it);
        } else {
            ++it;
        }
    }
    while (cachedBytes > MaxCacheBytes || sizedFaces.size() > MaxSizedFaces) {
        auto oldest = sizedFaces.end();
        for (auto it = sizedFaces.begin(); it != sizedFaces.end(); ++it)
            if (it->second != keep && (oldest == sizedFaces.end() || it->second->lastUse < oldest->second->lastUse))
                oldest = it;
        if (oldest == sizedFaces.end()) break;
        destroySizedFace(oldest->second);
        sizedFaces.erase(oldest);
    }
    if (cachedBytes > MaxCacheBytes)
        for (auto& entry : sizedFaces)
            if (entry.second == keep) dropPixels(entry.second);
}

}  // namespace

bool isPaletteDisplay();

FontFace* resolveFont(Font* f) {
    if (!initLibrary()) return nullptr;
    int height = f ? f->height : 0;
    bool bold = f && f->weight >= 600;
    bool italic = f && f->italic;
    const char* name = f ? f->faceName : nullptr;
    bool antialias = !isPaletteDisplay();
    char key[160];
    std::snprintf(key, sizeof key, "%s|%d|%d|%d|%d", name ? name : "", height, bold, italic, antialias);
    for (char* c = key; *c; c++) *c = char(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    auto found = sizedFaces.find(key);
    if (found != sizedFaces.end()) {
        found->second->lastUse = ++useClock;
        return found->second;
    }

    FontFile r;
    if (!resolve(name, bold, italic, r)) {
        reportMissingFont(std::string(fontSourceName()) + " offers no font at all (asked for \"" +
                          (name && *name ? name : defaultFace) + "\", then \"" + defaultFace + "\" and sans-serif)");
        return nullptr;
    }
    FileFace* file = openFile(r);
    if (!file) {
        reportMissingFont("the font file " + r.path + " can't be opened");
        return nullptr;
    }
    FontFace* face = new FontFace;
    face->lastUse = ++useClock;
    face->file = file;
    face->obliqued = r.obliqued;
    face->family = r.family;
    face->antialias = antialias;
    // A positive height is the cell (ascent + descent), negative the em.
    int cell = height == 0 ? DefaultCellHeight : height;
    double units = file->winAscent + file->winDescent;
    double ppem;
    if (cell > 0) {
        ppem = cell * double(file->face->units_per_EM) / units;
        face->ascent = int(std::lround(cell * file->winAscent / units));
        face->descent = cell - face->ascent;
    } else {
        ppem = -cell;
        face->ascent = int(std::lround(file->winAscent * ppem / file->face->units_per_EM));
        face->descent = int(std::lround(file->winDescent * ppem / file->face->units_per_EM));
    }
    if (FT_New_Size(file->face, &face->size) != 0) {
        delete face;
        return nullptr;
    }
    FT_Activate_Size(face->size);
    FT_Set_Char_Size(file->face, 0, FT_F26Dot6(std::lround(ppem * 64.0)), 72, 72);
    sizedFaces[key] = face;
    cachedBytes += face->bytes;
    trimCache(face);
    return face;
}

void destroyFont(Font* f) { delete f; }

const char* resolvedFontFamily(Font* f) {
    FontFace* face = resolveFont(f);
    return face ? face->family.c_str() : nullptr;
}

namespace {

bool loadGlyph(FontFace* face, uint32_t codepoint) {
    FT_Face ft = face->file->face;
    FT_Activate_Size(face->size);
    FT_Int32 flags = FT_LOAD_DEFAULT | (face->antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(ft, codepoint, flags) != 0) return false;
    if (face->obliqued) FT_GlyphSlot_Oblique(ft->glyph);
    return true;
}

// The glyph's advance and box, without its pixels.
Glyph* glyphOf(FontFace* face, uint32_t codepoint) {
    auto found = face->glyphs.find(codepoint);
    if (found != face->glyphs.end()) return &found->second;
    Glyph& g = face->glyphs[codepoint];
    face->bytes += GlyphOverhead;
    cachedBytes += GlyphOverhead;
    if (!loadGlyph(face, codepoint)) return &g;
    FT_GlyphSlot slot = face->file->face->glyph;
    g.advance = int((slot->advance.x + 32) >> 6);
    FT_BBox box;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Get_CBox(&slot->outline, &box);
    } else {
        box.xMin = FT_Pos(slot->bitmap_left) * 64;
        box.yMax = FT_Pos(slot->bitmap_top) * 64;
        box.xMax = box.xMin + FT_Pos(slot->bitmap.width) * 64;
        box.yMin = box.yMax - FT_Pos(slot->bitmap.rows) * 64;
    }
    // A pixel of margin: the box only decides what cannot be seen.
    g.boxLeft = int(box.xMin >> 6) - 1;
    g.boxRight = int((box.xMax + 63) >> 6) + 1;
    g.boxTop = -int((box.yMax + 63) >> 6) - 1;
    g.boxBottom = -int(box.yMin >> 6) + 1;
    return &g;
}

// The glyph's pixels, made on first need.
void renderGlyph(FontFace* face, uint32_t codepoint, Glyph& g) {
    if (g.rendered) return;
    g.rendered = true;
    if (!loadGlyph(face, codepoint)) return;
    FT_Face ft = face->file->face;
    FT_Render_Glyph(ft->glyph, face->antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
    const FT_Bitmap& bm = ft->glyph->bitmap;
    g.left = ft->glyph->bitmap_left;
    g.top = ft->glyph->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    g.coverage.assign(size_t(g.width) * size_t(g.rows), 0);
    face->bytes += g.coverage.size();
    cachedBytes += g.coverage.size();
    for (int y = 0; y < g.rows; y++) {
        const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        for (int x = 0; x < g.width; x++) {
            uint8_t c = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
            g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = c;
        }
    }
    for (int y = 0; y < g.rows; y++) {
        const uint8_t* row = g.coverage.data() + size_t(y) * size_t(g.width);
        for (int x = 0; x < g.width;) {
            if (row[x] < 128) {
                x++;
                continue;
            }
            int from = x;
            while (x < g.width && row[x] >= 128) x++;
            g.crisp.push_back({y, from, x});
        }
    }
    face->bytes += g.crisp.size() * sizeof(InkRun);
    cachedBytes += g.crisp.size() * sizeof(InkRun);
}

// One code point of UTF-8; a stray byte stands for itself.
uint32_t nextCodepoint(const char*& p, const char* end) {
    uint8_t c = uint8_t(*p++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (!extra || end - p < extra) return c;
    uint32_t v = c & (0x3F >> extra);
    for (int i = 0; i < extra; i++) {
        if ((uint8_t(p[i]) & 0xC0) != 0x80) return c;
        v = v << 6 | (uint8_t(p[i]) & 0x3F);
    }
    p += extra;
    return v;
}

int lengthOf(const char* text, int length) { return length < 0 ? int(std::strlen(text)) : length; }

}  // namespace

Size getTextExtent(Dc* dc, const char* text, int length) {
    if (!dc || !text) return {0, 0};
    FontFace* face = resolveFont(dc->font);
    if (!face) return {0, 0};
    int width = 0;
    const char* p = text;
    const char* end = text + lengthOf(text, length);
    while (p < end) width += glyphOf(face, nextCodepoint(p, end))->advance;
    trimCache(face);
    return {width, face->ascent + face->descent};
}

namespace {

struct Ink {
    uint32_t value, rgb;
    bool blend;
};

// Coverage of width x rows with its top left at (left, top) of b, clipped
// to the surface once; the crisp ink on an 8-bit surface (glyphs too big to
// keep) writes its rows straight, eight pixels at a time.
void drawCoverage(Bitmap* b, const uint8_t* coverage, int width, int rows, int left, int top, const Ink& ink) {
    int x0 = std::max(0, -left), x1 = std::min(width, b->desc.width - left);
    int y0 = std::max(0, -top), y1 = std::min(rows, b->desc.height - top);
    for (int gy = y0; gy < y1; gy++) {
        const uint8_t* from = coverage + size_t(gy) * size_t(width);
        int py = top + gy;
        if (!ink.blend && b->desc.bitsPerPixel == 8) {
            // Eight pixels at a time: the bytes whose coverage is half or more
            // (the top bit) take the ink, the others stay as they were.
            uint8_t* row = rowOf(b, py);
            const uint64_t ink8 = 0x0101010101010101ull * (ink.value & 0xFF);
            int gx = x0;
            for (; gx + 8 <= x1; gx += 8) {
                uint64_t c, under;
                std::memcpy(&c, from + gx, 8);
                uint64_t take = ((c & 0x8080808080808080ull) >> 7) * 0xFF;
                if (!take) continue;
                std::memcpy(&under, row + (left + gx), 8);
                under = (under & ~take) | (ink8 & take);
                std::memcpy(row + (left + gx), &under, 8);
            }
            for (; gx < x1; gx++)
                if (from[gx] >= 128) row[left + gx] = uint8_t(ink.value);
            continue;
        }
        for (int gx = x0; gx < x1; gx++) {
            int px = left + gx;
            int c = from[gx];
            if (c == 0) continue;
            if (!ink.blend) {
                if (c >= 128) writeValue(b, px, py, ink.value);
                continue;
            }
            uint32_t under = readValue(b, px, py), mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int fg = int(ink.rgb >> shift) & 255, bg = int(under >> shift) & 255;
                mixed |= uint32_t((fg * c + bg * (255 - c) + 127) / 255) << shift;
            }
            writeValue(b, px, py, mixed);
        }
    }
}

// A kept glyph's crisp spans with its top left at (left, top) of an 8-bit
// surface, each clipped to it.
void drawInkRuns(Bitmap* b, const std::vector<InkRun>& runs, int left, int top, uint8_t value) {
    for (const InkRun& r : runs) {
        int y = top + r.row;
        if (y < 0 || y >= b->desc.height) continue;
        int x0 = std::max(0, left + r.from), x1 = std::min(b->desc.width, left + r.to);
        if (x0 < x1) std::memset(rowOf(b, y) + x0, value, size_t(x1 - x0));
    }
}

// A glyph too big to keep is rasterized each time it is drawn, and only the
// part of it that lies on the surface.
void drawLargeGlyph(Bitmap* b, FontFace* face, uint32_t codepoint, const Glyph& g, int penX, int baseline,
                    const Ink& ink) {
    int left = std::max(0, penX + g.boxLeft), right = std::min(b->desc.width, penX + g.boxRight);
    int top = std::max(0, baseline + g.boxTop), bottom = std::min(b->desc.height, baseline + g.boxBottom);
    if (left >= right || top >= bottom || !loadGlyph(face, codepoint)) return;
    FT_GlyphSlot slot = face->file->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    int width = right - left, rows = bottom - top;
    // Grey levels for both displays: the crisp display takes those of half
    // or more, which stays the same wherever the surface cuts the glyph.
    static std::vector<uint8_t> coverage;
    coverage.assign(size_t(width) * size_t(rows), 0);
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.width = unsigned(width);
    target.rows = unsigned(rows);
    target.pitch = width;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    target.num_grays = 256;
    target.buffer = coverage.data();
    // The surface's part of the glyph moved to the bitmap's origin, its
    // bottom left; FreeType's y goes up from the baseline.
    FT_Outline_Translate(&slot->outline, FT_Pos(penX - left) * 64, FT_Pos(bottom - baseline) * 64);
    if (FT_Outline_Get_Bitmap(library, &slot->outline, &target) != 0) return;
    drawCoverage(b, coverage.data(), width, rows, left, top, ink);
}

}  // namespace

// (x, y) is the top left of the text's cell; an opaque background fills
// the cell first.
bool textOut(Dc* dc, int x, int y, const char* text, int length) {
    if (!dc || !text || !dc->bitmap) return false;
    FontFace* face = resolveFont(dc->font);
    if (!face) return false;
    Bitmap* b = dc->bitmap;
    markChanged(b);
    const char* end = text + lengthOf(text, length);
    if (dc->bkMode == BkOpaque) {
        Size extent = getTextExtent(dc, text, int(end - text));
        uint32_t back = pixelValueOf(b, dc->bkColour);
        for (int row = y; row < y + extent.cy; row++) fillSpan(b, row, x, x + extent.cx, back, RopSrcCopy);
    }
    const Ink ink = {pixelValueOf(b, dc->textColour), rgbOfColorRef(dc->textColour),
                     face->antialias && b->desc.bitsPerPixel == 32};
    int penX = x, baseline = y + face->ascent;
    for (const char* p = text; p < end;) {
        uint32_t codepoint = nextCodepoint(p, end);
        Glyph* g = glyphOf(face, codepoint);
        // Glyphs wholly off the surface are never rasterized.
        bool seen = penX + g->boxRight > 0 && penX + g->boxLeft < b->desc.width && baseline + g->boxBottom > 0 &&
                    baseline + g->boxTop < b->desc.height;
        size_t area = size_t(g->boxRight - g->boxLeft) * size_t(g->boxBottom - g->boxTop);
        if (seen && area > MaxKeptGlyphBytes) {
            drawLargeGlyph(b, face, codepoint, *g, penX, baseline, ink);
        } else if (seen) {
            renderGlyph(face, codepoint, *g);
            if (!ink.blend && b->desc.bitsPerPixel == 8)
                drawInkRuns(b, g->crisp, penX + g->left, baseline - g->top, uint8_t(ink.value));
            else
                drawCoverage(b, g->coverage.data(), g->width, g->rows, penX + g->left, baseline - g->top, ink);
        }
        penX += g->advance;
    }
    trimCache(face);
    return true;
}

size_t fontCacheBytes() { return cachedBytes; }

}  // namespace plat
