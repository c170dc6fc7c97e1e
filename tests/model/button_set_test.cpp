/*
 * Builds a small button set from record lines, edits it and compares the result with the lines it
 * would be written as. The loaded() helper supplies the same six records to the tests, so a set
 * left alone can be checked against a fresh one. One test fixes the grouping made on load, the
 * next runs a table of edits including refused ones, and the last covers moves that succeed
 * without changing anything.
 */
#include "model/button_set.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvik::model {
namespace {

// Records 0..5 as loaded: "Old" is no longer listed, and "Tools" is listed before "Games"
// though its records come later in the file.
ButtonSet loaded() {
    const Lines lines{"Games,Chess,chess,0", "Old,Gone,gone,",    "Tools,Edit,edit,2",
                      "Games,Go,go,1",       "Tools,Calc,calc,0", "Games,Dice,dice,0"};
    // Four parallel lists: position i in each of them belongs to record i, so they must be filled
    // together.
    Lines cat, but, app, index;
    for (const auto& line : lines) {
        const ButtonRecord r = SplitRecord(line);
        cat.push_back(r.category);
        but.push_back(r.name);
        app.push_back(r.target);
        index.push_back(r.index);
    }
    // "Empty" has no records, which gives the edits below a listed category to move a button into.
    return ButtonSetOf({"Tools", "Games", "Empty"}, cat, but, app, index);
}

TEST(ButtonSet, RowsAreGroupedInListOrderWithUnlistedCategoriesLast) {
    const ButtonSet set = loaded();
    // The order inside a category is that of loading: Tools takes records 2 and 4, Games takes 0,
    // 3 and 5. Record 1 came with an empty index field and is written with 0.
    EXPECT_EQ(RecordLines(set),
              (Lines{"Tools,Edit,edit,2", "Tools,Calc,calc,0", "Games,Chess,chess,0",
                     "Games,Go,go,1", "Games,Dice,dice,0", "Old,Gone,gone,0"}));
    EXPECT_EQ(set.categories, (Lines{"Tools", "Games", "Empty"}));
}

TEST(ButtonSet, EditsGiveTheLinesTheWindowWouldSave) {
    struct Case {
        const char* what;
        // Record numbers given to the edits are positions in the loaded list, not in the grouped
        // rows: record 0 is Chess, which is the third row.
        std::function<bool(ButtonSet&)> edit;
        bool done;
        Lines records;
    };
    // Only the moves regroup. Record 3 replaced with a Tools record stays between Chess and Dice,
    // and an added Tools record stays behind Old. A moved record takes the category of its
    // destination: record 5 placed before record 4 becomes "Tools,Dice,dice,0".
    const Case cases[] = {
        {"replace",
         [](ButtonSet& s) {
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
        // Refused edits have no expected lines in the table; they must leave the rows as loaded.
        EXPECT_EQ(RecordLines(set), c.done ? c.records : RecordLines(loaded()));
        EXPECT_EQ(set.categories, loaded().categories);
    }
}

// A drop where the button already is changes nothing, so the launcher writes nothing.
TEST(ButtonSet, MovesToWhereTheButtonIsLeaveTheSetAsItWas) {
    // Record 2 before itself, record 2 before record 4 which already follows it in Tools, and
    // record 5 to the end of Games where it is last already.
    const std::function<bool(ButtonSet&)> stays[] = {
        [](ButtonSet& s) { return MoveRecordBefore(s, 2, 2); },
        [](ButtonSet& s) { return MoveRecordBefore(s, 2, 4); },
        [](ButtonSet& s) { return MoveRecordToEnd(s, 5, "Games"); },
    };
    for (std::size_t i = 0; i < std::size(stays); ++i) {
        SCOPED_TRACE(i);
        ButtonSet set = loaded();
        // True means that the records named exist, not that something changed.
        EXPECT_TRUE(stays[i](set));
        EXPECT_EQ(set, loaded());
    }
}

} // namespace
} // namespace tarvik::model
