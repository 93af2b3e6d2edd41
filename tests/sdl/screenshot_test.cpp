// Screenshot names: dated, and never one already in the working directory,
// a link included; what F12 writes once the next frame is under way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/window_state.h"
#include "platform/sdl/sdl_host.h"
#include "platform/window.h"

namespace {

TEST(ScreenshotName, DatedAndNeverTaken) {
    namespace fs = std::filesystem;
    fs::path before = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("pelikor-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 0;
    moment.tm_mday = 2;
    moment.tm_hour = 3;
    moment.tm_min = 4;
    moment.tm_sec = 5;
    moment.tm_isdst = -1;
    std::time_t when = std::mktime(&moment);
    const char* expected[] = {"pelikor-20260102-030405.png", "pelikor-20260102-030405-2.png",
                              "pelikor-20260102-030405-3.png"};
    for (const char* name : expected) {
        std::string got = plat::sdlScreenshotName(when);
        EXPECT_EQ(got, name);
        std::FILE* f = std::fopen(got.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
#ifndef _WIN32  // links at a file's name are POSIX's
    // A link of the next name, even one to nothing, is passed over.
    fs::create_symlink("nowhere.png", "pelikor-20260102-030405-4.png");
    EXPECT_EQ(plat::sdlScreenshotName(when), "pelikor-20260102-030405-5.png");
    EXPECT_FALSE(fs::exists("nowhere.png"));
#endif
    fs::current_path(before);
    fs::remove_all(dir);
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The desktop's paint converts the frame into the texture as it copies it to
// the window; the window's picture is still the frame's own copy, so F12
// after the paint, with the next frame half drawn into the engine's
// surface, writes the frame that was painted.
TEST(Screenshot, ShowsThePaintedFrameNotTheNextOneHalfDrawn) {
    namespace fs = std::filesystem;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path before = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("pelikor-painted-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    ASSERT_TRUE(plat::registerClass({"ShotTest", plat::defWindowProc, nullptr}));
    plat::Window* window = plat::createWindow("ShotTest", "Shot", 0, 0, 320, 240);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    plat::showWindow(window);
    plat::Size client = plat::getClientSize(window);
    ASSERT_GT(client.cx, 0);
    ASSERT_GT(client.cy, 0);
    // The engine's surface: a DIB of the colours the window starts with.
    uint32_t colours[256];
    plat::systemPaletteRgb(colours);
    plat::RgbQuad table[256];
    for (int i = 0; i < 256; i++)
        table[i] = {uint8_t(colours[i]), uint8_t(colours[i] >> 8), uint8_t(colours[i] >> 16), 0};
    plat::Dc* surfaceDc = plat::createCompatibleDc(nullptr);
    void* memory = nullptr;
    plat::Bitmap* surface = plat::createDibSection(surfaceDc, client.cx, -client.cy, 8, table, &memory);
    ASSERT_NE(surface, nullptr);
    plat::Bitmap* initial = plat::selectBitmap(surfaceDc, surface);
    const plat::BitmapDesc* d = plat::describeBitmap(surface);
    for (int y = 0; y < d->height; y++)
        for (int x = 0; x < d->width; x++)
            d->pixels[size_t(y) * size_t(d->stride) + size_t(x)] = uint8_t(x * 7 + y * 3);
    ASSERT_TRUE(plat::writePng(surface, nullptr, "painted.png"));

    plat::Dc* dc = plat::beginPaint(window);
    ASSERT_NE(dc, nullptr);
    plat::bitBlt(dc, 0, 0, client.cx, client.cy, surfaceDc, 0, 0, plat::RopSrcCopy);
    plat::endPaint(window, dc);
    // The next frame: the engine clears its surface and draws its top half.
    std::memset(d->pixels, 0, size_t(d->stride) * size_t(d->height));
    for (int y = 0; y < d->height / 2; y++)
        std::memset(d->pixels + size_t(y) * size_t(d->stride), 215, size_t(d->width));
    plat::sdlRepaintWindow(window);
    plat::sdlTakeScreenshot(window);

    std::string shot;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("pelikor-", 0) == 0) shot = e.path().string();
    ASSERT_FALSE(shot.empty()) << "no screenshot written";
    EXPECT_EQ(fileBytes(shot), fileBytes(dir / "painted.png"));

    plat::selectBitmap(surfaceDc, initial);
    plat::deleteBitmap(surface);
    plat::deleteDc(surfaceDc);
    plat::destroyWindow(window);
    plat::resetWindowing();
    fs::current_path(before);
    fs::remove_all(dir);
}

}  // namespace
