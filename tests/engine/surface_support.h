// A clean engine for each test: not initialised, no surface, warnings on,
// a display of the chosen kind and a working directory of its own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/internal/engine_state.h"
#include "engine/memory.h"
#include "engine/memory_testing.h"
#include "engine/surface.h"
#include "engine_fixture.h"
#include "platform/draw/display.h"
#include "platform/draw_testing.h"
#include "platform/headless/headless.h"

namespace engine_test {

class CleanEngine : public ::testing::Test {
protected:
    std::string home;
    std::string dir;

    void SetUp() override {
        namespace fs = std::filesystem;
        // Taken before the directory changes, so that TearDown, which gtest runs even when an
        // ASSERT here fails, has a place to return to.
        home = fs::current_path().string();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::string(PELIKOR_BINARY_DIR) + "/test-output/engine/" + info->test_suite_name() + "." + info->name();
        std::error_code ec;
        fs::remove_all(dir, ec);
        // create_directories returns false for a directory that already exists, so an old one that
        // remove_all could not delete fails here instead of lending its files to this test.
        ASSERT_TRUE(fs::create_directories(dir, ec)) << dir << ": " << ec.message();
        fs::current_path(dir, ec);
        ASSERT_FALSE(ec) << dir << ": " << ec.message();
        resetLayers();
        useDisplay(plat::DisplayPalette);
    }
    void TearDown() override {
        resetLayers();
        std::error_code ec;
        std::filesystem::current_path(home, ec);
        if (ec) ADD_FAILURE() << "cannot return to " << home;
    }
    void useDisplay(plat::DisplayKind kind) {
        plat::setDisplayKind(kind);
        plat::resetSystemPalette();
    }
    // Collects the texts of the boxes shown so far and checks caption and icon on the way. Reading
    // does not empty the list, so a second call shows whether a box was added since the first.
    static std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& b : plat::headless::messageBoxes()) {
            EXPECT_EQ(b.caption, "KORVAL");
            EXPECT_EQ(b.icon, plat::IconWarning);
            texts.push_back(b.text);
        }
        return texts;
    }
};

}  // namespace engine_test
