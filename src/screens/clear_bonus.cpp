// The clear bonus after the second play-through: the ships and bombs left
// are spelt out line by line, then the final score (bonus included), then
// everything fades out into the high-score screen. The ending's music goes
// on; no sound is played and Enter does nothing here.
#include <cstdint>
#include <cstdio>

#include "game/stage_state.h"
#include "platform/window.h"
#include "screens/frames.h"
#include "screens/screen_entry.h"
#include "shared/screen_mode.h"
#include "shared/text.h"
#include "shared/view.h"

namespace pelikor {

void runClearBonusFrame(plat::Dc* windowDC) {
    const int w = view.viewWidth, h = view.viewHeight;
    // 64 bits on every host (long is 32 on Windows): the products can't wrap.
    long long bombs = (long long)stage.bombCount[0] + stage.bombCount[1] + stage.bombCount[2];
    // The ending's music goes on.
    if (screen.modeEntered == 0) enterScreen(NoTrack, nullptr);
    uint32_t e = plat::getTickCount() - screen.modeStartTick;

    fillSurface(0);

    // Full brightness for six seconds, then a one-second fade to black.
    uint32_t v = 255;
    if (e >= 6000) {
        uint32_t fade = (e - 6000) * 255 / 1000;
        v = fade >= 255 ? 0 : 255 - fade;
    }
    plat::ColorRef grey = v * 0x010101;
    char text[64];

    drawAnchoredText(view.backBufferDC, w / 2, h / 4, nullptr, "CLEAR BONUS!", v | v << 8, NoColour, "Times New Roman",
                     h / 10);
    if (e > 1000) {
        std::snprintf(text, sizeof text, "PELIKOR x 10000 pts. = %lld pts.", (long long)stage.shipsLeft * 10000);
        drawAnchoredText(view.backBufferDC, w / 2, h * 4 / 10, nullptr, text, grey, NoColour, "Times New Roman",
                         h / 15);
    }
    if (e > 2000) {
        std::snprintf(text, sizeof text, "BOM x 3000 pts. = %lld pts.", bombs * 3000);
        drawAnchoredText(view.backBufferDC, w / 2, h * 5 / 10, nullptr, text, grey, NoColour, "Times New Roman",
                         h / 15);
    }
    if (e > 3000) {
        drawAnchoredText(view.backBufferDC, w / 2, h * 7 / 10, "r", "Your score is", v << 8 | (v / 2) << 16, NoColour,
                         "Times New Roman", h / 15);
        std::snprintf(text, sizeof text, "%ld", long(stage.score));
        drawAnchoredText(view.backBufferDC, w / 2, h * 8 / 10, nullptr, text, grey, NoColour, "Times New Roman", h / 6);
    }
    // This last frame is still drawn, black on black.
    if (e > 7000) {
        screen.screenMode = ModeHighScore;
        screen.modeEntered = 0;
    }

    plat::bitBlt(windowDC, 0, 0, w, h, view.backBufferDC, 0, 0, plat::RopSrcCopy);
}

}  // namespace pelikor
