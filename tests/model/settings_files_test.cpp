// UserSettings.ini and CategorySettings.ini: what is written reads back the same, and the
// files of a new user and hand-edited files read as the launcher has always read them.

#include "model/settings_files.h"
#include "model/user_files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

using test::TempFolder;
using test::WriteBytes;

// Height 23 and width 310 differ from the fallbacks 40 and 180, so a size that was not written or
// not read shows up in the comparison.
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
    return s;
}

TEST(UserSettingsFile, WhatIsWrittenReadsBackOverANewUsersFile) {
    UserSettings allOff;
    // These are the colours a new user's file already holds, so they must survive being written
    // over themselves.
    allOff.ButtonColour = clWhite;
    allOff.ButtonHoverColour = clCream;
    for (const UserSettings& written : {Unusual(), allOff}) {
        SCOPED_TRACE(written.UsersName);
        const TempFolder folder;
        const auto file = folder.path() / "UserSettings.ini";
        // The settings are written over a complete file, as for a real new user, so each key has
        // an old line to replace.
        ASSERT_TRUE(WriteLineFile(file, NewUserSettingsLines()));
        ASSERT_TRUE(WriteUserSettings(file, written));
        EXPECT_EQ(ReadUserSettings(Profile::Load(file)), written);
        // Every key replaced its own line: none was added twice.
        EXPECT_EQ(ReadLineFile(file)->size(), NewUserSettingsLines().size());
    }
}

TEST(UserSettingsFile, ANewUsersFileAndUnreadableValuesReadAsTheDefaults) {
    UserSettings fresh;
    fresh.ButtonColour = clWhite;
    fresh.ButtonHoverColour = clCream;
    fresh.PanelGradients = true;
    fresh.PanelLabelOnSide = true;
    fresh.ButtonIcons = true;
    EXPECT_EQ(ReadUserSettings(Profile(NewUserSettingsLines())), fresh);

    // The section name and the "yes" are in lower case and still count. Each value that cannot be
    // read falls back by itself: "teal-ish" leaves no colour, "tall" gives height 40 and the blank
    // width gives 180, while the readable line keeps its effect.
    const UserSettings unreadable = ReadUserSettings(
        Profile(Lines{"[user settings]", "Button Colour=teal-ish", "Button Height=tall",
                      "Button Width=", "Tarvik always stays on top=yes"}));
    EXPECT_EQ(unreadable.ButtonColour, std::nullopt);
    EXPECT_EQ(unreadable.ButtonHeight, 40);
    EXPECT_EQ(unreadable.ButtonWidth, 180);
    EXPECT_TRUE(unreadable.StaysOnTop);
}

TEST(CategorySettingsFile, WhatIsWrittenReadsBackPerCategory) {
    // The cases cover a named colour, no colour and a colour that is just a number, since each has
    // to survive the trip through text.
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
    // All categories are written before any is read, so a write that spoilt another category's
    // section would be noticed.
    for (const auto& c : cases)
        ASSERT_TRUE(WriteCategorySettings(file, c.category, c.settings));
    const Profile profile = Profile::Load(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(ReadCategorySettings(profile, c.category), c.settings);
    }
}

TEST(CategorySettingsFile, ANewUsersCategoryAndUnreadableColoursReadAsAutomatic) {
    // A new user's "Software" reads as expanded, while a category without a section reads as not
    // expanded, as the last check shows. The true must therefore come from the new file's own
    // lines.
    EXPECT_EQ(ReadCategorySettings(Profile(NewCategorySettingsLines()), "Software"),
              (CategorySettings{std::nullopt, true}));
    // "mauve" is not a colour the reader knows, so it gives the same result as no colour at all:
    // nullopt, which stands for automatic.
    const Profile edited(Lines{"[Games]", "Colour = mauve", "Default Expanded = no"});
    EXPECT_EQ(ReadCategorySettings(edited, "Games"), (CategorySettings{std::nullopt, false}));
    EXPECT_EQ(ReadCategorySettings(edited, "Missing"), (CategorySettings{std::nullopt, false}));
}

} // namespace
} // namespace tarvik::model
