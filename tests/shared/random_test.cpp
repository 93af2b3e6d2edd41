// The game's own generator: replays and stored check strings rely on its
// exact sequence.
#include <gtest/gtest.h>

#include "shared/random.h"

namespace {

TEST(RandomTest, SequenceFromSeedOne) {
    pelikor::srand(1);
    const int expected[] = {346, 130, 10982, 1090, 11656};
    for (int v : expected) EXPECT_EQ(pelikor::rand(), v);
}

// Seeds 0x12345678 and 0xFFFFFFFF pin how a large state carries into the next number; seed 0 shows
// that a zero state is accepted as it is.
TEST(RandomTest, StateWrapsAtThirtyTwoBits) {
    struct Case {
        uint32_t seed;
        int first;
    };
    const Case cases[] = {{0, 0}, {0x12345678u, 5470}, {0xFFFFFFFFu, 32421}};
    for (const Case& c : cases) {
        pelikor::srand(c.seed);
        EXPECT_EQ(pelikor::rand(), c.first) << "seed " << c.seed;
    }
}

// Eight numbers drawn beforehand must leave no trace after a reseed, and the inclusive upper end
// of the range is 32767.
TEST(RandomTest, ReseedingRepeatsTheSequence) {
    pelikor::srand(0xBEEF);
    int a[8];
    for (int& v : a) v = pelikor::rand();
    pelikor::srand(0xBEEF);
    for (int v : a) {
        int r = pelikor::rand();
        EXPECT_EQ(r, v);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 32767);
    }
}

}  // namespace
