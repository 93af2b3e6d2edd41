// Drawing contexts and the objects they hold: pens, brushes, fonts, bitmaps
// and palettes, with the classic selection rules and defaults. Also the
// display: its capabilities, the window's picture and the system palette.
#include <cstdlib>
#include <cstring>

#include "platform/draw/display.h"
#include "platform/draw/objects.h"
#include "platform/draw_testing.h"

namespace plat {

// Where the halftone palette keeps each colour of the 6 x 6 x 6 cube
// (r + 6 g + 36 b by level).
// clang-format off
const uint8_t halftoneCubeIndex[216] = {
    0,   29,  30,  31,  32,  249, 33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,
    45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  250, 250, 57,  58,  59,  251,
    60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  250, 90,  91,  92,  93,  94,
    95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 227,
    112, 113, 114, 115, 116, 117, 118, 119, 151, 120, 121, 122, 123, 124, 228, 125, 126, 229,
    133, 162, 135, 131, 132, 137, 166, 134, 140, 130, 136, 143, 138, 139, 174, 141, 142, 177,
    129, 144, 145, 146, 147, 148, 149, 150, 157, 152, 153, 154, 155, 156, 192, 158, 159, 160,
    161, 196, 163, 164, 165, 127, 199, 167, 168, 169, 170, 171, 172, 173, 207, 175, 176, 210,
    178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 224, 193, 194, 195,
    252, 252, 197, 198, 128, 253, 252, 200, 201, 202, 203, 204, 205, 206, 230, 208, 209, 231,
    211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 254, 223, 232, 225, 226, 255,
};
// clang-format on

namespace {

// The twenty static colours of a palette device, first ten and last ten.
// clang-format off
const uint8_t staticColours[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
// clang-format on

void buildHalftone(PaletteEntry out[256]) {
    // Marks the cells that already have a colour. The fill order matters: static colours first,
    // then the cube, which may write over a static cell, and last the greys, which take only what
    // is left.
    bool taken[256] = {};
    for (int i = 0; i < 20; i++) {
        // The last ten statics go to the top of the table: i = 10 lands on 246 and i = 19 on 255.
        int at = i < 10 ? i : 236 + i;
        out[at] = {staticColours[i][0], staticColours[i][1], staticColours[i][2], 0};
        taken[at] = true;
    }
    bool cube[256] = {};
    for (int c = 0; c < 216; c++) {
        int at = halftoneCubeIndex[c];
        // Cube colours 30, 31 and 84 all map to cell 250, for example. Colour 30 is (0, 255, 0),
        // the same as the static colour there, and the other two must not replace it.
        if (cube[at]) continue;  // shared cells: the first one's colour
        cube[at] = taken[at] = true;
        // Undoes r + 6 g + 36 b and spreads levels 0 to 5 over 0 to 255: c = 35 gives levels 5, 5,
        // 0 and so (255, 255, 0).
        out[at] = {uint8_t(51 * (c % 6)), uint8_t(51 * (c / 6 % 6)), uint8_t(51 * (c / 36)), 0};
    }
    int spare = 0;
    for (int i = 0; i < 256; i++) spare += taken[i] ? 0 : 1;
    // The rest is a grey ramp between the cube's greys.
    for (int i = 0, k = 0; i < 256; i++) {
        if (taken[i]) continue;
        k++;
        // Evenly spaced and rounded, leaving out black and white, which the table already has. The
        // 32 free cells (10 to 28 and 233 to 245) give 8 for k = 1 and 247 for k = 32.
        uint8_t v = uint8_t((255 * k + (spare + 1) / 2) / (spare + 1));
        out[i] = {v, v, v, 0};
    }
}

uint32_t systemPalette[256];
bool systemPaletteReady = false;

// The halftone colours go in only while the flag is down, so calling this again does not undo what
// realizePalette has written since.
void ensureSystemPalette() {
    if (systemPaletteReady) return;
    PaletteEntry e[256];
    buildHalftone(e);
    for (int i = 0; i < 256; i++) systemPalette[i] = uint32_t(e[i].red) << 16 | uint32_t(e[i].green) << 8 | e[i].blue;
    systemPaletteReady = true;
}

bool displayKindChosen = false;
DisplayKind chosenKind = DisplayPalette;
// The override replaces only the raster caps and the bits per pixel in getDeviceCaps; the display
// kind stays as it is.
bool capsOverridden = false;
int overriddenRasterCaps = 0;
int overriddenBits = 0;
int displayWidth = 1024;
int displayHeight = 768;

// Classic defaults: black pen, white brush, the system font.
Pen whitePen, blackPen, nullPen;
Brush whiteBrush, blackBrush, nullBrush;
Font defaultFont;
Bitmap* stockMonoBitmap = nullptr;

void makeStock() {
    static bool made = false;
    if (made) return;
    made = true;
    whitePen.colour = rgb(255, 255, 255);
    blackPen.colour = rgb(0, 0, 0);
    nullPen.style = PenNull;
    whiteBrush.colour = rgb(255, 255, 255);
    blackBrush.colour = rgb(0, 0, 0);
    nullBrush.null = true;
    // The pens, brushes and font here are static objects, so deleting one would be undefined
    // behaviour. The stock flag makes deleteObject and letGo leave them alone, whatever their
    // selection count.
    for (Selectable* s :
         {static_cast<Selectable*>(&whitePen), static_cast<Selectable*>(&blackPen), static_cast<Selectable*>(&nullPen),
          static_cast<Selectable*>(&whiteBrush), static_cast<Selectable*>(&blackBrush),
          static_cast<Selectable*>(&nullBrush), static_cast<Selectable*>(&defaultFont)})
        s->stock = true;
    stockMonoBitmap = newBitmap(1, 1, true, 1);
    stockMonoBitmap->stock = true;
}

// One overload per type lets the templates below free an object as what it really is. Selectable
// has no virtual destructor, so deleting through a Selectable pointer would be wrong.
void destroy(Bitmap* b) { destroyBitmap(b); }
void destroy(Pen* p) { delete p; }
void destroy(Brush* b) { delete b; }
void destroy(Font* f) { destroyFont(f); }
void destroy(Palette* p) { delete p; }

template <typename T>
void hold(T* o) {
    if (o) o->selections++;
}

// Gives up one selection and carries out a delete that was put off while the object was in use.
// Without a pending delete, an object that no DC holds stays alive and belongs to its creator.
template <typename T>
void letGo(T* o) {
    if (!o) return;
    o->selections--;
    if (o->selections <= 0 && o->deletePending && !o->stock) destroy(o);
}

template <typename T>
T* swapIn(T*& slot, T* o) {
    T* previous = slot;
    // The new object is held before the old one is let go, because they can be the same.
    // Reselecting a pen with one selection and a pending delete goes 1, 2, 1 and survives; the
    // other order would reach 0 and free it while the slot still points to it.
    hold(o);
    slot = o;
    letGo(previous);
    // A pending delete of the previous object has happened now; the caller
    // gets back a pointer only to identify it.
    return previous;
}

// An object still selected is only marked, and the last letGo frees it. A pen held by two DCs thus
// outlives its delete until both have dropped it.
template <typename T>
void deleteObject(T* o) {
    if (!o || o->stock) return;
    if (o->selections > 0)
        o->deletePending = true;
    else
        destroy(o);
}

// Leaves the bitmap and the palette null; the callers put in the bitmap and hold it themselves.
// Each default is held because deleteDc lets go of every slot.
Dc* newDc() {
    makeStock();
    Dc* dc = new Dc;
    dc->pen = &blackPen;
    dc->brush = &whiteBrush;
    dc->font = &defaultFont;
    hold(dc->pen);
    hold(dc->brush);
    hold(dc->font);
    return dc;
}

}  // namespace

// Hands out the live table, not a copy: a later realizePalette shows through the same pointer.
const uint32_t* systemPaletteTable() {
    ensureSystemPalette();
    return systemPalette;
}

void systemPaletteRgb(uint32_t out[256]) { std::memcpy(out, systemPaletteTable(), sizeof systemPalette); }

// Only lowers the flag. The table keeps its old values until the next use rebuilds the halftone
// colours over them.
void resetSystemPalette() { systemPaletteReady = false; }

DisplayKind displayKind() {
    if (!displayKindChosen) {
        const char* env = std::getenv("PELIKOR_DISPLAY");
        // Only the exact text "truecolor" selects true colour; an unset variable or any other
        // value means the palette display. The result is kept, so later changes to the environment
        // have no effect.
        chosenKind = env && std::strcmp(env, "truecolor") == 0 ? DisplayTrueColor : DisplayPalette;
        displayKindChosen = true;
    }
    return chosenKind;
}

// Takes the place of the environment's choice, even before it was read. Pictures that exist
// already keep their depth.
void setDisplayKind(DisplayKind k) {
    chosenKind = k;
    displayKindChosen = true;
}

bool isPaletteDisplay() { return displayKind() == DisplayPalette; }

void overrideDisplayCaps(int rasterCaps, int bitsPerPixel) {
    capsOverridden = true;
    overriddenRasterCaps = rasterCaps;
    overriddenBits = bitsPerPixel;
}
void clearDisplayCapsOverride() { capsOverridden = false; }

void setDisplayResolution(int width, int height) {
    displayWidth = width;
    displayHeight = height;
}

// Every DC reports the display's capabilities: memory DCs are made
// compatible with the screen.
int getDeviceCaps(const Dc*, DeviceCap cap) {
    bool palette = isPaletteDisplay();
    switch (cap) {
    case CapRasterCaps:
        if (capsOverridden) return overriddenRasterCaps;
        return palette ? RasterCapsPalette : 0;
    case CapBitsPixel:
        if (capsOverridden) return overriddenBits;
        return palette ? 8 : 32;
    case CapSizePalette: return palette ? 256 : 0;
    case CapHorzRes: return displayWidth;
    case CapVertRes: return displayHeight;
    }
    return 0;
}

Bitmap* createWindowPicture(int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    Bitmap* b = newBitmap(width, height, true, isPaletteDisplay() ? 8 : 32);
    // An 8-bit picture holds system palette indices, so its colours follow the system palette
    // rather than a table of its own.
    if (b && b->desc.bitsPerPixel == 8) b->systemColours = true;
    return b;
}

Bitmap* resizeWindowPicture(Bitmap* old, int width, int height) {
    Bitmap* b = createWindowPicture(width, height);
    // On failure the old picture is returned untouched and stays in use.
    if (!b) return old;
    // Contents carry over only at equal depth, since the rows are copied as raw bytes. After a
    // change between 8 and 32 bits nothing is copied.
    if (old && old->desc.bitsPerPixel == b->desc.bitsPerPixel) {
        int w = old->desc.width < b->desc.width ? old->desc.width : b->desc.width;
        int h = old->desc.height < b->desc.height ? old->desc.height : b->desc.height;
        size_t bytes = size_t(w) * size_t(b->desc.bitsPerPixel / 8);
        for (int y = 0; y < h; y++) std::memcpy(rowOf(b, y), rowOf(old, y), bytes);
    }
    deleteBitmap(old);
    return b;
}

Dc* createWindowDc(Bitmap* picture) {
    Dc* dc = newDc();
    dc->window = true;
    dc->bitmap = picture;
    hold(picture);
    return dc;
}

// Starts on the shared 1 x 1 monochrome bitmap, so a bitmap must be selected before any useful
// drawing. newDc has to run first, as it creates that bitmap.
Dc* createCompatibleDc(Dc*) {
    Dc* dc = newDc();
    dc->bitmap = stockMonoBitmap;
    hold(dc->bitmap);
    return dc;
}

// Letting go may free objects whose delete was waiting for this DC. Empty slots are fine, as letGo
// ignores null.
void deleteDc(Dc* dc) {
    if (!dc) return;
    letGo(dc->bitmap);
    letGo(dc->pen);
    letGo(dc->brush);
    letGo(dc->font);
    letGo(dc->palette);
    delete dc;
}

Bitmap* selectBitmap(Dc* dc, Bitmap* b) {
    // The window's DC always draws into the window.
    if (!dc || !b || dc->window) return nullptr;
    return swapIn(dc->bitmap, b);
}

Bitmap* currentBitmap(const Dc* dc) { return dc ? dc->bitmap : nullptr; }

Pen* createPen(PenStyle style, int width, ColorRef colour) {
    Pen* p = new Pen;
    p->style = style;
    p->width = width;
    p->colour = colour & 0xFFFFFF;
    return p;
}

Brush* createSolidBrush(ColorRef colour) {
    Brush* b = new Brush;
    b->colour = colour & 0xFFFFFF;
    return b;
}

Font* createFont(int height, int weight, bool italic, const char* face) {
    Font* f = new Font;
    f->height = height;
    f->weight = weight;
    f->italic = italic;
    // Copies at most 63 characters; the array starts zeroed, so the last byte stays 0 and a longer
    // name is cut but still terminated.
    if (face) std::strncpy(f->faceName, face, sizeof f->faceName - 1);
    return f;
}

void deletePen(Pen* p) { deleteObject(p); }
void deleteBrush(Brush* b) { deleteObject(b); }
void deleteFont(Font* f) { deleteObject(f); }
void deletePalette(Palette* p) { deleteObject(p); }

Pen* stockPen(StockObject which) {
    makeStock();
    switch (which) {
    case StockWhitePen: return &whitePen;
    case StockNullPen: return &nullPen;
    case StockBlackPen: return &blackPen;
    default: return nullptr;
    }
}

Brush* stockBrush(StockObject which) {
    makeStock();
    switch (which) {
    case StockWhiteBrush: return &whiteBrush;
    case StockBlackBrush: return &blackBrush;
    case StockNullBrush: return &nullBrush;
    default: return nullptr;
    }
}

Font* stockFont(StockObject which) {
    makeStock();
    return which == StockDefaultFont ? &defaultFont : nullptr;
}

Pen* selectPen(Dc* dc, Pen* p) { return dc && p ? swapIn(dc->pen, p) : nullptr; }
Brush* selectBrush(Dc* dc, Brush* b) { return dc && b ? swapIn(dc->brush, b) : nullptr; }
Font* selectFont(Dc* dc, Font* f) { return dc && f ? swapIn(dc->font, f) : nullptr; }

ColorRef setTextColor(Dc* dc, ColorRef c) {
    // Stored colours are masked to 24 bits, so this value cannot be confused with a previous
    // colour set here.
    if (!dc) return 0xFFFFFFFF;
    ColorRef old = dc->textColour;
    dc->textColour = c & 0xFFFFFF;
    return old;
}
ColorRef setBkColor(Dc* dc, ColorRef c) {
    if (!dc) return 0xFFFFFFFF;
    ColorRef old = dc->bkColour;
    dc->bkColour = c & 0xFFFFFF;
    return old;
}
int setBkMode(Dc* dc, int mode) {
    if (!dc || (mode != BkTransparent && mode != BkOpaque)) return 0;
    int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}
int setStretchBltMode(Dc* dc, int mode) {
    if (!dc || mode < StretchBlackOnWhite || mode > StretchColorOnColor) return 0;
    int old = dc->stretchMode;
    dc->stretchMode = mode;
    return old;
}
ColorRef getTextColor(const Dc* dc) { return dc ? dc->textColour : 0; }
ColorRef getBkColor(const Dc* dc) { return dc ? dc->bkColour : 0; }
int getBkMode(const Dc* dc) { return dc ? dc->bkMode : 0; }
int getStretchBltMode(const Dc* dc) { return dc ? dc->stretchMode : 0; }

Palette* createHalftonePalette(Dc*) {
    Palette* p = new Palette;
    buildHalftone(p->entries);
    return p;
}

// The entries are copied, so the caller keeps its array. Cells past count stay zero and are
// neither handed out by getPaletteEntries nor realized.
Palette* createPalette(const PaletteEntry* entries, int count) {
    if (!entries || count <= 0 || count > 256) return nullptr;
    Palette* p = new Palette;
    for (int i = 0; i < count; i++) p->entries[i] = entries[i];
    p->count = count;
    return p;
}

int getPaletteEntries(const Palette* p, int start, int count, PaletteEntry* out) {
    if (!p || !out || start < 0 || count <= 0 || start >= p->count) return 0;
    // Compares against what remains instead of adding start and count, which could overflow. With
    // 256 entries, start 250 and count 20 give 6.
    if (count > p->count - start) count = p->count - start;
    for (int i = 0; i < count; i++) out[i] = p->entries[start + i];
    return count;
}

// A DC starts without a palette, so the first successful selection returns null too. The system
// palette does not change until realizePalette is called.
Palette* selectPalette(Dc* dc, Palette* p, bool) { return dc && p ? swapIn(dc->palette, p) : nullptr; }

// The palette display's hardware palette takes the window DC's palette;
// the count of entries that changed tells the caller to repaint.
int realizePalette(Dc* dc) {
    if (!dc || !dc->palette || !dc->window || !isPaletteDisplay()) return 0;
    ensureSystemPalette();
    int changed = 0;
    // Cells past the palette's count keep their colours: a 16-entry palette touches only 0 to 15.
    // Realizing the same palette twice in a row returns 0 the second time.
    for (int i = 0; i < dc->palette->count; i++) {
        const PaletteEntry& e = dc->palette->entries[i];
        uint32_t v = uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue;
        if (systemPalette[i] != v) {
            systemPalette[i] = v;
            changed++;
        }
    }
    return changed;
}

}  // namespace plat
