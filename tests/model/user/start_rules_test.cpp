// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user/start_rules.h"
#include "model/user/user_files.h"

#include "model/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

using test::ReadBytes;
using test::TempFolder;

TEST(DataLocation, OkButtonRules) {
    TempFolder folder;
    const std::string existing = folder.path().string();
    const std::string sep(1, PathSeparator);
    struct Case {
        std::string text;
        DataLocationCheck::Outcome outcome;
        std::string shown;
    };
    // A folder is shown with one separator at its end: added where it is absent, not doubled where
    // it is there, and added to a missing folder too. Only empty text is ignored; three blanks are
    // not trimmed away but looked up as a folder name.
    const Case cases[] = {
        {"", DataLocationCheck::Ignore, ""},
        {existing, DataLocationCheck::Accept, existing + sep},
        {existing + sep, DataLocationCheck::Accept, existing + sep},
        {existing + sep + "missing", DataLocationCheck::FolderMissing,
         existing + sep + "missing" + sep},
        {"   ", DataLocationCheck::FolderMissing, "   " + sep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto check = CheckDataLocation(c.text);
        EXPECT_EQ(check.outcome, c.outcome);
        EXPECT_EQ(check.text, c.shown);
    }
}

TEST(TarvikIni, WrittenAsTwoLinesAndReadBack) {
    TempFolder folder;
    const auto ini = folder.path() / "Tarvik.ini";
    // Before the file exists the path reads as empty.
    EXPECT_EQ(ReadUserDataPath(ini), "");
    ASSERT_TRUE(WriteTarvikIni(ini, "/srv/tarvik data/"));
    // Compared byte by byte, so the CRLF line ends and the blanks around the equals sign are fixed
    // as well.
    EXPECT_EQ(ReadBytes(ini), "[Application Settings]\r\nUser Data Path = /srv/tarvik data/\r\n");
    EXPECT_EQ(ReadUserDataPath(ini), "/srv/tarvik data/");
}

} // namespace
} // namespace tarvik::model
