// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/profile_file.h"
#include "model/user/user_files.h"

#include "model/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

using test::FolderNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using namespace std::string_literals;

// Section and key names match in any letter case, and blanks around names and values do not count.
// A missing section, a missing key and an empty value all read as "".
TEST(Profile, ReadsValuesByTheProfileRules) {
    // The last header repeats the first in capitals. Only the first section of a name is searched,
    // so "Late" is not found although its line is there; in the same way the first of the two
    // "Twice" lines wins.
    const Profile profile(SplitLines("Before=outside any section\r\n"
                                     "[User Settings]\r\n"
                                     "Users Name = \r\n"
                                     "Tarvik always stays on top =NO\r\n"
                                     "button icons=yes\r\n"
                                     "  Spaced Key  =  spaced value  \r\n"
                                     "Double=\"quoted\"\r\n"
                                     "Single='quoted'\r\n"
                                     "Mixed=\"quoted'\r\n"
                                     "Inner=a \"b\" c\r\n"
                                     "Lone=\"\r\n"
                                     "Equals=a=b\r\n"
                                     "no equals sign\r\n"
                                     "Twice=first\r\n"
                                     "Twice=second\r\n"
                                     "[ Other ]\r\n"
                                     "Key=other\r\n"
                                     "[USER SETTINGS]\r\n"
                                     "Late=never read\r\n"));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Quotes are removed only as a matching pair around the whole value, so "Mixed", "Inner" and
    // the single quote of "Lone" keep theirs. A line is split at its first equals sign, which
    // leaves "a=b" as the value of "Equals".
    const Case cases[] = {
        {"User Settings", "Users Name", ""},
        {"User Settings", "Tarvik always stays on top", "NO"},
        {"User Settings", "Button Icons", "yes"},
        {"user settings", "SPACED KEY", "spaced value"},
        {"User Settings", "Double", "quoted"},
        {"User Settings", "Single", "quoted"},
        {"User Settings", "Mixed", "\"quoted'"},
        {"User Settings", "Inner", "a \"b\" c"},
        {"User Settings", "Lone", "\""},
        {"User Settings", "Equals", "a=b"},
        {"User Settings", "no equals sign", ""},
        {"User Settings", "Twice", "first"},
        {"User Settings", "Late", ""},
        {"User Settings", "Missing", ""},
        {"User Settings", "Before", ""},
        {"Other", "Key", "other"},
        {"Missing", "Key", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_EQ(profile.Read(c.section, c.key), c.value);
    }
}

TEST(Profile, LongValuesAreCutTo2047Bytes) {
    // Well over the limit: of 3000 bytes the first 2047 are returned and the rest is dropped
    // without an error.
    const std::string value(3000, 'v');
    const Profile profile(Lines{"[S]", "K=" + value});
    EXPECT_EQ(profile.Read("S", "K"), value.substr(0, 2047));
}

TEST(Profile, MissingFileReadsEmpty) {
    TempFolder folder;
    // Load gives a usable empty profile for a missing file, so callers can read from it without
    // checking first.
    EXPECT_EQ(Profile::Load(folder.path() / "none.ini").Read("User Settings", "Users Name"), "");
}

TEST(Profile, FlagsAreOnOnlyForYesInAnyCase) {
    for (const char* on : {"YES", "yes", "Yes"})
        EXPECT_TRUE(IsFlagOn(on)) << on;
    // The whole value has to be the word: "Y" and "YES!" are off, and so are other usual spellings
    // of true.
    for (const char* off : {"NO", "", "Y", "TRUE", "1", "YES!"})
        EXPECT_FALSE(IsFlagOn(off)) << off;
    // The text written for a set flag is one that IsFlagOn accepts, so flags survive a save and a
    // load.
    EXPECT_EQ(FlagText(true), "YES");
    EXPECT_EQ(FlagText(false), "NO");
}

TEST(ProfileWrite, SetsValuesAndKeepsEveryOtherLine) {
    // The blank lines between and after the sections matter here: they show where a new key or
    // section is put.
    const Lines before{"; a note", "[Software]", "Colour=clRed",     "Default Expanded =YES",
                       "",         "[Games]",    "Colour=$00D9FFFF", "",
                       ""};
    struct Case {
        const char* name;
        std::string section;
        ProfileValues values;
        Lines after;
    };
    // A key that exists is rewritten on its own line, and the header keeps its spelling even when
    // asked for as "SOFTWARE". A new key goes after the last line of its section that is not
    // blank, so the two blank lines after Games stay behind it. A new section goes after the whole
    // file, trailing blank lines included, with its keys in the order given.
    const Case cases[] = {
        {"replace a key, blanks around = dropped",
         "SOFTWARE",
         {{"Default Expanded", "NO"}},
         {"; a note", "[Software]", "Colour=clRed", "Default Expanded=NO", "", "[Games]",
          "Colour=$00D9FFFF", "", ""}},
        {"append a key after the section's last line",
         "Games",
         {{"Default Expanded", "YES"}},
         {"; a note", "[Software]", "Colour=clRed", "Default Expanded =YES", "", "[Games]",
          "Colour=$00D9FFFF", "Default Expanded=YES", "", ""}},
        {"append a missing section at the end",
         "Office",
         {{"Colour", "clBlue"}, {"Default Expanded", "NO"}},
         {"; a note", "[Software]", "Colour=clRed", "Default Expanded =YES", "", "[Games]",
          "Colour=$00D9FFFF", "", "", "[Office]", "Colour=clBlue", "Default Expanded=NO"}},
        {"several keys of one section",
         "Software",
         {{"Colour", "clLime"}, {"Default Expanded", "NO"}, {"New", "x"}},
         {"; a note", "[Software]", "Colour=clLime", "Default Expanded=NO", "New=x", "", "[Games]",
          "Colour=$00D9FFFF", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetProfileValues(before, c.section, c.values), c.after);
    }
}

TEST(ProfileWrite, FileRoundTripCreatesAndUpdatesInOneReplacement) {
    TempFolder folder;
    const auto file = folder.path() / "CategorySettings.ini";
    // The file does not exist yet, so this creates it. The leading blank of the section name is
    // kept in the header.
    ASSERT_TRUE(
        WriteProfileValues(file, " Tools", {{"Colour", "clRed"}, {"Default Expanded", "YES"}}));
    EXPECT_EQ(ReadBytes(file), "[ Tools]\r\nColour=clRed\r\nDefault Expanded=YES\r\n");

    // Lone LF and CR line ends become CR LF; other bytes stay as they were.
    WriteBytes(file, "[A]\nx = 1\r[ Tools]\r\nColour=clRed\r\nNote\0kept\r\n"s);
    // The name differs from the header in letter case, yet must match it; otherwise a second
    // section would be appended.
    ASSERT_TRUE(WriteProfileValue(file, " TOOLS", "Colour", "$00D9FFFF"));
    // "x = 1" keeps its blanks because only the line of the key being set is rewritten. The bytes
    // after the zero byte survive, although SplitLines would drop them, so a write cannot go
    // through SplitLines. The s suffix keeps that zero byte inside the expected string.
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx = 1\r\n[ Tools]\r\nColour=$00D9FFFF\r\nNote\0kept\r\n"s);
    EXPECT_EQ(Profile::Load(file).Read(" Tools", "Colour"), "$00D9FFFF");
    // Two writes leave one name in the folder, so no temporary file stays behind.
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"CategorySettings.ini"});
}

TEST(ProfileWrite, FailedWriteReportsAndChangesNothing) {
    TempFolder folder;
    EXPECT_FALSE(WriteProfileValue(folder.path() / "missing" / "UserSettings.ini", "User Settings",
                                   "Users Name", "x"));
    // A write into a missing folder must not create that folder on the way to failing.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(ProfileWrite, NewUserSettingsReadBackAsWritten) {
    // The lines go straight into a profile without a file, so this covers their text and not the
    // writing.
    const Profile profile(NewUserSettingsLines());
    // Values are compared as stored text, numbers and flags included; changing a default for new
    // users means changing it here too.
    const std::pair<const char*, const char*> expected[] = {
        {"Users Name", ""},
        {"Tarvik always stays on top", "NO"},
        {"Auto minimise After App Launch", "NO"},
        {"Button Colour", "clWhite"},
        {"Button Hover Colour", "clCream"},
        {"Button Height", "40"},
        {"Button Width", "180"},
        {"Panel Gradients", "YES"},
        {"Panel Label on side", "YES"},
        {"Button Icons", "YES"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(profile.Read("User Settings", key), value) << key;
}

} // namespace
} // namespace tarvik::model
