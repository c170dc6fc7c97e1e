/*
 * Checks how a launch target's text splits into a program and bracketed parameters, and how a
 * button's caption leads to a record. The parsing cases compare whole actions; the caption cases
 * build one index from the names and use the record number found there to pick the target.
 */
#include "model/launch_target.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

TEST(LaunchTarget, WorkedExamples) {
    using K = LaunchAction::Kind;
    struct Case {
        const char* target;
        LaunchAction action;
    };
    // The expected values fit a rule that drops the last character instead of looking for the
    // matching bracket: "[x] y" leaves "x] ", trimmed to "x]". With only one kind of bracket
    // present, the whole text stays the program.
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
    const std::string parameters(600, 'p');
    const auto action = ParseLaunchTarget("tool.exe [" + parameters + "]");
    EXPECT_EQ(action.parameters, parameters);
}

TEST(LaunchTarget, ClickFindsTheFirstRecordOfTheTrimmedCaption) {
    // Names repeat and differ in case on purpose: "Notepad" is at 1 and 3, where 1 must win, and
    // "notepad" at 2 is a separate name.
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
    const FirstRecordByName records = IndexFirstRecords(names);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::optional<std::size_t> record = LaunchRecordOf(records, c.caption);
        // No record and a record with an empty target both give "" here, so the checks after the
        // loop tell them apart: " " finds nothing, although record 0 has an empty name, while "
        // Web" finds record 4.
        EXPECT_EQ(record ? targets[*record] : std::string(), c.target);
    }
    EXPECT_EQ(LaunchRecordOf(records, " "), std::nullopt);
    EXPECT_EQ(LaunchRecordOf(records, " Calc"), std::nullopt);
    EXPECT_EQ(LaunchRecordOf(records, " Web"), std::optional<std::size_t>(4));
    EXPECT_EQ(LaunchRecordOf(records, " notepad"), std::optional<std::size_t>(2));
}

} // namespace
} // namespace tarvik::model
