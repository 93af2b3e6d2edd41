// The status line (best score, score, stage, ships) and the bomb gauges:
// three rows of five boxes, full boxes for the bombs held.
#include "game/status.h"

#include <cstdio>

#include "engine/truncate.h"
#include "game/stage_state.h"
#include "platform/draw.h"
#include "shared/settings.h"
#include "shared/text.h"
#include "shared/view.h"

namespace pelikor {

namespace {

// Indexed like stage.bombCount, so the order has to stay that of BombKind.
const plat::ColorRef gaugeColours[3] = {0xFF0000, 0x0000FF, 0x00FF00};  // flash, power, side

// Draws the gauges below a text line of height h. Every measure is a share of the picture's width,
// so the boxes scale with it: at width 640 a box is about 25 wide, boxes start 32 apart and gauges
// 200 apart.
void drawGauges(plat::Dc* dc, int h) {
    const double w = view.viewWidth;
    int top = h + 2;
    int bottom = truncInt(h + 2 + w * 0.04);
    for (int i = 0; i < 3; i++) {
        plat::ColorRef c = gaugeColours[i];
        int n = stage.bombCount[i];
        auto left = [&](int j) { return truncInt(w * 0.0675 + i * 0.3125 * w + j * 0.05 * w); };
        auto right = [&](int j) { return truncInt(w * 0.1075 + i * 0.3125 * w + j * 0.05 * w); };

        plat::Pen* pen = plat::createPen(plat::PenSolid, 0, c);
        plat::Pen* oldPen = plat::selectPen(dc, pen);
        plat::Brush* oldBrush = plat::selectBrush(dc, plat::stockBrush(plat::StockNullBrush));
        // Outlines for the empty places, from the right down to n: with 2 bombs held, boxes 4, 3
        // and 2 here and 1 and 0 filled below.
        for (int j = 4; j >= n; j--) plat::rectangle(dc, left(j), top, right(j), bottom);

        plat::Brush* brush = plat::createSolidBrush(c);
        plat::selectBrush(dc, brush);
        plat::selectPen(dc, plat::stockPen(plat::StockNullPen));
        for (int j = n - 1; j >= 0; j--) {
            plat::rectangle(dc, left(j), top, right(j), bottom);
            // A highlight along the box's left and top edges.
            plat::Pen* fill = plat::selectPen(dc, plat::stockPen(plat::StockWhitePen));
            const plat::Point edge[3] = {{left(j), bottom}, {left(j), top}, {right(j), top}};
            plat::polyline(dc, edge, 3);
            // Back to the null pen, or the next filled box would get a white outline.
            plat::selectPen(dc, fill);
        }
        // The old pen and brush go back in before the created ones are deleted, so the surface is
        // not left holding a deleted object.
        plat::selectPen(dc, oldPen);
        plat::selectBrush(dc, oldBrush);
        plat::deletePen(pen);
        plat::deleteBrush(brush);
    }
}

}  // namespace

void drawStatus(float, uint32_t) {
    plat::Dc* dc = view.backBufferDC;
    if (!dc) return;
    char text[128];
    long best = scores.highScores[0].score;
    std::snprintf(text, sizeof text, "HI-SCORE %7ld  SCORE %7ld  STAGE %d  LEFT %d", best, long(stage.score),
                  stage.stageIndex + 1, stage.shipsLeft);
    // This call's size serves twice: its width decides whether the short wording is needed, and
    // its height places the gauges, even when the short wording is drawn.
    plat::Size size = drawAnchoredText(dc, 0, 0, nullptr, text, NoColour, NoColour, nullptr, 0);
    if (size.cx > view.viewWidth)
        std::snprintf(text, sizeof text, "H%7ld  S%7ld  ST%d  L%d", best, long(stage.score), stage.stageIndex + 1,
                      stage.shipsLeft);
    drawAnchoredText(dc, view.viewWidth / 2, 1, "t", text, 0xFFFFFF, NoColour, nullptr, 0);
    drawGauges(dc, size.cy);
}

}  // namespace pelikor
