// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/button_set.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace tarvik::model {
namespace {

// Builds the grouped rows from a load's parallel lists, edits them in memory and turns them back
// into record lines. Edits by place check their bounds first; edits by record look the row up and
// then either reuse those or move the row. Removing only marks a row, so the places of the others
// hold until RecordLines leaves it out. This helper evens out lists of unequal length, and its
// static empty string keeps the returned reference valid.
const std::string& entryOrEmpty(const Lines& list, std::size_t index) {
    static const std::string empty;
    return index < list.size() ? list[index] : empty;
}

std::vector<ButtonRow>::iterator rowOf(ButtonSet& set, std::size_t record) {
    return std::ranges::find(set.rows, record, &ButtonRow::record);
}

// The place of the record's row; past the last row when it has none.
std::size_t placeOf(ButtonSet& set, std::size_t record) {
    return static_cast<std::size_t>(rowOf(set, record) - set.rows.begin());
}

// The rank of a category's group: its first place in the list, unlisted ones last.
std::size_t groupOf(const Lines& categories, std::string_view category) {
    const auto found = std::ranges::find(categories, category);
    return static_cast<std::size_t>(found - categories.begin());
}

} // namespace

std::vector<std::size_t> RowOrder(const Lines& categories, const Lines& catList) {
    std::unordered_map<std::string, std::size_t> group;
    // emplace ignores a name that is already there, so a category listed twice keeps its first
    // place, the same answer that groupOf gives.
    for (std::size_t i = 0; i < categories.size(); ++i)
        group.emplace(categories[i], i);
    const auto rank = [&](std::size_t record) {
        const auto it = group.find(catList[record]);
        return it == group.end() ? categories.size() : it->second;
    };
    std::vector<std::size_t> order(catList.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort must be stable to keep record order within a group. With categories A, B and
    // records B, X, A, B the ranks are 1, 2, 0, 1 and the order is 2, 0, 3, 1.
    std::ranges::stable_sort(order, {}, rank);
    return order;
}

ButtonSet ButtonSetOf(const Lines& Categories, const Lines& CatList, const Lines& ButList,
                      const Lines& AppList, const Lines& ImageIndexList) {
    ButtonSet set{Categories, {}};
    for (const std::size_t record : RowOrder(Categories, CatList)) {
        // The category list alone decides how many rows there are, so catList needs no bounds
        // check here while the other lists do. A missing or empty image index becomes "0".
        const std::string& index = entryOrEmpty(ImageIndexList, record);
        set.rows.push_back({record,
                            {CatList[record], entryOrEmpty(ButList, record),
                             entryOrEmpty(AppList, record), index.empty() ? "0" : index}});
    }
    return set;
}

// A loaded record always has an index, so a row without any field shows no record.
Lines RecordLines(const ButtonSet& set) {
    Lines lines;
    lines.reserve(set.rows.size());
    for (const ButtonRow& row : set.rows)
        if (row.fields.category != RemovedMark && row.fields != ButtonRecord{})
            lines.push_back(JoinRecord(row.fields));
    return lines;
}

bool ReplaceRow(ButtonSet& set, std::size_t row, const ButtonRecord& fields) {
    if (row >= set.rows.size())
        return false;
    // The row's record number is left alone, so a later edit by record still finds the row under
    // its loaded position.
    set.rows[row].fields = fields;
    return true;
}

bool RemoveRow(ButtonSet& set, std::size_t row) {
    if (row >= set.rows.size())
        return false;
    // Name, target and index stay in the row; the mark in the category is all that RecordLines
    // looks at to leave it out.
    set.rows[row].fields.category = RemovedMark;
    return true;
}

bool SwapRows(ButtonSet& set, std::size_t row, std::size_t other) {
    if (row >= set.rows.size() || other >= set.rows.size())
        return false;
    // Whole rows trade places, record numbers included, so edits by record still reach the same
    // button afterwards.
    std::swap(set.rows[row], set.rows[other]);
    return true;
}

void AddCategory(ButtonSet& set, const std::string& name) {
    set.categories.push_back(name);
}

// The rows go with the name before it changes: rows of the new name that were there
// already keep it.
bool RenameCategory(ButtonSet& set, std::size_t index, const std::string& name) {
    if (index >= set.categories.size())
        return false;
    for (ButtonRow& row : set.rows)
        if (row.fields.category == set.categories[index])
            row.fields.category = name;
    set.categories[index] = name;
    return true;
}

bool RemoveCategory(ButtonSet& set, std::size_t index) {
    if (index >= set.categories.size())
        return false;
    // The name has to be a copy: erase moves the following names down, and a reference would then
    // show the next category or nothing valid.
    const std::string name = set.categories[index];
    set.categories.erase(set.categories.begin() + static_cast<std::ptrdiff_t>(index));
    for (ButtonRow& row : set.rows)
        if (row.fields.category == name)
            row.fields.category = RemovedMark;
    return true;
}

bool SwapCategories(ButtonSet& set, std::size_t index, std::size_t other) {
    if (index >= set.categories.size() || other >= set.categories.size())
        return false;
    std::swap(set.categories[index], set.categories[other]);
    return true;
}

bool ReplaceRecord(ButtonSet& set, std::size_t record, const ButtonRecord& fields) {
    // An unknown record gives a place equal to rows.size(), which ReplaceRow refuses, so no check
    // is needed here. RemoveRecord relies on the same.
    return ReplaceRow(set, placeOf(set, record), fields);
}

bool RemoveRecord(ButtonSet& set, std::size_t record) {
    return RemoveRow(set, placeOf(set, record));
}

void AddRecord(ButtonSet& set, const ButtonRecord& fields) {
    // Added rows all carry NewRecord instead of a loaded position, so a record number cannot tell
    // them apart.
    set.rows.push_back({ButtonRow::NewRecord, fields});
}

bool MoveRecordBefore(ButtonSet& set, std::size_t record, std::size_t before) {
    const auto moving = rowOf(set, record);
    // Both rows are looked up before anything is erased, so a refused move leaves the set whole.
    if (moving == set.rows.end() || rowOf(set, before) == set.rows.end())
        return false;
    // This must return before the erase: the row would be its own target, and the second lookup
    // would find nothing to read a category from.
    if (record == before)
        return true;
    ButtonRow row = *moving;
    set.rows.erase(moving);
    // Erasing invalidates iterators from that place on, so the target is looked up again. Moving
    // record 0 before 2 in 0, 1, 2 leaves 1, 2 and then gives 1, 0, 2.
    const auto target = rowOf(set, before);
    row.fields.category = target->fields.category;
    set.rows.insert(target, std::move(row));
    return true;
}

bool MoveRecordToEnd(ButtonSet& set, std::size_t record, std::string_view category) {
    const auto moving = rowOf(set, record);
    if (moving == set.rows.end())
        return false;
    ButtonRow row = *moving;
    set.rows.erase(moving);
    row.fields.category = std::string(category);
    // With categories A, B, C and one row in each, moving A's row to B gives group 1; the first
    // row ranked higher is C's, so the moved row lands between B's and C's. An unlisted category
    // ranks behind all listed ones, no row ranks higher, and the row goes last.
    const std::size_t group = groupOf(set.categories, category);
    // The first row of a later group; the rows are grouped, so this is where the group ends.
    const auto end = std::ranges::find_if(set.rows, [&](const ButtonRow& other) {
        return groupOf(set.categories, other.fields.category) > group;
    });
    set.rows.insert(end, std::move(row));
    return true;
}

} // namespace tarvik::model
