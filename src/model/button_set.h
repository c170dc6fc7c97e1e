#pragma once
// The user's category list and button records as the Manage Buttons window shows and saves
// them, and the edits the launcher makes on them without that window. Both write the same
// lines, so a quick edit leaves the files exactly as the same edit in the window would.

#include "model/line_file.h"
#include "model/record.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarvik::model {

struct ButtonRow {
    static constexpr std::size_t NewRecord = static_cast<std::size_t>(-1);
    std::size_t record = NewRecord; // the loaded record the row shows
    ButtonRecord fields;
    bool operator==(const ButtonRow&) const = default;
};

struct ButtonSet {
    Lines categories;
    // Grouped by the first place of their category in the list, records of unlisted
    // categories after every group, record order within each group.
    std::vector<ButtonRow> rows;
    bool operator==(const ButtonSet&) const = default;
};

// Record positions in row order (see ButtonSet::rows).
std::vector<std::size_t> RowOrder(const Lines& categories, const Lines& catList);

// The set of a load's lists: every record in exactly one row.
ButtonSet ButtonSetOf(const Lines& Categories, const Lines& CatList, const Lines& ButList,
                      const Lines& AppList, const Lines& ImageIndexList);

// The records file's lines, row by row.
Lines RecordLines(const ButtonSet& set);

// The edits. Each names rows by the loaded record they show and returns false, leaving the
// set as it was, when there is no such row.
bool ReplaceRecord(ButtonSet& set, std::size_t record, const ButtonRecord& fields);
bool RemoveRecord(ButtonSet& set, std::size_t record);
// The new row goes last, as the window's Add puts it.
void AddRecord(ButtonSet& set, const ButtonRecord& fields);
// The moved record takes the category of the one it is put before.
bool MoveRecordBefore(ButtonSet& set, std::size_t record, std::size_t before);
// After the last row of `category`, or where its group would begin when it has none.
bool MoveRecordToEnd(ButtonSet& set, std::size_t record, std::string_view category);

} // namespace tarvik::model
