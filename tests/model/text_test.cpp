/*
 * Checks the byte-wise text helpers: trimming, capitals and comparison for ASCII letters only,
 * strict integer parsing, and the user name form that puts trimming and capitals together. The
 * tables run one function over many inputs, and SCOPED_TRACE names the row that failed.
 */
#include "model/start_rules.h"
#include "model/text.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

TEST(Text, TrimRemovesEveryByteUpToSpaceAtBothEnds) {
    EXPECT_EQ(Trim(std::string_view(" \t\r\n\x01 a b \x1f\0", 11)), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // bytes above 127 are not blanks
}

TEST(Text, CapitalsChangeOnlyAToZ) {
    EXPECT_EQ(UpperCase("abz AZ 09 _-\xE4\xF6"), "ABZ AZ 09 _-\xE4\xF6");
    EXPECT_TRUE(EqualsIgnoreCase("Button Icons", "BUTTON icons"));
    // These two bytes are the small and capital form of one letter in Latin-1, yet they stay
    // different because only A to Z is folded.
    EXPECT_FALSE(EqualsIgnoreCase("\xE4", "\xC4"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
}

TEST(Text, ParseIntegerReadsDecimalOrDollarHex) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Decimal stops at the signed 32-bit range, so 2147483648 has no value, while hex may fill all
    // 32 bits: $FF000011 is read as a negative number.
    const Case cases[] = {
        {"40", 40},
        {"-1", -1},
        {"+7", 7},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$28", 40},
        {"$ff", 255},
        {"$FF000011", static_cast<std::int32_t>(0xFF000011u)},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"40px", std::nullopt},
        {" 40", std::nullopt},
        {"4 0", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

TEST(WindowsUserName, RawNameIsTrimmedAndCapitalised) {
    struct Case {
        std::string raw;
        const char* name;
    };
    // The length of 7 keeps the NUL after "jsmith" in the input.
    const Case cases[] = {
        {std::string("jsmith\0", 7), "JSMITH"},
        {"  Anna Maria \t", "ANNA MARIA"},
        {"m\xFCller_2", "M\xFCLLER_2"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(NormaliseWindowsUserName(c.raw), c.name);
    }
}

} // namespace
} // namespace tarvik::model
