// A clean engine for each test: not initialised, no surface, warnings on,
// a display of the chosen kind and a working directory of its own.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/surface.h"
#include "engine_fixture.h"
#include "platform/draw/display.h"
#include "platform/headless/headless.h"

namespace engine_test {

class CleanEngine : public ::testing::Test {
protected:
    // The directory the process started in, kept so that TearDown can go back before the next
    // test.
    std::string home;
    std::string dir;

    void SetUp() override {
        char cwd[4096];
        // If the path cannot be read, "." stands in, and the later chdir then stays in the test's
        // directory.
        home = getcwd(cwd, sizeof cwd) ? cwd : ".";
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::string(PELIKOR_BINARY_DIR) + "/test-output/engine/" + info->test_suite_name() + "." + info->name();
        // Emptying the directory first keeps files of an earlier run, such as a debug log, from
        // satisfying a test.
        std::string command = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        resetLayers();
        useDisplay(plat::DisplayPalette);
    }
    void TearDown() override {
        resetLayers();
        // A non-fatal failure, since the test body is already over.
        if (chdir(home.c_str()) != 0) ADD_FAILURE() << "cannot return to " << home;
    }
    void useDisplay(plat::DisplayKind kind) {
        plat::setDisplayKind(kind);
        plat::resetSystemPalette();
    }
    // Checks caption and icon of the boxes as it collects their texts. Reading does not clear
    // them, so a second call shows whether a later step added one.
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
