// SPDX-License-Identifier: GPL-3.0-or-later
// The same user's buttons saved from two machines, each from what it loaded: neither undoes
// the other's edits without a word.

#include "model/launcher/button_set_files.h"

#include "model/temp_folder.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class TwoMachines : public testing::Test {
protected:
    TempFolder folder;
    ButtonSetPaths paths{(folder.path() / "UserCategories.txt").string(),
                         (folder.path() / "UserData.txt").string(),
                         {}};

    void SetUp() override {
        WriteBytes(paths.categories, "Tools\r\nGames\r\n");
        WriteBytes(paths.records, "Tools,Alpha,a.exe,0\r\nTools,Beta,b.exe,0\r\n"
                                  "Tools,Gamma,g.exe,0\r\nTools,Delta,d.exe,0\r\n"
                                  "Tools,Epsilon,e.exe,0\r\n");
    }

    // The set as a window loads it now.
    ButtonSet Load() const {
        return ButtonSetOfFiles(SplitLines(ReadBytes(paths.categories)),
                                SplitLines(ReadBytes(paths.records)));
    }

    std::size_t RecordOf(const ButtonSet& set, std::string_view name) const {
        for (const ButtonRow& row : set.rows)
            if (row.fields.name == name)
                return row.record;
        ADD_FAILURE() << "no button " << name;
        return 0;
    }

    // Saves `edited` over what this machine loaded; the conflicts it was asked about.
    std::vector<LineConflict> Save(const ButtonSet& loaded, const ButtonSet& edited,
                                   bool keepMine = true) {
        std::vector<LineConflict> asked;
        const ReplaceResult saved =
            SaveButtonSetOver(paths, loaded, edited, [&](const std::vector<LineConflict>& c) {
                asked = c;
                return keepMine;
            });
        EXPECT_TRUE(saved) << saved.error;
        return asked;
    }
};

TEST_F(TwoMachines, EachRemovalStaysRemoved) {
    const ButtonSet onA = Load(), onB = Load();
    ButtonSet editedA = onA, editedB = onB;
    ASSERT_TRUE(RemoveRecord(editedA, RecordOf(onA, "Epsilon")));
    EXPECT_TRUE(Save(onA, editedA).empty());
    ASSERT_TRUE(RemoveRecord(editedB, RecordOf(onB, "Delta")));
    EXPECT_TRUE(Save(onB, editedB).empty()); // nothing to ask: they changed different buttons
    EXPECT_EQ(ReadBytes(paths.records),
              "Tools,Alpha,a.exe,0\r\nTools,Beta,b.exe,0\r\nTools,Gamma,g.exe,0\r\n");
}

// Additions, a new category, a move and an edit of different buttons all meet.
TEST_F(TwoMachines, EditsOfDifferentButtonsAndCategoriesAllStay) {
    const ButtonSet onA = Load(), onB = Load();
    ButtonSet editedA = onA, editedB = onB;
    AddCategory(editedA, "Office");
    AddRecord(editedA, {"Office", "Writer", "w.exe", "0"});
    ASSERT_TRUE(ReplaceRecord(editedA, RecordOf(onA, "Alpha"), {"Tools", "Alpha", "a2.exe", "0"}));
    EXPECT_TRUE(Save(onA, editedA).empty());
    AddRecord(editedB, {"Games", "Chess", "c.exe", "0"});
    ASSERT_TRUE(RemoveCategory(editedB, 1)); // Games
    AddCategory(editedB, "Web");
    EXPECT_TRUE(Save(onB, editedB).empty());
    const ButtonSet now = Load();
    // Web takes the place of Games; Office stays after it.
    EXPECT_EQ(now.categories, (Lines{"Tools", "Web", "Office"}));
    const Lines records = RecordLines(now);
    for (const char* line : {"Tools,Alpha,a2.exe,0", "Office,Writer,w.exe,0"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(std::ranges::find(records, line), records.end());
    }
}

// Where both changed the same button, the user is asked; the rest of both is kept either way.
TEST_F(TwoMachines, TheSameButtonChangedOnBothIsAskedAbout) {
    for (const bool keepMine : {true, false}) {
        SCOPED_TRACE(keepMine ? "keeping this machine's" : "keeping the other's");
        SetUp();
        const ButtonSet onA = Load(), onB = Load();
        ButtonSet editedA = onA, editedB = onB;
        ASSERT_TRUE(
            ReplaceRecord(editedA, RecordOf(onA, "Beta"), {"Tools", "Beta", "on-a.exe", "0"}));
        ASSERT_TRUE(RemoveRecord(editedA, RecordOf(onA, "Epsilon")));
        EXPECT_TRUE(Save(onA, editedA).empty());
        ASSERT_TRUE(
            ReplaceRecord(editedB, RecordOf(onB, "Beta"), {"Tools", "Beta", "on-b.exe", "0"}));
        AddRecord(editedB, {"Tools", "Zeta", "z.exe", "0"});
        const std::vector<LineConflict> asked = Save(onB, editedB, keepMine);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].base, Lines{"Tools,Beta,b.exe,0"});
        EXPECT_EQ(asked[0].mine, Lines{"Tools,Beta,on-b.exe,0"});
        EXPECT_EQ(asked[0].theirs, Lines{"Tools,Beta,on-a.exe,0"});
        const std::string beta = keepMine ? "on-b.exe" : "on-a.exe";
        EXPECT_EQ(ReadBytes(paths.records),
                  "Tools,Alpha,a.exe,0\r\nTools,Beta," + beta +
                      ",0\r\nTools,Gamma,g.exe,0\r\nTools,Delta,d.exe,0\r\nTools,Zeta,z.exe,0\r\n");
    }
}

// A file that is there but was not read, at the load or now, is never saved over.
TEST_F(TwoMachines, AFileNotReadIsNeverSavedOver) {
    const ButtonSet loaded = Load();
    ButtonSet edited = loaded;
    AddCategory(edited, "Office");
    const std::string before = ReadBytes(paths.records);
    ButtonSetPaths unread = paths;
    unread.unreadAtLoad = {paths.records};
    ReplaceResult saved = SaveButtonSetOver(unread, loaded, edited, {});
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.notRead);
    EXPECT_NE(saved.error.find(paths.records), std::string::npos) << saved.error;
#ifndef _WIN32
    fs::remove(paths.records);
    std::error_code linked; // a share may hold no links
    fs::create_symlink("/proc/self/mem", paths.records,
                       linked); // reads fail, as on a failing share
    if (!linked) {
        saved = SaveButtonSetOver(paths, loaded, edited, {});
        EXPECT_FALSE(saved);
        EXPECT_TRUE(saved.notRead);
        EXPECT_EQ(fs::read_symlink(paths.records), "/proc/self/mem");
        fs::remove(paths.records);
    }
    WriteBytes(paths.records, before);
#endif
    EXPECT_EQ(ReadBytes(paths.categories), "Tools\r\nGames\r\n");
    EXPECT_EQ(ReadBytes(paths.records), before);
}

} // namespace
} // namespace tarvik::model
