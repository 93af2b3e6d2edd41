// The fonts shipped where there is no fontconfig: each family the game asks
// for, by a classic name or a generic one, comes to the face of its weight
// and slant, an italic the family lacks is slanted, and a language finds
// the face that covers it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/system/shipped_fonts.h"

namespace {

TEST(ShippedFonts, FamilyWeightAndSlant) {
    struct Case {
        const char* family;
        bool bold, italic;
        const char* file;
        bool obliqued;
    } cases[] = {
        {"Times New Roman", false, false, "LiberationSerif-Regular.ttf", false},
        {"times new roman", true, true, "LiberationSerif-BoldItalic.ttf", false},
        {"Arial", true, false, "LiberationSans-Bold.ttf", false},
        {"Liberation Sans", false, true, "LiberationSans-Italic.ttf", false},
        {"sans-serif", false, false, "LiberationSans-Regular.ttf", false},
        {"Courier New", false, true, "LiberationMono-Italic.ttf", false},
        {"monospace", true, false, "LiberationMono-Bold.ttf", false},
        {"IPAGothic", false, true, "ipag.ttf", true},
        {"IPA Gothic", true, false, "ipag.ttf", false},
    };
    for (const Case& c : cases) {
        bool obliqued = !c.obliqued;
        const plat::ShippedFace* face = plat::chooseShippedFace(c.family, c.bold, c.italic, obliqued);
        ASSERT_NE(face, nullptr) << c.family;
        EXPECT_STREQ(face->file, c.file) << c.family << " " << c.bold << c.italic;
        EXPECT_EQ(obliqued, c.obliqued) << c.family;
    }
}

TEST(ShippedFonts, AFamilyNotShippedAndTheLanguages) {
    bool obliqued = true;
    EXPECT_EQ(plat::chooseShippedFace("Wingdings", false, false, obliqued), nullptr);
    EXPECT_FALSE(obliqued);
    EXPECT_EQ(plat::chooseShippedFace(nullptr, false, false, obliqued), nullptr);
    const plat::ShippedFace* japanese = plat::shippedFaceForLanguage("ja");
    ASSERT_NE(japanese, nullptr);
    EXPECT_STREQ(japanese->file, "ipag.ttf");
    for (const char* none : {"j", "jap", "ko", ""}) EXPECT_EQ(plat::shippedFaceForLanguage(none), nullptr) << none;
}

}  // namespace
