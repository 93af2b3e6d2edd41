// Screenshot names: dated, and never one already in the working directory,
// a link included.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_host.h"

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

}  // namespace
