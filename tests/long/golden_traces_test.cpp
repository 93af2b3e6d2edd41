// The complete game against its stored trace (tests/fixtures/traces/long/).
#include <gtest/gtest.h>

#include "support/golden_trace.h"

namespace {

// Each name goldenFixtures gives for "long" becomes its own test, named after the fixture;
// compareWithGolden's answer must be empty, and any text it returns is shown as the failure.
class GoldenTrace : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, RunsAsStored) {
    std::string difference = testing_support::compareWithGolden("long", GetParam());
    EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(Long, GoldenTrace, testing::ValuesIn(testing_support::goldenFixtures("long")),
                         [](const testing::TestParamInfo<std::string>& fixture) { return fixture.param; });

}  // namespace
