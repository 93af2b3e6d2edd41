// The opening's frames: the background colour the timeline chooses, then
// the scene or the title logo, the cockpit overlay on top.
#include "screens/opening.h"

#include "engine/rasterizer.h"
#include "engine/renderer.h"
#include "engine/rotation.h"
#include "engine/scene.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/screen_entry.h"
#include "screens/title_logo.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"
#include "sound/music.h"

namespace pelikor {

// The timeline writes this record and the drawing below reads it, so within a frame the timeline
// has to run first.
OpeningState opening;

namespace {

// Source rectangle for both the logo and its mask; the two bitmaps must share this layout or the
// cut-out shifts against the picture.
constexpr int TitleWidth = 472, TitleHeight = 106;
// The logo's final width is this part of the view's, as on the title screen.
constexpr int TitleViewWidth = 632;

constexpr plat::ColorRef PanelGreen = 0x00FF00;

// The overlay's virtual screen is 600 x 400.
int panelX(int u) { return u * view.viewWidth / 600; }
// Multiplying before dividing keeps the precision of the integers: v = 350 in a view 600 high
// gives 210000 / 400 = 525.
int panelY(int v) { return v * view.viewHeight / 400; }

void drawTitleLogo() {
    if (!titleLogo.titleLogoBitmap) return;  // no title artwork: nothing to show
    if (opening.openingView == OpeningViewLogoShrinking) {
        // The factor runs from 2 down to 1 over the phase. In a view 632 wide the logo starts at
        // 944, is 708 halfway and approaches 472, the size the in-place branch draws, so the
        // change of view shows no jump.
        int w =
            int(float(view.viewWidth) * TitleWidth * (2 - opening.phaseTime / opening.phaseLength) / TitleViewWidth);
        int h = w * TitleHeight / TitleWidth;
        int x = (view.viewWidth - w) / 2, y = (view.viewHeight - h) / 2;
        plat::Bitmap* mask = plat::loadBitmap("TITLEM");
        // Leaving here is free of cleanup, since the DC is created only once the mask has loaded.
        if (!mask) return;
        plat::Dc* maskDC = plat::createCompatibleDc(view.backBufferDC);
        plat::Bitmap* previous = plat::selectBitmap(maskDC, mask);
        // The mask clears the logo's place, the logo is ORed in: its black
        // surround stays transparent.
        plat::stretchBlt(view.backBufferDC, x, y, w, h, maskDC, 0, 0, TitleWidth, TitleHeight, plat::RopSrcAnd);
        plat::stretchBlt(view.backBufferDC, x, y, w, h, titleLogo.titleLogoDC, 0, 0, TitleWidth, TitleHeight,
                         plat::RopSrcPaint);
        // The mask has to be out of the DC before either of them is deleted.
        plat::selectBitmap(maskDC, previous);
        plat::deleteDc(maskDC);
        plat::deleteBitmap(mask);
        return;
    }
    int w = view.viewWidth * TitleWidth / TitleViewWidth;
    int h = w * TitleHeight / TitleWidth;
    int x = (view.viewWidth - w) / 2, y = (view.viewHeight - h) / 2;
    // A plain copy is enough here: the last phase has a black background, so the logo's black
    // surround doesn't show. The shrinking logo lies over a fade from white and needs the mask.
    plat::stretchBlt(view.backBufferDC, x, y, w, h, titleLogo.titleLogoDC, 0, 0, TitleWidth, TitleHeight,
                     plat::RopSrcCopy);
}

void panelText(int u, int v, const char* anchor, const char* text) {
    drawAnchoredText(view.backBufferDC, panelX(u), panelY(v), anchor, text, PanelGreen, NoColour, "Times New Roman",
                     view.viewHeight / 25);
}

}  // namespace

// Draws with whatever pen is selected into the back buffer, so the caller selects one first.
void drawPanelLine(int fromU, int fromV, int toU, int toV) {
    plat::moveTo(view.backBufferDC, panelX(fromU), panelY(fromV), nullptr);
    plat::lineTo(view.backBufferDC, panelX(toU), panelY(toV));
}

void drawCockpitPanel() {
    plat::Pen* pen = plat::createPen(plat::PenSolid, 0, PanelGreen);
    plat::Pen* previous = plat::selectPen(view.backBufferDC, pen);
    // Top and right scales.
    drawPanelLine(150, 20, 450, 20);
    for (int i = 0; i <= 20; i++) drawPanelLine(150 + 15 * i, 17, 150 + 15 * i, 23);
    drawPanelLine(470, 100, 470, 300);
    for (int i = 0; i <= 20; i++) drawPanelLine(467, 100 + 10 * i, 473, 100 + 10 * i);
    // Gun sight.
    drawPanelLine(300, 180, 300, 220);
    drawPanelLine(280, 200, 320, 200);
    drawPanelLine(297, 180, 303, 180);
    drawPanelLine(297, 220, 303, 220);
    drawPanelLine(280, 197, 280, 203);
    drawPanelLine(320, 197, 320, 203);
    drawPanelLine(270, 170, 280, 180);
    drawPanelLine(330, 170, 320, 180);
    drawPanelLine(270, 230, 280, 220);
    drawPanelLine(330, 230, 320, 220);
    // Radar grid and its wedge.
    for (int i = 0; i <= 8; i++) drawPanelLine(510, 310 + 10 * i, 590, 310 + 10 * i);
    // Nine lines each way, 10 units apart, give 8 x 8 cells; the wedge starts at the grid's
    // centre, (550, 350).
    for (int i = 0; i <= 8; i++) drawPanelLine(510 + 10 * i, 310, 510 + 10 * i, 390);
    drawPanelLine(550, 350, 520, 310);
    drawPanelLine(550, 350, 580, 310);
    // Two gauge rows climbing along a half cosine.
    for (int i = 0; i < 50; i++) {
        int u = 150 + 4 * i;
        int v = 350;
        // A full turn is 4096, so the steps from 15 to 35 cover half of one: v is 350 at i = 15,
        // about 332 at 25 and 315 at 35, where the flat end takes over without a step.
        if (i >= 36)
            v = 315;
        else if (i >= 15)
            v = int(17.5f * cosOf((i - 15) * 2048 / 20) + 332.5f);
        drawPanelLine(u, v - 5, u, v + 5);
        // The second row is the first moved down by 35 units, which puts its left end level with
        // ENERGY at 385.
        drawPanelLine(u, v + 30, u, v + 40);
    }
    // The old pen goes back before the new one is deleted, as a selected pen must not be
    // destroyed.
    plat::selectPen(view.backBufferDC, previous);
    plat::deletePen(pen);
    panelText(140, 350, "r", "DAMAGE");
    panelText(140, 385, "r", "ENERGY");
    panelText(360, 315, "l", "FLASH BOM 3");
    panelText(360, 350, "l", "POWER BOM 3");
    panelText(360, 385, "l", "SIDE BOM  3");
}

void drawOpeningFrame(plat::Dc* windowDC) {
    opening.openingElapsed = plat::getTickCount() - screen.modeStartTick;
    // Must come before the drawing: it moves the Scene and sets openingView and cockpitPanel for
    // this very frame. In the last phase it also switches screenMode to the title, yet this frame
    // is still finished.
    plat::ColorRef colour = runOpeningTimeline(opening.openingElapsed);
    const plat::Point corners[4] = {
        {0, 0}, {view.viewWidth, 0}, {view.viewWidth, view.viewHeight}, {0, view.viewHeight}};
    // The polygon covers the whole view and so also wipes the previous frame.
    KvDrawPolygonHalftone(corners, 4, colour);
    if (opening.openingView == OpeningViewScene)
        KvRenderScene(99, Scene);
    else
        drawTitleLogo();
    if (opening.cockpitPanel == 1) drawCockpitPanel();
    plat::bitBlt(windowDC, 0, 0, view.viewWidth, view.viewHeight, view.backBufferDC, 0, 0, plat::RopSrcCopy);
}

void runOpeningFrame(plat::Dc* windowDC) {
    // Entry comes first because the elapsed time is measured from modeStartTick; the first picture
    // is drawn in the same call.
    if (screen.modeEntered == 0) enterScreen(TrackOpening, windowDC);
    drawOpeningFrame(windowDC);
}

}  // namespace pelikor
