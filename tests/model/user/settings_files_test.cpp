// SPDX-License-Identifier: GPL-3.0-or-later
// UserSettings.ini and CategorySettings.ini: what is written reads back the same, and the
// files of a new user and hand-edited files read as the launcher has always read them.

#include "model/temp_folder.h"
#include "model/user/settings_files.h"
#include "model/user/user_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik::model {
namespace {

using test::TempFolder;
using test::WriteBytes;

UserSettings Unusual() {
    UserSettings s;
    s.UsersName = "Anna Berg";
    s.StaysOnTop = true;
    s.AutoMinimise = true;
    s.ButtonColour = clNavy;
    s.ButtonHoverColour = 0x00123456;
    s.ButtonHeight = 23;
    s.ButtonWidth = 310;
    s.PanelGradients = true;
    s.PanelLabelOnSide = false;
    s.ButtonIcons = true;
    s.ShowLauncherHotkey = "Meta+Shift+F12";
    return s;
}

TEST(UserSettingsFile, WhatIsWrittenReadsBackOverANewUsersFile) {
    UserSettings allOff;
    allOff.ButtonColour = clWhite;
    allOff.ButtonHoverColour = clCream;
    allOff.ShowLauncherHotkey.clear(); // no hotkey at all
    for (const UserSettings& written : {Unusual(), allOff}) {
        SCOPED_TRACE(written.UsersName);
        const TempFolder folder;
        const auto file = folder.path() / "UserSettings.ini";
        ASSERT_TRUE(WriteLineFile(file, NewUserSettingsLines()));
        ASSERT_TRUE(WriteUserSettings(file, written));
        EXPECT_EQ(ReadUserSettings(Profile::Load(file)), written);
        // Every key replaced its own line, none was added twice; the hotkey, which a new
        // user's file lacks, was added once.
        EXPECT_EQ(ReadLineFile(file)->size(), NewUserSettingsLines().size() + 1);
        ASSERT_TRUE(WriteUserSettings(file, written));
        EXPECT_EQ(ReadLineFile(file)->size(), NewUserSettingsLines().size() + 1);
    }
}

TEST(UserSettingsFile, TheHotkeyIsTheDefaultOnlyWhenItsKeyIsMissing) {
    const struct {
        const char* line; // nullptr: no such line
        const char* hotkey;
    } cases[] = {
        {nullptr, "Ctrl+Alt+Space"},
        {"Show Launcher Hotkey=", ""},
        {"Show Launcher Hotkey =  ", ""},
        {"show launcher hotkey = Shift+F5 ", "Shift+F5"},
        {"Show Launcher Hotkey=Ctrl+Alt+Space", "Ctrl+Alt+Space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(missing)");
        Lines lines = NewUserSettingsLines();
        if (c.line)
            lines.push_back(c.line);
        const UserSettings read = ReadUserSettings(Profile(lines));
        EXPECT_EQ(read.ShowLauncherHotkey, c.hotkey);
        // The designed keys read as they do without it.
        UserSettings designed = ReadUserSettings(Profile(NewUserSettingsLines()));
        designed.ShowLauncherHotkey = c.hotkey;
        EXPECT_EQ(read, designed);
    }
}

// A copy of the program without the hotkey rewrites only its own keys, so the user's
// combination survives it.
TEST(UserSettingsFile, AWriterOfTheDesignedKeysKeepsTheHotkey) {
    const TempFolder folder;
    const auto file = folder.path() / "UserSettings.ini";
    ASSERT_TRUE(WriteLineFile(file, NewUserSettingsLines()));
    ASSERT_TRUE(WriteUserSettings(file, Unusual()));
    ASSERT_TRUE(WriteProfileValues(file, UserSettingsSection,
                                   {{"Users Name", "Someone Else"}, {"Button Icons", "NO"}}));
    const UserSettings read = ReadUserSettings(Profile::Load(file));
    EXPECT_EQ(read.UsersName, "Someone Else");
    EXPECT_EQ(read.ShowLauncherHotkey, "Meta+Shift+F12");
}

// A name or combination reads back as it was written, whatever quotes and blanks it
// holds, save after save; one that needs no quotes is written as it is.
TEST(UserSettingsFile, TextValuesReadBackAsWrittenSaveAfterSave) {
    const struct {
        const char* value;
        const char* line; // the name's line in the file
    } cases[] = {
        {"Ann", "Users Name=Ann"},
        {"Ann Berg", "Users Name=Ann Berg"},
        {"a \"b\" c", "Users Name=a \"b\" c"},
        {"'Ann", "Users Name='Ann"},
        {"\"Ann'", "Users Name=\"Ann'"},
        {"\"", "Users Name=\""},
        {"", "Users Name="},
        {"'Ann'", "Users Name=\"'Ann'\""},
        {"\"Ann\"", "Users Name=\"\"Ann\"\""},
        {"\"a\" and \"b\"", "Users Name=\"\"a\" and \"b\"\""},
        {"''", "Users Name=\"''\""},
        {"\"\"", "Users Name=\"\"\"\""},
        {"  Ann  ", "Users Name=\"  Ann  \""},
        {" ", "Users Name=\" \""},
        {"Ann\t", "Users Name=\"Ann\t\""},
        {"\" 'Ann' \"", "Users Name=\"\" 'Ann' \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.value + "]");
        const TempFolder folder;
        const auto file = folder.path() / "UserSettings.ini";
        ASSERT_TRUE(WriteLineFile(file, NewUserSettingsLines()));
        UserSettings written = Unusual();
        written.UsersName = c.value;
        written.ShowLauncherHotkey = c.value;
        for (int save = 1; save <= 3; ++save) {
            SCOPED_TRACE(save);
            ASSERT_TRUE(WriteUserSettings(file, written));
            const UserSettings read = ReadUserSettings(Profile::Load(file));
            EXPECT_EQ(read, written);
            written = read; // the settings dialog saves what it was given
        }
        const Lines lines = *ReadLineFile(file);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1);
    }
}

