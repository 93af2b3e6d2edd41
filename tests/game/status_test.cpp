// The status line's two forms: the long one when it fits, the short one
// centred the same way on a narrow window.
#include <cstdio>

#include "game/status.h"
#include "shared/settings.h"
#include "shared/text.h"

#include "stage_fixture.h"

namespace stage_test {
namespace {

using Status = StageFixture;

// The left end of the white text in the status rows.
int textLeft(int height) {
    for (int x = 0; x < view.viewWidth; x++)
        for (int y = 0; y < height; y++)
            if (plat::getPixel(view.backBufferDC, x, y) == 0xFFFFFF) return x;
    return -1;
}

int measured(const char* text, int* height = nullptr) {
    plat::Size s = drawAnchoredText(view.backBufferDC, 0, 0, nullptr, text, NoColour, NoColour, nullptr, 0);
    if (height) *height = s.cy;
    return s.cx;
}

TEST_F(Status, ANarrowWindowGetsTheShortFormCentred) {
    struct Case {
        int width;
        bool shortForm;
    };
    for (Case c : {Case{640, false}, Case{302, true}}) {
        testing_support::openViewWindow(c.width, c.width * 100 / 151 + 19, Start);
        ASSERT_EQ(view.viewWidth, c.width);
        stage.score = 1234;
        stage.stageIndex = 1;
        stage.shipsLeft = 2;
        char longText[128], shortText[128];
        long best = scores.highScores[0].score;
        std::snprintf(longText, sizeof longText, "HI-SCORE %7ld  SCORE %7ld  STAGE %d  LEFT %d", best, 1234L, 2, 2);
        std::snprintf(shortText, sizeof shortText, "H%7ld  S%7ld  ST%d  L%d", best, 1234L, 2, 2);
        int h = 0;
        int longWidth = measured(longText, &h);
        ASSERT_EQ(longWidth > view.viewWidth, c.shortForm) << "the case needs a window the long form does not fit";
        int width = c.shortForm ? measured(shortText) : longWidth;
        fillSurface(0);
        drawStatus(0.016f, Start);
        EXPECT_NEAR(textLeft(h), view.viewWidth / 2 - width / 2, 2) << c.width;
    }
    stage.stageIndex = 0;
}

}  // namespace
}  // namespace stage_test
