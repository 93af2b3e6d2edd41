// A game window of 640 x 423 on the headless host, the title logo loaded as
// start-up loads it, the trace captured, and probes of the window picture.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/draw_testing.h"
#include "platform/headless/headless.h"
#include "screens/title_logo.h"
#include "shared/options.h"
#include "shared/screen_mode.h"
#include "shared/view.h"
#include "support/reset.h"
#include "support/trace_capture.h"
#include "support/view_window.h"

namespace screens_test {

constexpr uint32_t T0 = 1000000;
constexpr int W = 640, H = 423;

struct Found {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};

class ScreenTest : public ::testing::Test {
protected:
    // True colour unless a test asks for the palette display: colours are
    // then exact.
    plat::DisplayKind display = plat::DisplayTrueColor;

    void SetUp() override {
        testing_support::resetEveryLayer();
        plat::setDisplayKind(display);
        plat::resetSystemPalette();
        window = testing_support::openViewWindow(W, H + 19);
        ASSERT_EQ(pelikor::view.viewWidth, W);
        ASSERT_EQ(pelikor::view.viewHeight, H);
        windowDC = plat::getDc(window);
        pelikor::titleLogo.titleLogoDC = plat::createCompatibleDc(windowDC);
        pelikor::titleLogo.titleLogoBitmap = plat::loadBitmap("TITLE");
        ASSERT_NE(pelikor::titleLogo.titleLogoBitmap, nullptr);
        pelikor::titleLogo.titleLogoPreviousBitmap =
            plat::selectBitmap(pelikor::titleLogo.titleLogoDC, pelikor::titleLogo.titleLogoBitmap);
        plat::setStretchBltMode(pelikor::view.backBufferDC, plat::StretchWhiteOnBlack);
        pelikor::options.bgmEnabled = pelikor::options.soundEnabled = pelikor::options.waveMixEnabled = 0;
        testing_support::startTraceCapture(trace, T0);
    }

    void TearDown() override {
        testing_support::stopTraceCapture(trace);
        plat::releaseDc(window, windowDC);
        testing_support::resetEveryLayer();
    }

    // The mode as the paint dispatch hands it over, stamped at T0 + ms.
    void enter(pelikor::ScreenMode mode, uint32_t ms = 0) {
        pelikor::screen.screenMode = pelikor::screen.lastPaintedMode = mode;
        pelikor::screen.modeEntered = 0;
        pelikor::screen.modeStartTick = T0 + ms;
    }
    // One frame at T0 + ms.
    void frameAt(uint32_t ms, void (*frame)(plat::Dc*)) {
        plat::headless::setClock(T0 + ms);
        frame(windowDC);
    }

    std::string traced() { return testing_support::capturedTrace(trace); }

    plat::ColorRef pixel(int x, int y) { return plat::getPixel(windowDC, x, y); }

    // Where the window shows exactly colour c, within rows [top, bottom).
    Found find(plat::ColorRef c, int top = 0, int bottom = H) {
        Found f;
        for (int y = top; y < bottom; y++)
            for (int x = 0; x < W; x++)
                if (pixel(x, y) == c) {
                    f.count++;
                    f.left = std::min(f.left, x);
                    f.right = std::max(f.right, x);
                    f.top = std::min(f.top, y);
                    f.bottom = std::max(f.bottom, y);
                }
        return f;
    }
    // Where the window is not black, within rows [top, bottom).
    Found lit(int top = 0, int bottom = H) {
        Found f;
        for (int y = top; y < bottom; y++)
            for (int x = 0; x < W; x++)
                if (pixel(x, y) != 0) {
                    f.count++;
                    f.left = std::min(f.left, x);
                    f.right = std::max(f.right, x);
                    f.top = std::min(f.top, y);
                    f.bottom = std::max(f.bottom, y);
                }
        return f;
    }

    std::vector<plat::ColorRef> picture() {
        std::vector<plat::ColorRef> out;
        out.reserve(size_t(W) * H);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) out.push_back(pixel(x, y));
        return out;
    }

    plat::Window* window = nullptr;
    plat::Dc* windowDC = nullptr;

private:
    testing_support::TraceCapture trace;
};

// Lines of the trace that start with a word, e.g. "sound".
inline std::vector<std::string> linesWith(const std::string& trace, const std::string& word) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < trace.size()) {
        size_t end = trace.find('\n', at);
        if (end == std::string::npos) end = trace.size();
        std::string line = trace.substr(at, end - at);
        if (line.find(" " + word + " ") != std::string::npos) out.push_back(line);
        at = end + 1;
    }
    return out;
}

}  // namespace screens_test
