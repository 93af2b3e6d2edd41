// The title screen: the logo on black, the subtitle and the credit line
// sliding in from either side during the first second, and the blinking
// prompt, to the title music. It waits for a command; there is no timeout.
#include "screens/title.h"

#include <cstdint>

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

const char titleSubtitle[] = "3D Polygon Shooting Game";
const char titleCredit[] = "(C) 2026 Pelikor Project";
const char titlePrompt[] = "Press ENTER KEY to START!";

void runTitleFrame(plat::Dc* windowDC) {
    if (screen.modeEntered == 0) enterScreen(TrackTitle, nullptr);
    uint32_t e = plat::getTickCount() - screen.modeStartTick;
    const int w = view.viewWidth, h = view.viewHeight;

    // The stretch mode (white on black, set at start-up) keeps the thin
    // bright strokes when the logo is shrunk. A kept stretch covers its
    // place whole, which is then not cleared first; a new one is made on
    // black.
    int lw = w * 472 / 632, lh = lw * 106 / 472;
    int lx = (w - lw) / 2, ly = (h - lh) / 2;
    if (titleLogoIsKept(view.backBufferDC, lw, lh))
        fillSurfaceAround(0, {lx, ly, lx + lw, ly + lh});
    else
        fillSurface(0);
    drawTitleLogo(view.backBufferDC, lx, ly, lw, lh);

    // The subtitle starts 0.8 of the width left of its place and arrives
    // after a second.
    int x = e >= 1000 ? w / 20 : int(w / 20 - w * 0.8 * (1000 - e) / 1000);
    plat::Font* font = plat::createFont(h / 13, 0, true, "Times New Roman");
    plat::Font* previous = plat::selectFont(view.backBufferDC, font);
    plat::setTextColor(view.backBufferDC, 0x0080FF00);
    // Drawn on whatever background mode the last anchored text left, which
    // is transparent.
    plat::textOut(view.backBufferDC, x, h * 4 / 13, titleSubtitle, 24);
    plat::selectFont(view.backBufferDC, previous);
    plat::deleteFont(font);

    // The credit line comes in from the right in the same second.
    uint32_t x2 = e >= 1000 ? uint32_t(w - w / 20) : (1000 - e) * uint32_t(w) / 1000 + uint32_t(w) - uint32_t(w / 20);
    drawAnchoredText(view.backBufferDC, int(x2) + 2, h - h / 13 + 2, "rb", titleCredit, 0x00FF008C, NoColour,
                     "Times New Roman", w / 13);
    drawAnchoredText(view.backBufferDC, int(x2), h - h / 13, "rb", titleCredit, 0x00FFFFFF, NoColour, "Times New Roman",
                     w / 13);

    // 700 ms on, 700 ms off, first on at 1400 ms.
    if (e > 1000 && (e / 700) % 2 == 0)
        drawAnchoredText(view.backBufferDC, w / 2, h * 3 / 4, nullptr, titlePrompt, 0x0000FFFF, NoColour,
                         "Times New Roman", w / 20);

    plat::bitBlt(windowDC, 0, 0, w, h, view.backBufferDC, 0, 0, plat::RopSrcCopy);
}

}  // namespace pelikor
