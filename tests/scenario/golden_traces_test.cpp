// Whole runs against their stored traces: the frame's order and timing, the
// screens, the display and the sizes, as tests/fixtures/traces/ keeps them.
#include <gtest/gtest.h>

#include "support/golden_trace.h"

namespace {

class GoldenTrace : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, RunsAsStored) {
    std::string difference = testing_support::compareWithGolden("", GetParam());
    EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenTrace, testing::ValuesIn(testing_support::goldenFixtures("")),
                         [](const testing::TestParamInfo<std::string>& fixture) { return fixture.param; });

}  // namespace