// A hand-written pair of quotes is read off once, and the value keeps what is left.
TEST(UserSettingsFile, AQuotedValueFromTheFileKeepsItsInnerQuotes) {
    const TempFolder folder;
    const auto file = folder.path() / "UserSettings.ini";
    ASSERT_TRUE(WriteLineFile(file, {"[User Settings]", "Users Name=\"'Ann'\""}));
    for (int save = 1; save <= 2; ++save) {
        const UserSettings read = ReadUserSettings(Profile::Load(file));
        ASSERT_EQ(read.UsersName, "'Ann'") << "save " << save;
        ASSERT_TRUE(WriteUserSettings(file, read));
    }
}

TEST(UserSettingsFile, ANewUsersFileAndUnreadableValuesReadAsTheDefaults) {
    UserSettings fresh;
    fresh.ButtonColour = clWhite;
    fresh.ButtonHoverColour = clCream;
    fresh.PanelGradients = true;
    fresh.PanelLabelOnSide = true;
    fresh.ButtonIcons = true;
    fresh.ShowLauncherHotkey = "Ctrl+Alt+Space";
    EXPECT_EQ(ReadUserSettings(Profile(NewUserSettingsLines())), fresh);

    const UserSettings unreadable = ReadUserSettings(
        Profile(Lines{"[user settings]", "Button Colour=teal-ish", "Button Height=tall",
                      "Button Width=", "Tarvik always stays on top=yes"}));
    EXPECT_EQ(unreadable.ButtonColour, std::nullopt);
    EXPECT_EQ(unreadable.ButtonHeight, 40);
    EXPECT_EQ(unreadable.ButtonWidth, 180);
    EXPECT_TRUE(unreadable.StaysOnTop);
}

TEST(CategorySettingsFile, WhatIsWrittenReadsBackPerCategory) {
    const struct {
        const char* category;
        CategorySettings settings;
    } cases[] = {
        {"Software", {clNavy, true}},
        {"Games", {std::nullopt, false}},
        {"Tools", {0x00000001, false}},
    };
    const TempFolder folder;
    const auto file = folder.path() / "CategorySettings.ini";
    ASSERT_TRUE(WriteLineFile(file, NewCategorySettingsLines()));
    for (const auto& c : cases)
        ASSERT_TRUE(WriteCategorySettings(file, c.category, c.settings));
    const Profile profile = Profile::Load(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(ReadCategorySettings(profile, c.category), c.settings);
    }
}

TEST(CategorySettingsFile, ANewUsersCategoryAndUnreadableColoursReadAsAutomatic) {
    EXPECT_EQ(ReadCategorySettings(Profile(NewCategorySettingsLines()), "Software"),
              (CategorySettings{std::nullopt, true}));
    const Profile edited(Lines{"[Games]", "Colour = mauve", "Default Expanded = no"});
    EXPECT_EQ(ReadCategorySettings(edited, "Games"), (CategorySettings{std::nullopt, false}));
    EXPECT_EQ(ReadCategorySettings(edited, "Missing"), (CategorySettings{std::nullopt, false}));
}

} // namespace
} // namespace tarvik::model
