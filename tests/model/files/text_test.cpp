// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/text.h"
#include "model/user/start_rules.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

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
    EXPECT_FALSE(EqualsIgnoreCase("\xE4", "\xC4"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
}

// A field written by either build reads as the same text: as it is when it is valid UTF-8,
// else as Windows-1252 (the ANSI code page of the Windows build in these cases).
TEST(Text, FieldBytesReadAsUtf8WhereValidElseAsTheAnsiCodePage) {
#ifdef _WIN32
    if (GetACP() != 1252)
        GTEST_SKIP() << "the cases are written for Windows-1252";
#endif
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
        std::string text;
    };
    const Case cases[] = {
        {"empty", "", true, ""},
        {"ASCII", "Notepad [-n file.txt]", true, "Notepad [-n file.txt]"},
        {"control bytes and NUL", std::string("a\x01\x7F\0b", 5), true,
         std::string("a\x01\x7F\0b", 5)},
        {"UTF-8, two bytes", "Caf\xC3\xA9", true, "Caf\xC3\xA9"},
        {"UTF-8, three bytes", "\xE2\x82\xAC 5", true, "\xE2\x82\xAC 5"},
        {"UTF-8, four bytes", "\xF0\x9F\x9A\x80", true, "\xF0\x9F\x9A\x80"},
        {"UTF-8, highest code point", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
        {"UTF-8, last before the surrogates", "\xED\x9F\xBF", true, "\xED\x9F\xBF"},
        {"1252 letter", "Caf\xE9", false, "Caf\xC3\xA9"},
        {"1252 euro sign", "\x80", false, "\xE2\x82\xAC"},
        {"1252 quotes", "\x93quoted\x94", false, "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"1252 0x80 to 0x9F", "\x80\x82\x8A\x8C\x8E\x91\x96\x97\x99\x9C\x9F", false,
         "\xE2\x82\xAC\xE2\x80\x9A\xC5\xA0\xC5\x92\xC5\xBD\xE2\x80\x98\xE2\x80\x93"
         "\xE2\x80\x94\xE2\x84\xA2\xC5\x93\xC5\xB8"},
        {"1252 unassigned bytes", "\x81\x8D\x8F\x90\x9D", false,
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"1252 upper half", "\xA0\xBF\xC0\xD7\xFF", false,
         "\xC2\xA0\xC2\xBF\xC3\x80\xC3\x97\xC3\xBF"},
        {"mixed: the whole field is 1252", "Caf\xC3\xA9 \xE9", false,
         "Caf\xC3\x83\xC2\xA9 \xC3\xA9"},
        {"lone continuation byte", "\xA9x", false, "\xC2\xA9x"},
        {"cut short at the end", "ab\xE2\x82", false, "ab\xC3\xA2\xE2\x80\x9A"},
        {"lead byte before ASCII", "\xC3(", false, "\xC3\x83("},
        {"overlong, two bytes", "\xC0\xAF", false, "\xC3\x80\xC2\xAF"},
        {"overlong, two bytes, C1", "\xC1\xBF", false, "\xC3\x81\xC2\xBF"},
        {"overlong, three bytes", "\xE0\x80\xAF", false, "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"overlong, four bytes", "\xF0\x80\x80\xAF", false,
         "\xC3\xB0\xE2\x82\xAC\xE2\x82\xAC\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
        {"F5 lead byte", "\xF5\x80\x80\x80", false, "\xC3\xB5\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
        {"FE and FF", "\xFE\xFF", false, "\xC3\xBE\xC3\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
        EXPECT_EQ(TextAsUtf8(c.bytes), c.text);
        EXPECT_EQ(Utf8FromAnsi(c.bytes), Utf8FromWindows1252(c.bytes));
    }
}

// Whatever a user types, the text rule reads back exactly what was written: in the ANSI code
// page on Windows where it fits (as the files always had it), else in UTF-8.
TEST(Text, NewTextIsWrittenSoThatItReadsBackExactly) {
#ifdef _WIN32
    if (GetACP() != 1252)
        GTEST_SKIP() << "the cases are written for Windows-1252";
    const bool ansiWhereItFits = true;
#else
    const bool ansiWhereItFits = false;
#endif
    struct Case {
        const char* text;
        const char* inAnsi; // what Windows writes; nullptr where the text does not fit 1252
    };
    const Case cases[] = {
        {"", ""},
        {"Notepad [-n file.txt]", "Notepad [-n file.txt]"},
        {"Caf\xC3\xA9 2", "Caf\xE9 2"},
        {"\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D", "\x80 \x93quoted\x94"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA 2",
         nullptr},                                                     // L with stroke, z acute
        {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", nullptr}, // Greek
        {"\xE6\x9D\xB1\xE4\xBA\xAC", nullptr},                         // CJK
        {"\xF0\x9F\x9A\x80", nullptr},                                 // beyond the BMP
        // Its 1252 bytes C3 A9 would read back as UTF-8 for a different text.
        {"\xC3\x83\xC2\xA9", nullptr},
        // Windows maps U+0081 to 0x81, which is no character of 1252's own.
        {"\xC2\x81", "\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = TextToWrite(c.text);
        EXPECT_EQ(TextAsUtf8(written), c.text);
        EXPECT_EQ(written, ansiWhereItFits && c.inAnsi ? c.inAnsi : c.text);
    }
}

TEST(Text, ParseIntegerReadsDecimalOrDollarHex) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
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
