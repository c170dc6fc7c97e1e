// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/launch_target.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

// Checks how a stored target is taken apart for launching, how a clicked caption finds its record,
// and how parameters are quoted and split. The tests build on one another: the splitting rules
// come first, then QuotedParameter is checked by passing its output through ParseLaunchTarget and
// SplitParameters and expecting the same arguments. Two shared tables hold characters that do and
// do not separate arguments.
TEST(LaunchTarget, WorkedExamples) {
    using K = LaunchAction::Kind;
    struct Case {
        const char* target;
        LaunchAction action;
    };
    // Parameters need both brackets somewhere in the target. The text after the first opening
    // bracket then loses its last character, whatever it is, and is trimmed: "[x] y" loses the y
    // and the blank and gives "x]". With one bracket missing, the whole target is opened.
    const Case cases[] = {
        {"notepad.exe", {K::Open, "notepad.exe", ""}},
        {"notepad.exe [C:\\notes\\list.txt]",
         {K::OpenWithParameters, "notepad.exe", "C:\\notes\\list.txt"}},
        {"tool.exe [ -a  -b ]", {K::OpenWithParameters, "tool.exe", "-a  -b"}},
        {"tool.exe [x] y", {K::OpenWithParameters, "tool.exe", "x]"}},
        {"tool.exe [x", {K::Open, "tool.exe [x", ""}},
        {"tool.exe ]x[", {K::OpenWithParameters, "tool.exe ]x", ""}},
        {"tool.exe []", {K::OpenWithParameters, "tool.exe", ""}},
        {"[x]", {K::OpenWithParameters, "", "x"}},
        {"tool.exe ]x", {K::Open, "tool.exe ]x", ""}},
        {"", {K::Nothing, "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(ParseLaunchTarget(c.target), c.action);
    }
}

TEST(LaunchTarget, LongParametersAreNotCut) {
    // The length is well above the other cases, so a fixed limit below 600 would show.
    const std::string parameters(600, 'p');
    const auto action = ParseLaunchTarget("tool.exe [" + parameters + "]");
    EXPECT_EQ(action.parameters, parameters);
}

TEST(LaunchTarget, ClickFindsTheFirstRecordOfTheTrimmedCaption) {
    // Record 0 has no name, records 1 and 3 share one, and record 4 has no target; each is an edge
    // case for the lookup.
    const std::vector<std::string> names{"", "Notepad", "notepad", "Notepad", "Web"};
    const std::vector<std::string> targets{"empty.exe", "first.exe", "small.exe", "second.exe", ""};
    struct Case {
        const char* caption;
        const char* target;
    };
    const Case cases[] = {
        {" Notepad", "first.exe"},
        {"Notepad", "first.exe"},
        {" notepad", "small.exe"},
        {" ", ""},
        {"Calc", ""},
        {"Web", ""},
    };
    // Built once and used for all the lookups. Of two equal names the first record wins, so
    // Notepad leads to 1 and not 3.
    const FirstRecordByName records = IndexFirstRecords(names);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::optional<std::size_t> record = LaunchRecordOf(records, c.caption);
        // A missing record and an empty target both give an empty string here, so the checks after
        // the loop tell them apart.
        EXPECT_EQ(record ? targets[*record] : std::string(), c.target);
    }
    // A blank caption finds nothing, even though record 0 has an empty name.
    EXPECT_EQ(LaunchRecordOf(records, " "), std::nullopt);
    EXPECT_EQ(LaunchRecordOf(records, " Calc"), std::nullopt);
    // The record is found although its target is empty.
    EXPECT_EQ(LaunchRecordOf(records, " Web"), std::optional<std::size_t>(4));
    // Letter case counts, so this is record 2 and not 1.
    EXPECT_EQ(LaunchRecordOf(records, " notepad"), std::optional<std::size_t>(2));
}

using Arguments = std::vector<std::string>;

// Every character the launch takes for white space, in UTF-8, and some that only look so.
const std::vector<std::pair<const char*, std::string>> Spaces = {
    {"tab", "\t"},
    {"vertical tab", "\v"},
    {"form feed", "\f"},
    {"space", " "},
    {"U+0085", "\u0085"},
    {"no-break space", "\u00A0"},
    {"U+1680", "\u1680"},
    {"en quad", "\u2000"},
    {"em space", "\u2003"},
    {"thin space", "\u2009"},
    {"hair space", "\u200A"},
    {"line separator", "\u2028"},
    {"paragraph separator", "\u2029"},
    {"narrow no-break space", "\u202F"},
    {"medium mathematical space", "\u205F"},
    {"ideographic space", "\u3000"},
};
// Inserted between two letters, these must leave one word.
const std::vector<std::pair<const char*, std::string>> NotSpaces = {
    {"zero width space", "\u200B"},      {"Mongolian vowel separator", "\u180E"},
    {"byte order mark", "\uFEFF"},       {"soft hyphen", "\u00AD"},
    {"replacement character", "\uFFFD"},
};

TEST(SplitParameters, EveryKindOfSpaceSeparatesAndNothingElse) {
    for (const auto& [name, space] : Spaces) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SplitParameters("a" + space + "b"), (Arguments{"a", "b"}));
        // Runs of spaces and spaces at the ends must not produce empty arguments.
        EXPECT_EQ(SplitParameters(space + "a" + space + space + "b" + space),
                  (Arguments{"a", "b"}));
        // Inside quotes the same character belongs to the argument.
        EXPECT_EQ(SplitParameters("\"a" + space + "b\""), (Arguments{"a" + space + "b"}));
    }
    for (const auto& [name, other] : NotSpaces) {
        SCOPED_TRACE(name);
        const std::string word = "a" + other + "b";
        EXPECT_EQ(SplitParameters(word), Arguments{word});
    }
}

