// Embedded resources are found by name and type without regard to case,
// and a hidden one is missing until shown again.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/resources.h"
#include "platform/resources_testing.h"
#include "platform/trace.h"

// Case must not matter to the point that every spelling gives the same pointer, not just equal
// contents. The null check on the first result is an ASSERT because the lines after it read
// through that pointer.
TEST(Resources, FoundByNameAndTypeWithoutRegardToCase) {
    const plat::Resource* icon = plat::findResource("PelikorIcon", plat::ResourceIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->size, 54u);
    EXPECT_EQ(std::memcmp(icon->data, "BM", 2), 0);
    EXPECT_EQ(plat::findResource("PELIKORICON", plat::ResourceIcon), icon);
    EXPECT_EQ(plat::findResource("pelikoricon", plat::ResourceIcon), icon);
    EXPECT_EQ(plat::findResource("PelikorIcon", plat::ResourceBitmap), nullptr) << "the type must match too";
    EXPECT_EQ(plat::findResource("NoSuchThing", plat::ResourceIcon), nullptr);
    EXPECT_EQ(plat::findResource(nullptr, plat::ResourceIcon), nullptr);
}

// Hiding outlasts the call and takes a name in any case, so the icon has to be shown again before
// the test ends. The check in between is an EXPECT, so the second call runs even when that check
// fails.
TEST(Resources, AHiddenResourceIsMissingUntilShown) {
    plat::hideResource("pelikoricon", true);
    EXPECT_EQ(plat::findResource("PelikorIcon", plat::ResourceIcon), nullptr);
    plat::hideResource("PELIKORICON", false);
    EXPECT_NE(plat::findResource("PelikorIcon", plat::ResourceIcon), nullptr);
}

TEST(Trace, TextFieldsAreQuotedWithCEscapes) {
    EXPECT_EQ(plat::traceQuote("a\"b\\c\nd"), "\"a\\\"b\\\\c\\nd\"");
    EXPECT_EQ(plat::traceQuote("壊れて"), "\"壊れて\"") << "UTF-8 stays as it is";
    EXPECT_EQ(plat::traceQuote(nullptr), "\"\"");
}
