// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/colour.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvik::model {
namespace {

// Checks the table of named colours, the conversion between colours and text, and the cycle that
// hands out automatic colours. The table test comes first because the round trip from value to
// name relies on no two names sharing a value.
TEST(Colour, TableHoldsFiftyTwoDistinctNamesAndValues) {
    const auto names = ColourNames();
    // Stops the test on a wrong size, before entry 15 is read.
    ASSERT_EQ(names.size(), 52u);
    std::set<Colour> values;
    for (const auto& named : names)
        values.insert(named.value);
    // A set drops duplicates, so 52 entries left mean 52 different values.
    EXPECT_EQ(values.size(), 52u);
    EXPECT_EQ(names.front().name, "clBlack");
    EXPECT_EQ(names[15].name, "clWhite");
    EXPECT_EQ(names.back().name, "clWindowText");
}

TEST(Colour, EveryNameRoundTripsInAnyLetterCase) {
    for (const auto& named : ColourNames()) {
        SCOPED_TRACE(std::string(named.name));
        EXPECT_EQ(ColourToText(named.value), named.name);
        std::string shouted(named.name);
        // The cast matters: toupper is undefined for a negative char other than EOF.
        for (char& c : shouted)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(ColourFromText(shouted), named.value);
    }
}

TEST(Colour, TextsBothWays) {
    struct Case {
        const char* text;
        std::optional<Colour> value;
    };
    // Names match in any letter case but must be complete. Numbers may be hexadecimal after a
    // dollar sign or signed decimal; -16777201 wraps to 2^32 - 16777201 = 0xFF00000F.
    const Case reads[] = {
        {"clWhite", 0x00FFFFFF},   {"CLWHITE", 0x00FFFFFF},     {"clBtnFace", 0xFF00000F},
        {"clNone", 0x1FFFFFFF},    {"$00D9FFFF", 0x00D9FFFF},   {"$d9ffff", 0x00D9FFFF},
        {"14286847", 0x00D9FFFF},  {"-16777201", 0xFF00000F},   {"$FF000011", 0xFF000011},
        {"", std::nullopt},        {"pale blue", std::nullopt}, {"clWhitish", std::nullopt},
        {"#FFFFFF", std::nullopt},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColourFromText(c.text), c.value);
    }
    // A value without a name is written as a dollar sign and eight capital hexadecimal digits,
    // padded with zeros.
    EXPECT_EQ(ColourToText(14286847), "$00D9FFFF");
    EXPECT_EQ(ColourToText(0x00000001), "$00000001");
    EXPECT_EQ(ColourToText(0xFF00001F), "$FF00001F");
}

TEST(AutoColourCycle, FirstCategoryTakesEntryTwoAndTheCycleWraps) {
    AutoColourCycle cycle;
    // The eleventh value is the first again. Some colours also repeat earlier, such as the second
    // and seventh, so a repeat alone does not mark the wrap.
    const Colour expected[] = {0x00F4F4F4, 0x00EAEBFF, 0x00FFEAFF, 0x00FFEAEA,
                               0x00EAFFFF, 0x00FFFFEA, 0x00EAEBFF, 0x00EBFFEA,
                               0x00FFEAEA, 0x00FFEAFF, 0x00F4F4F4};
    for (Colour colour : expected)
        EXPECT_EQ(cycle.Next(), colour);
}

} // namespace
} // namespace tarvik::model