// A byte that starts no well-formed sequence is no space and reaches the program as it is:
// the argument may name a file in another encoding. It never takes a space after it.
TEST(SplitParameters, BytesOfNoUtf8CharacterAreKeptAsTheyAre) {
    // After a lone \xC2 the next \xC2\xA0 is still read as a no-break space. The last sequences
    // look like UTF-8 but are not valid: an overlong space, a surrogate and a value above
    // U+10FFFF. The literal with \xA0 is split in two because the b would otherwise count as a
    // hexadecimal digit.
    const std::vector<std::pair<std::string, Arguments>> cases = {
        {"a\xA0"
         "b",
         {"a\xA0"
          "b"}},
        {"\xC2 b", {"\xC2", "b"}},
        {"\xC2\xC2\xA0x", {"\xC2", "x"}},
        {"\xE2\x80 b", {"\xE2\x80", "b"}},
        {"\xC0\xA0", {"\xC0\xA0"}},
        {"\xED\xA0\x80", {"\xED\xA0\x80"}},
        {"\xF4\x90\x80\x80", {"\xF4\x90\x80\x80"}},
        {"\xFF\xFE", {"\xFF\xFE"}},
        {"caf\xE9 \"r\xE9sum\xE9 x\"", {"caf\xE9", "r\xE9sum\xE9 x"}},
    };
    for (const auto& [parameters, arguments] : cases) {
        SCOPED_TRACE(parameters);
        EXPECT_EQ(SplitParameters(parameters), arguments);
    }
}

TEST(SplitParameters, QuotesGroupAndThreeStandForOne) {
    // Three quotes in a row give one quote character, so the four at the end of the nested "hi"
    // case are that quote and then the closing one. A pair with nothing inside gives no argument,
    // and an unclosed quote runs to the end. Single quotes have no special meaning.
    const std::vector<std::pair<std::string, Arguments>> cases = {
        {"", {}},
        {"  ", {}},
        {"\"\"", {}},
        {"a \"\" b", {"a", "b"}},
        {"\"two words\" plain", {"two words", "plain"}},
        {"say \"\"\"hi\"\"\"", {"say", "\"hi\""}},
        {"\"say \"\"\"hi\"\"\"\"", {"say \"hi\""}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"\"open to the end", {"open to the end"}},
        {"\"\"\"\"", {"\""}},
        {"it's", {"it's"}},
    };
    for (const auto& [parameters, arguments] : cases) {
        SCOPED_TRACE(parameters);
        EXPECT_EQ(SplitParameters(parameters), arguments);
    }
}

// Whatever an argument holds, written by QuotedParameter it comes back whole: alone,
// among others, and at either end of the parameter string the launch trims.
TEST(QuotedParameter, EveryArgumentComesBackWhole) {
    // The control characters matter because the launch trims them from the ends of the parameters,
    // so an argument with one there has to be protected by quotes.
    Arguments arguments = {"plain",     "-x=1",
                           "\"",        "\"\"",
                           "\"\"\"",    "say \"hi\"",
                           "'single'",  "ends with quote\"",
                           "\"starts",  "tab\there",
                           "\x01",      "a\x1F",
                           "[x]",       "\xC3\xA9t\xC3\xA9",
                           "\U0001F600"};
    for (const auto& [name, space] : Spaces) {
        arguments.push_back("a" + space + "b");
        arguments.push_back(space);
        // A quote next to a space tests both rules at once: the space needs quoting and the quote
        // needs tripling.
        arguments.push_back(space + "\"" + space);
        arguments.push_back("\"x\"" + space);
    }
    for (const auto& [name, other] : NotSpaces)
        arguments.push_back(other + "\"" + other);
    for (const std::string& argument : arguments) {
        SCOPED_TRACE(argument);
        const std::string quoted = QuotedParameter(argument);
        EXPECT_EQ(SplitParameters(quoted), Arguments{argument});
        // The argument stands right after the opening bracket and right before the closing one,
        // where trimming and the removal of the last character take effect.
        const auto launched = ParseLaunchTarget("app [" + quoted + " next " + quoted + "]");
        EXPECT_EQ(SplitParameters(launched.parameters), (Arguments{argument, "next", argument}));
    }
}

TEST(QuotedParameter, WritesAnArgumentWithoutSpaceOrQuoteAsItIs) {
    // Brackets, apostrophes, backslashes and dollar signs mean nothing to the splitter, so they
    // need no quotes.
    for (const char* argument :
         {"plain", "C:\\notes\\list.txt", "it's", "\xC3\xA9t\xC3\xA9", "a\u200Bb", "[x]", "$HOME"})
        EXPECT_EQ(QuotedParameter(argument), argument);
    EXPECT_EQ(QuotedParameter("a b"), "\"a b\"");
    EXPECT_EQ(QuotedParameter("a\u00A0b"), "\"a\u00A0b\"");
    // Each inner quote becomes three and one more surrounds the whole, so the text ends in 3 + 1 =
    // 4 quotes.
    EXPECT_EQ(QuotedParameter("say \"hi\""), "\"say \"\"\"hi\"\"\"\"");
}

} // namespace
} // namespace tarvik::model
