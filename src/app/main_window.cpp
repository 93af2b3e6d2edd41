// Program entry, the window procedure and the size rule: the client area
// keeps a width-to-height ratio of 1.51, and every accepted size re-creates
// the engine's surface.
#include "app/main_window.h"

#include "app/commands.h"
#include "app/internal/shell_state.h"
#include "app/main_window_testing.h"
#include "app/modes.h"
#include "app/pause.h"
#include "app/volume_dialog.h"
#include "engine/logo.h"
#include "engine/parameters.h"
#include "engine/surface.h"
#include "platform/draw.h"
#include "screens/title_logo.h"
#include "shared/frame_timing.h"
#include "shared/options.h"
#include "shared/player_config.h"
#include "shared/settings.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace pelikor {

namespace {

constexpr int MinimumTrackWidth = 320;
constexpr int MinimumTrackHeight = 240;

}  // namespace

void fitWindowToScreen() {
    int screenWidth = plat::getSystemMetric(plat::MetricScreenWidth);
    int screenHeight = plat::getSystemMetric(plat::MetricScreenHeight);
    // A damaged or hand-edited file may hold any size: open at a usable one.
    if (view.viewWidth < MinimumTrackWidth) view.viewWidth = MinimumTrackWidth;
    if (view.viewHeight < MinimumTrackHeight) view.viewHeight = MinimumTrackHeight;
    if (view.viewWidth > screenWidth) view.viewWidth = screenWidth;
    if (view.viewHeight > screenHeight) view.viewHeight = screenHeight;
    // Compared the way round that cannot overflow for any stored position.
    if (view.windowLeft < 0) view.windowLeft = 0;
    if (view.windowLeft > screenWidth - view.viewWidth) view.windowLeft = screenWidth - view.viewWidth;
    if (view.windowTop < 0) view.windowTop = 0;
    if (view.windowTop > screenHeight - view.viewHeight) view.windowTop = screenHeight - view.viewHeight;
}

namespace {

intptr_t realizeWindowPalette(plat::Window* window) {
    plat::Dc* dc = plat::getDc(window);
    int count = KvRealizePalette(dc);
    plat::releaseDc(window, dc);
    if (count != 0) plat::invalidate(window, true);
    return count;
}

}  // namespace

int WinMain() {
    if (!plat::registerClass({"Pelikor", WndProc, "PelikorIcon"})) return 0;
    readSettings();
    readPlayerConfig();
    applyVolumes();
    fitWindowToScreen();
    view.mainWindow =
        plat::createWindow("Pelikor", "Pelikor", view.windowLeft, view.windowTop, view.viewWidth, view.viewHeight);
    // Without a window there is no picture, no input and no way to quit.
    if (!view.mainWindow) return 0;
    screen.screenMode = ModeLogo;
    LoadLogo();
    shell.accelerators = loadCommandAccelerators();
    view.mainMenu = loadCommandMenu();
    plat::setMenu(view.mainWindow, view.mainMenu);
    plat::showWindow(view.mainWindow);
    plat::Msg msg;
    for (;;) {
        if (plat::peekMessage(msg)) {
            if (msg.message == plat::MsgQuit) break;
            if (!plat::translateAccelerator(view.mainWindow, shell.accelerators, msg)) plat::dispatchMessage(msg);
        } else {
            plat::invalidate(view.mainWindow, false);
        }
    }
    return int(msg.wParam);
}

intptr_t WndProc(plat::Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case plat::MsgPaint: {
        plat::Dc* dc = plat::beginPaint(window);
        if (dc) paintFrame(dc);
        plat::endPaint(window, dc);
        return 0;
    }
    case plat::MsgSize: onSize(wParam, lParam); break;
    case plat::MsgGetMinMaxInfo:
        reinterpret_cast<plat::MinMaxInfo*>(lParam)->minTrackSize = {MinimumTrackWidth, MinimumTrackHeight};
        return 0;
    case plat::MsgActivateApp:
        view.appActive = int(wParam);
        if (wParam == 0 && options.pauseWhenInactive && screen.screenMode > ModeLogoFade) setPaused(true);
        if (wParam == 1) resetFrameTiming();
        activateSound(view.appActive);
        break;
    case plat::MsgKeyDown: onKeyDown(int(wParam)); break;
    case plat::MsgCommand: onCommand(wParam); break;
    case plat::MsgQueryNewPalette: return realizeWindowPalette(window);
    case plat::MsgPaletteChanged:
        if (reinterpret_cast<plat::Window*>(wParam) == window) break;
        return realizeWindowPalette(window);
    case plat::MsgMusicNotify: onMusicNotify(wParam); return 0;
    case plat::MsgDestroy: onDestroy(); break;
    default: break;
    }
    return plat::defWindowProc(window, message, wParam, lParam);
}

void onSize(uintptr_t sizeType, intptr_t packedSize) {
    if (sizeType == plat::SizeMinimized) return;
    view.viewWidth = plat::lowWord(uintptr_t(packedSize));
    view.viewHeight = plat::highWord(uintptr_t(packedSize));
    float d = float(view.viewWidth) / float(view.viewHeight) - 1.51f;
    if (d >= -0.01f && d <= 0.01f) {
        remakeViewSurface();
        return;
    }
    plat::Rect r = plat::getWindowRect(view.mainWindow);
    int clientWidth = view.viewWidth, clientHeight = int(view.viewWidth / 1.51);
    // A maximized or fullscreen area wider than the ratio would lose the
    // bottom of the picture: there the picture is the largest of the ratio
    // that fits both ways, with black bars at the sides.
    if (sizeType == plat::SizeMaximized && clientHeight > view.viewHeight) {
        clientHeight = view.viewHeight;
        clientWidth = int(view.viewHeight * 1.51);
    }
    int width = clientWidth + 2 * plat::getSystemMetric(plat::MetricFrameWidth);
    int height = clientHeight + plat::getSystemMetric(plat::MetricCaptionHeight) +
                 plat::getSystemMetric(plat::MetricMenuHeight) + 2 * plat::getSystemMetric(plat::MetricFrameHeight);
    int left = r.left, top = r.top;
    if (sizeType == plat::SizeMaximized) {
        top = (plat::getSystemMetric(plat::MetricScreenHeight) - height) / 2;
        left = (plat::getSystemMetric(plat::MetricScreenWidth) - width) / 2;
        if (top < 0) top = 0;
        if (left < 0) left = 0;
    }
    plat::moveWindow(view.mainWindow, left, top, width, height);
}

void onDestroy() {
    writeSettings(SaveAtExit);
    writePlayerConfig();
    if (options.bgmEnabled) closeMusic();
    closeWaveMix();
    releaseTitleLogo();
    // Closes a recording cleanly and writes the engine's leak report.
    KvTerm();
    plat::postQuitMessage(0);
}

}  // namespace pelikor
