// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's category list and button records as the Manage Buttons window shows and saves
// them, and the edits made on them: by the window, row by row, and by the launcher without
// that window, record by record. Both make their edits here and save the same lines, so a
// quick edit leaves the files exactly as the same edit in the window would. Everything is
// kept as the files' bytes: what the user did not edit is written back unchanged.

#include "model/files/line_file.h"
#include "model/launcher/record.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// The category of a row the user removed. The row stays, showing it, until the save leaves
// it out; so does a record of that category in the file.
inline constexpr std::string_view RemovedMark = "REMOVED";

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

// The records file's lines, row by row, without removed rows and rows with no field at all
// (the window's one row when there is no record).
Lines RecordLines(const ButtonSet& set);

// The window's edits of rows, by their place. Each returns false, leaving the set as it was,
// when there is no such row.
bool ReplaceRow(ButtonSet& set, std::size_t row, const ButtonRecord& fields);
bool RemoveRow(ButtonSet& set, std::size_t row);
// The two rows change places; neither changes its category.
bool SwapRows(ButtonSet& set, std::size_t row, std::size_t other);

// The edits of the category list, by the place of a name in it. A renamed or removed name
// takes the rows of exactly that name with it: they get the new name, or are removed.
// False, leaving the set as it was, when there is no such place.
void AddCategory(ButtonSet& set, const std::string& name);
bool RenameCategory(ButtonSet& set, std::size_t index, const std::string& name);
bool RemoveCategory(ButtonSet& set, std::size_t index);
bool SwapCategories(ButtonSet& set, std::size_t index, std::size_t other);

// The launcher's edits. Each names rows by the loaded record they show and returns false,
// leaving the set as it was, when there is no such row.
bool ReplaceRecord(ButtonSet& set, std::size_t record, const ButtonRecord& fields);
bool RemoveRecord(ButtonSet& set, std::size_t record);
// The new row goes last, as the window's Add puts it.
void AddRecord(ButtonSet& set, const ButtonRecord& fields);
// The moved record takes the category of the one it is put before.
bool MoveRecordBefore(ButtonSet& set, std::size_t record, std::size_t before);
// After the last row of `category`, or where its group would begin when it has none.
bool MoveRecordToEnd(ButtonSet& set, std::size_t record, std::string_view category);

} // namespace tarvik::model
