/*
 * Draws a fixed scene on the engine surface and copies it to a bitmap. The helpers all paint
 * through the surface's one DC, each in its own area over the black fill, which therefore has to
 * come first. They put back the pens, brushes, fonts and bitmaps they replace before deleting
 * their own, as GDI requires of selected objects. Text colour and background mode are not all put
 * back, so code that needs particular ones must set them itself.
 */
#include "picture.h"

#include "engine/surface.h"
#include "platform/draw/display.h"
#include "shared/text.h"

namespace pelikor {

namespace {

const char* const serif = "Times New Roman";

// Marks the exact anchor point. GDI lines leave out their end pixel, so running from x - 6 to x +
// 7 lights 13 pixels centred on x, and likewise for y.
void cross(plat::Dc* dc, int x, int y) {
    plat::Pen* pen = plat::createPen(plat::PenSolid, 0, plat::rgb(255, 0, 0));
    plat::Pen* old = plat::selectPen(dc, pen);
    plat::moveTo(dc, x - 6, y, nullptr);
    plat::lineTo(dc, x + 7, y);
    plat::moveTo(dc, x, y - 6, nullptr);
    plat::lineTo(dc, x, y + 7);
    plat::selectPen(dc, old);
    plat::deletePen(pen);
}

void anchors(plat::Dc* dc) {
    struct Case {
        int x, y;
        const char* anchor;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {20, 20, "lt", "lt anchor"},   {620, 20, "rt", "rt anchor"}, {20, 120, "lb", "lb anchor"},
        {620, 120, "rb", "rb anchor"}, {320, 70, nullptr, "centred"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The cross goes on after the text, so the point stays visible where the two overlap.
        drawAnchoredText(dc, c.x, c.y, c.anchor, c.text, plat::rgb(255, 255, 255), NoColour, serif, 24);
        cross(dc, c.x, c.y);
    }
    // The status line in the default font, opaque on blue.
    drawAnchoredText(dc, 320, 130, "t", "HI-SCORE   50000  SCORE    1230  STAGE 1  LEFT 3", plat::rgb(255, 255, 0),
                     plat::rgb(0, 0, 128), nullptr, 0);
}

void serifHeights(plat::Dc* dc) {
    const int heights[] = {12, 18, 26, 36, 53};
    // Each row starts 2 pixels below the previous height: 150, 164, 184, 212 and 250, which leaves
    // y = 305 for the italic line.
    int y = 150;
    for (int h : heights) {
        drawAnchoredText(dc, 10, y, "lt", "Times New Roman Ag", plat::rgb(255, 255, 255), NoColour, serif, h);
        y += h + 2;
    }
    // Italic, as the title's subtitle is made.
    plat::Font* italic = plat::createFont(36, 0, true, serif);
    plat::Font* old = plat::selectFont(dc, italic);
    plat::setTextColor(dc, plat::rgb(0, 255, 128));
    plat::setBkMode(dc, plat::BkTransparent);
    // 24 is the length of the string and must change with it.
    plat::textOut(dc, 10, y, "3D Polygon Shooting Game", 24);
    plat::selectFont(dc, old);
    plat::deleteFont(italic);
}

void shapes(plat::Dc* dc) {
    // Lines: a thin fan and a thick polyline.
    plat::Pen* green = plat::createPen(plat::PenSolid, 0, plat::rgb(0, 255, 0));
    // Only this first selection's result is kept. Selecting the thick pen later hands back the
    // green one, which is ignored, so old is still the DC's own pen at the end.
    plat::Pen* old = plat::selectPen(dc, green);
    for (int i = 0; i <= 8; i++) {
        plat::moveTo(dc, 550, 240, nullptr);
        // Multiplying before dividing keeps the fan even. The ends run from x = 480 to 620, and
        // since integer division truncates toward zero, i = 1 and i = 7 give 498 and 602, both 52
        // from the middle.
        plat::lineTo(dc, 550 + 70 * (i - 4) / 4, 160);
    }
    plat::Pen* thick = plat::createPen(plat::PenSolid, 3, plat::rgb(255, 128, 0));
    plat::selectPen(dc, thick);
    const plat::Point zigzag[] = {{480, 300}, {515, 250}, {550, 300}, {585, 250}, {620, 300}};
    plat::polyline(dc, zigzag, 5);
    plat::selectPen(dc, old);
    plat::deletePen(green);
    plat::deletePen(thick);

    // The bomb gauge's boxes: hollow outlines, filled boxes with a highlight.
    plat::Pen* cyan = plat::createPen(plat::PenSolid, 0, plat::rgb(0, 255, 255));
    plat::Brush* fill = plat::createSolidBrush(plat::rgb(0, 255, 255));
    for (int j = 0; j < 5; j++) {
        // Boxes are 20 wide at a pitch of 24, so 4 pixels separate them. The left edges are 500,
        // 524, 548, 572 and 596; the first three are filled and the last two hollow.
        int left = 500 + j * 24, top = 315, right = left + 20, bottom = top + 14;
        if (j < 3) {
            plat::Pen* p = plat::selectPen(dc, plat::stockPen(plat::StockNullPen));
            plat::Brush* b = plat::selectBrush(dc, fill);
            plat::rectangle(dc, left, top, right, bottom);
            plat::selectPen(dc, plat::stockPen(plat::StockWhitePen));
            // An open line up the left side and along the top, so the right and bottom sides get
            // no highlight.
            const plat::Point edge[] = {{left, bottom}, {left, top}, {right, top}};
            plat::polyline(dc, edge, 3);
            plat::selectPen(dc, p);
            plat::selectBrush(dc, b);
        } else {
            plat::Pen* p = plat::selectPen(dc, cyan);
            // The null brush leaves the inside of the box as it was.
            plat::Brush* b = plat::selectBrush(dc, plat::stockBrush(plat::StockNullBrush));
            plat::rectangle(dc, left, top, right, bottom);
            plat::selectPen(dc, p);
            plat::selectBrush(dc, b);
        }
    }
    plat::deletePen(cyan);
    plat::deleteBrush(fill);

    // Filled polygons: a solid triangle, a pentagon with an outline.
    plat::Brush* magenta = plat::createSolidBrush(plat::rgb(255, 0, 255));
    // b and p hold what the DC had before both polygons. The blue brush and white pen are selected
    // without keeping the result, so the originals are what gets restored.
    plat::Brush* b = plat::selectBrush(dc, magenta);
    plat::Pen* p = plat::selectPen(dc, plat::stockPen(plat::StockNullPen));
    const plat::Point triangle[] = {{520, 350}, {580, 470}, {460, 470}};
    plat::polygon(dc, triangle, 3);
    plat::Brush* blue = plat::createSolidBrush(plat::rgb(51, 102, 255));
    plat::selectBrush(dc, blue);
    plat::selectPen(dc, plat::stockPen(plat::StockWhitePen));
    const plat::Point pentagon[] = {{600, 350}, {635, 380}, {622, 430}, {578, 430}, {565, 380}};
    plat::polygon(dc, pentagon, 5);
    plat::selectBrush(dc, b);
    plat::selectPen(dc, p);
    plat::deleteBrush(magenta);
    plat::deleteBrush(blue);
}

// An 8-bit logo on black and its mask (white around it, black under it),
// ANDed then ORed over a striped background, the way the opening does.
void maskedLogo(plat::Dc* dc) {
    // Entries are in blue, green, red order. Those not set below stay black, index 0 among them,
    // which both bitmaps rely on.
    plat::RgbQuad colours[256] = {};
    colours[1] = {0, 0, 255, 0};    // red
    colours[2] = {0, 255, 255, 0};  // yellow
    colours[255] = {255, 255, 255, 0};
    void* logoBits = nullptr;
    void* maskBits = nullptr;
    const int w = 96, h = 48;
    // The negative height makes the rows run top-down, so y * stride + x addresses row y from the
    // top.
    plat::Bitmap* logo = plat::createDibSection(dc, w, -h, 8, colours, &logoBits);
    plat::Bitmap* mask = plat::createDibSection(dc, w, -h, 8, colours, &maskBits);
    auto* l = static_cast<uint8_t*>(logoBits);
    auto* m = static_cast<uint8_t*>(maskBits);
    // One stride serves both bitmaps because they share width and depth.
    int stride = plat::describeBitmap(logo)->stride;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Doubling dy flattens the circle into an ellipse 44 wide and 22 high from its centre.
            // In the middle column, y = 2 gives dy = -44 and is outside, y = 3 gives -42 and is
            // ring, and y = 9 gives -30, which is already the yellow inside.
            int dx = x - w / 2, dy = 2 * (y - h / 2);
            bool inside = dx * dx + dy * dy < 44 * 44;
            bool ring = inside && dx * dx + dy * dy > 30 * 30;
            l[y * stride + x] = inside ? (ring ? 1 : 2) : 0;
            m[y * stride + x] = inside ? 0 : 255;
        }
    // The background: stripes.
    for (int i = 0; i < 8; i++) {
        plat::Brush* stripe = plat::createSolidBrush(i % 2 ? plat::rgb(0, 102, 0) : plat::rgb(0, 51, 153));
        plat::Brush* b = plat::selectBrush(dc, stripe);
        plat::patBlt(dc, 200 + 20 * i, 340, 20, 120, plat::RopPatCopy);
        plat::selectBrush(dc, b);
        plat::deleteBrush(stripe);
    }
    plat::Dc* logoDc = plat::createCompatibleDc(dc);
    plat::Dc* maskDc = plat::createCompatibleDc(dc);
    plat::Bitmap* oldLogo = plat::selectBitmap(logoDc, logo);
    plat::Bitmap* oldMask = plat::selectBitmap(maskDc, mask);
    // At its own size, and stretched to one and a half times.
    plat::bitBlt(dc, 210, 345, w, h, maskDc, 0, 0, plat::RopSrcAnd);
    // The AND has to come first: it keeps the background where the mask is white and blackens the
    // shape, so the OR can add the logo's colours unmixed. The other way round, the AND would wipe
    // out the logo.
    plat::bitBlt(dc, 210, 345, w, h, logoDc, 0, 0, plat::RopSrcPaint);
    plat::stretchBlt(dc, 200, 390, w * 3 / 2, h * 3 / 2, maskDc, 0, 0, w, h, plat::RopSrcAnd);
    plat::stretchBlt(dc, 200, 390, w * 3 / 2, h * 3 / 2, logoDc, 0, 0, w, h, plat::RopSrcPaint);

    // The maker logo's way: a monochrome mask made by the background rule,
    // ANDed onto bands.
    plat::Bitmap* mono = plat::createMonoBitmap(w, h);
    plat::Dc* monoDc = plat::createCompatibleDc(dc);
    plat::Bitmap* oldMono = plat::selectBitmap(monoDc, mono);
    // When a colour source is copied to a monochrome bitmap, GDI turns pixels matching the source
    // DC's background colour into 1 and others into 0, so the colour is set on maskDc and not on
    // monoDc.
    plat::setBkColor(maskDc, plat::rgb(0, 0, 0));  // black under the shape becomes 1
    plat::stretchBlt(monoDc, 0, 0, w, h, maskDc, 0, 0, w, h, plat::RopSrcCopy);
    for (int i = 0; i < 6; i++) {
        plat::Brush* band = plat::createSolidBrush(plat::rgb(0, 255 - 30 * i, 255 - 30 * i));
        plat::Brush* b = plat::selectBrush(dc, band);
        // Six bands of 8 rows exactly fill the 48 rows of the mask, with green and blue falling
        // from 255 to 105.
        plat::patBlt(dc, 365, 345 + 8 * i, w, 8, plat::RopPatCopy);
        plat::selectBrush(dc, b);
        plat::deleteBrush(band);
    }
    // Going back to colour, 0 bits take the destination's text colour and 1 bits its background
    // colour. With black and white here, the AND keeps the bands under the shape and blackens them
    // around it; other colours would tint the result.
    plat::ColorRef text = plat::setTextColor(dc, plat::rgb(0, 0, 0));
    plat::ColorRef back = plat::setBkColor(dc, plat::rgb(255, 255, 255));
    plat::bitBlt(dc, 365, 345, w, h, monoDc, 0, 0, plat::RopSrcAnd);
    plat::setTextColor(dc, text);
    plat::setBkColor(dc, back);

    // The bitmaps are deselected before anything is deleted, since GDI does not delete a bitmap
    // still selected into a DC.
    plat::selectBitmap(monoDc, oldMono);
    plat::selectBitmap(logoDc, oldLogo);
    plat::selectBitmap(maskDc, oldMask);
    plat::deleteDc(monoDc);
    plat::deleteDc(logoDc);
    plat::deleteDc(maskDc);
    plat::deleteBitmap(mono);
    plat::deleteBitmap(logo);
    plat::deleteBitmap(mask);
}

}  // namespace

void drawTestPicture(plat::Bitmap* picture) {
    plat::Dc* surface = nullptr;
    KvGetSurface(&surface, nullptr, nullptr, nullptr);
    fillSurface(plat::rgb(0, 0, 0));
    anchors(surface);
    serifHeights(surface);
    shapes(surface);
    maskedLogo(surface);
    plat::Dc* window = plat::createWindowDc(picture);
    // The palette is realized before the copy, so that on a palette display the blit's colours are
    // matched through it.
    KvRealizePalette(window);
    plat::bitBlt(window, 0, 0, TestPictureWidth, TestPictureHeight, surface, 0, 0, plat::RopSrcCopy);
    plat::deleteDc(window);
}

}  // namespace pelikor
