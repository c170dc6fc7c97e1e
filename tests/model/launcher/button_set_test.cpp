// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/button_set.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik::model {
namespace {

// Builds button sets from category names and comma-separated record lines, edits them, and
// compares the lines that would be saved. One small helper turns text into a set, and two loaders
// give the tests their starting sets, built afresh for each case so that no edit leaks into the
// next. The first tests address buttons by record number, counted in load order; the later ones
// address them by row, counted in the grouped order. The edits under test return a bool that tells
// whether the named record, row or category exists.
ButtonSet setOf(const Lines& categories, const Lines& lines) {
    // The four lists grow in step, so entry i of each belongs to record i. That count follows the
    // order of the lines, and the record edits below use it.
    Lines cat, but, app, index;
    for (const auto& line : lines) {
        const ButtonRecord r = SplitRecord(line);
        cat.push_back(r.category);
        but.push_back(r.name);
        app.push_back(r.target);
        index.push_back(r.index);
    }
    return ButtonSetOf(categories, cat, but, app, index);
}

// Records 0..5 as loaded: "Old" is no longer listed, and "Tools" is listed before "Games"
// though its records come later in the file.
ButtonSet loaded() {
    // Records 2 and 4 are Tools, 0, 3 and 5 are Games, and 1 is Old, so the rows hold records 2,
    // 4, 0, 3, 5, 1. Empty is listed without a record, which gives the moves a category to fill.
    return setOf({"Tools", "Games", "Empty"},
                 {"Games,Chess,chess,0", "Old,Gone,gone,", "Tools,Edit,edit,2", "Games,Go,go,1",
                  "Tools,Calc,calc,0", "Games,Dice,dice,0"});
}

TEST(ButtonSet, RowsAreGroupedInListOrderWithUnlistedCategoriesLast) {
    const ButtonSet set = loaded();
    // Within a category the file order stays: Edit with index 2 comes before Calc with index 0, so
    // the index does not sort. The missing index of Gone is written as 0.
    EXPECT_EQ(RecordLines(set),
              (Lines{"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Chess,chess,0",
                     "Games,Go,go,1", "Games,Dice,dice,0", "Old,Gone,gone,0"}));
    // The category list keeps a category without buttons and does not gain the unlisted Old.
    EXPECT_EQ(set.categories, (Lines{"Tools", "Games", "Empty"}));
}

TEST(ButtonSet, EditsGiveTheLinesTheWindowWouldSave) {
    struct Case {
        const char* what;
        std::function<bool(ButtonSet&)> edit;
        bool done;
        // Left empty where done is false, because the loop then compares with a fresh set instead.
        Lines records;
    };
    // The numbers are record numbers. A move before another button also takes over that button's
    // category: record 5, Dice, put before record 4, Calc, becomes a Tools button. A move to the
    // end of a category lands after its last row, or, if it has none, where its place in the list
    // puts it: Empty comes after Games and before the unlisted Old.
    const Case cases[] = {
        {"replace",
         [](ButtonSet& s) {
             // Record 3 changes to Tools yet stays between Chess and Dice, since an edit does not
             // group the rows again.
             return ReplaceRecord(s, 3, {"Tools", "Go!", "go2", "4"});
         },
         true,
         {"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Chess,chess,0", "Tools,Go!,go2,4",
          "Games,Dice,dice,0", "Old,Gone,gone,0"}},
        {"remove",
         [](ButtonSet& s) { return RemoveRecord(s, 0); },
         true,
         {"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Go,go,1", "Games,Dice,dice,0",
          "Old,Gone,gone,0"}},
        {"add goes last",
         [](ButtonSet& s) {
             // The new button follows even the unlisted Old, although its category is the first in
             // the list.
             AddRecord(s, {"Tools", "New", "new", "0"});
             return true;
         },
         true,
         {"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Chess,chess,0", "Games,Go,go,1",
          "Games,Dice,dice,0", "Old,Gone,gone,0", "Tools,New,new,0"}},
        {"before a button of another category",
         [](ButtonSet& s) { return MoveRecordBefore(s, 5, 4); },
         true,
         {"Tools,Edit,edit,2", "Tools,Dice,dice,0", "Tools,Calc,calc,0", "Games,Chess,chess,0",
          "Games,Go,go,1", "Old,Gone,gone,0"}},
        {"before an earlier one of its own",
         [](ButtonSet& s) { return MoveRecordBefore(s, 5, 0); },
         true,
         {"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Dice,dice,0", "Games,Chess,chess,0",
          "Games,Go,go,1", "Old,Gone,gone,0"}},
        {"to the end of another category",
         [](ButtonSet& s) { return MoveRecordToEnd(s, 2, "Games"); },
         true,
         {"Tools,Calc,calc,0", "Games,Chess,chess,0", "Games,Go,go,1", "Games,Dice,dice,0",
          "Games,Edit,edit,2", "Old,Gone,gone,0"}},
        {"to a category without buttons",
         [](ButtonSet& s) { return MoveRecordToEnd(s, 0, "Empty"); },
         true,
         {"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Go,go,1", "Games,Dice,dice,0",
          "Empty,Chess,chess,0", "Old,Gone,gone,0"}},
        {"no such record", [](ButtonSet& s) { return RemoveRecord(s, 6); }, false, {}},
        {"before no such record",
         [](ButtonSet& s) { return MoveRecordBefore(s, 0, 9); },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonSet set = loaded();
        EXPECT_EQ(c.edit(set), c.done);
        // A refused edit must leave the lines as loaded.
        EXPECT_EQ(RecordLines(set), c.done ? c.records : RecordLines(loaded()));
        // Record edits leave the category list alone, even when a button moves between categories.
        EXPECT_EQ(set.categories, loaded().categories);
    }
}

// A drop where the button already is changes nothing, so the launcher writes nothing.
TEST(ButtonSet, MovesToWhereTheButtonIsLeaveTheSetAsItWas) {
    // The three ways to stay put: before itself, before the button that already follows it (2
    // before 4), and to the end of a category whose last button it is.
    const std::function<bool(ButtonSet&)> stays[] = {
        [](ButtonSet& s) { return MoveRecordBefore(s, 2, 2); },
        [](ButtonSet& s) { return MoveRecordBefore(s, 2, 4); },
        [](ButtonSet& s) { return MoveRecordToEnd(s, 5, "Games"); },
    };
    for (std::size_t i = 0; i < std::size(stays); ++i) {
        SCOPED_TRACE(i);
        ButtonSet set = loaded();
        // The result is true although nothing changes, because the records named do exist; false
        // is kept for numbers that do not.
        EXPECT_TRUE(stays[i](set));
        EXPECT_EQ(set, loaded());
    }
}

// Names in bytes that are no text in this system's encoding, and names that read the same as
// them once such bytes are replaced: an edit goes by the exact bytes, as the files hold them.
ButtonSet inBytes() {
    // The unlisted category with a small c differs from the first one in letter case alone, so its
    // row goes last. A comparison that ignored case would put it in the first group.
    return setOf({"Caf\xE9", "Caf\xEF\xBF\xBD", "\x80\xFF"},
                 {"Caf\xE9,\xC0\xC1,\xD0\xD1.exe,1", "Caf\xEF\xBF\xBD,B,b,2", "caf\xE9,C,c,3",
                  "\x80\xFF,\xFE,\xFD [\xFC],4", "Caf\xE9,\xE9,\xE9,5"});
}

TEST(ButtonSet, TheWindowsEditsChangeOnlyWhatTheyName) {
    struct Case {
        const char* what;
        std::function<bool(ButtonSet&)> edit;
        bool done;
        Lines categories, records;
    };
    const Lines categories = inBytes().categories;
    const Lines records = RecordLines(inBytes());
    // The cases below address rows by these positions, so the test stops here if the order
    // differs. In load order the rows are records 0, 4, 1, 3, 2.
    ASSERT_EQ(records,
              (Lines{"Caf\xE9,\xC0\xC1,\xD0\xD1.exe,1", "Caf\xE9,\xE9,\xE9,5",
                     "Caf\xEF\xBF\xBD,B,b,2", "\x80\xFF,\xFE,\xFD [\xFC],4", "caf\xE9,C,c,3"}));
    // Gives the expected lines with one row replaced, so a case shows just its difference.
    const auto changed = [&](std::size_t row, const std::string& line) {
        Lines lines = records;
        lines[row] = line;
        return lines;
    };
    const auto without = [&](std::size_t row) {
        Lines lines = records;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
        return lines;
    };
    const Case cases[] = {
        {"replace a row",
         [](ButtonSet& s) {
             // The row takes the first category but keeps position 3, with no regrouping.
             return ReplaceRow(s, 3, {"Caf\xE9", "\xFE!", "\xFD", "2"});
         },
         true, categories, changed(3, "Caf\xE9,\xFE!,\xFD,2")},
        {"remove a row", [](ButtonSet& s) { return RemoveRow(s, 1); }, true, categories,
         without(1)},
        {"swap two rows", [](ButtonSet& s) { return SwapRows(s, 4, 3); }, true, categories,
         Lines{records[0], records[1], records[2], records[4], records[3]}},
        {"rename a category: rows of exactly its name",
         [](ButtonSet& s) { return RenameCategory(s, 0, "Office"); }, true,
         Lines{"Office", categories[1], categories[2]},
         Lines{"Office,\xC0\xC1,\xD0\xD1.exe,1", "Office,\xE9,\xE9,5", records[2], records[3],
               records[4]}},
        {"remove a category: rows of exactly its name",
         [](ButtonSet& s) { return RemoveCategory(s, 1); }, true,
         Lines{categories[0], categories[2]}, without(2)},
        {"add a category",
         [](ButtonSet& s) {
             // The new category goes to the end of the list, and no row changes.
             AddCategory(s, "\xA0");
             return true;
         },
         true, Lines{categories[0], categories[1], categories[2], "\xA0"}, records},
        {"swap two categories", [](ButtonSet& s) { return SwapCategories(s, 0, 2); }, true,
         Lines{categories[2], categories[1], categories[0]}, records},
        {"no such row",
         [](ButtonSet& s) {
             // The rows are 0 to 4 and the categories 0 to 2, so 5 and 3 are the first numbers
             // past the end.
             return ReplaceRow(s, 5, {"A", "B", "C", "0"});
         },
         false, categories, records},
        {"no row to remove", [](ButtonSet& s) { return RemoveRow(s, 5); }, false, categories,
         records},
        {"no row to swap with", [](ButtonSet& s) { return SwapRows(s, 0, 5); }, false, categories,
         records},
        {"no such category", [](ButtonSet& s) { return RenameCategory(s, 3, "X"); }, false,
         categories, records},
        {"no category to remove", [](ButtonSet& s) { return RemoveCategory(s, 3); }, false,
         categories, records},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonSet set = inBytes();
        EXPECT_EQ(c.edit(set), c.done);
        EXPECT_EQ(set.categories, c.categories);
        EXPECT_EQ(RecordLines(set), c.records);
        // Compares the whole set, since the saved lines leave out rows that a refused edit might
        // have touched.
        if (!c.done) {
            EXPECT_EQ(set, inBytes());
        }
    }
}

// The window shows a removed row until the save, and a row with nothing in it when there is no
// record; neither is written.
TEST(ButtonSet, RemovedAndEmptyRowsStayInTheSetButAreNotWritten) {
    ButtonSet set = inBytes();
    // Marks rows 0 and 1, the two of the first category, and leaves them in place, so row 3 in the
    // next step is still the row it was before.
    ASSERT_TRUE(RemoveCategory(set, 0));
    ASSERT_TRUE(RemoveRow(set, 3));
    set.rows.emplace_back();
    // Five loaded rows and the blank one: the removals took none away.
    ASSERT_EQ(set.rows.size(), 6u);
    // Removal overwrites the category and keeps the other fields.
    EXPECT_EQ(set.rows[0].fields, (ButtonRecord{"REMOVED", "\xC0\xC1", "\xD0\xD1.exe", "1"}));
    EXPECT_EQ(set.rows[3].fields.category, "REMOVED");
    EXPECT_EQ(RecordLines(set), (Lines{"Caf\xEF\xBF\xBD,B,b,2", "caf\xE9,C,c,3"}));
    // A removed row given a category again is written again.
    ASSERT_TRUE(ReplaceRow(set, 0, {"\x80\xFF", "\xC0\xC1", "\xD0\xD1.exe", "1"}));
    // The row comes back at position 0, ahead of the others, because it never left its place.
    EXPECT_EQ(RecordLines(set), (Lines{"\x80\xFF,\xC0\xC1,\xD0\xD1.exe,1", "Caf\xEF\xBF\xBD,B,b,2",
                                       "caf\xE9,C,c,3"}));
}

} // namespace
} // namespace tarvik::model
