// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/button_quick_edits.h"

#include "manage/add_edit_buttons_form.h"
#include "manage/button_set_save.h"
#include "widgets/dialogs.h"

#include <algorithm>
#include <utility>

namespace tarvik {

// Makes single edits on a copy of the held button set and replaces the held one only after a save.
// The editing methods build `edited` and pass it to saveIfChanged, which compares, saves and
// commits it. After a cancel, a refused move or a failed save, set_ is therefore as it was.
ButtonQuickEdits::ButtonQuickEdits(QWidget* parent, const model::UserData& data)
    : parent_(parent), files_(data.buttonSetFiles()), set_(data.buttonSet()) {}

bool ButtonQuickEdits::modify(std::size_t record, TAddEditButtonsForm& editor) {
    // Looked up by record number, not by position; an unknown number returns before the editor is
    // filled.
    const auto row = std::ranges::find(set_.rows, record, &model::ButtonRow::record);
    if (row == set_.rows.end())
        return false;
    editor.fillFor(set_.categories, row->fields);
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return false;
    model::ButtonSet edited = set_;
    model::ReplaceRecord(edited, record, editor.editedRecord());
    return saveIfChanged(edited);
}

bool ButtonQuickEdits::remove(std::size_t record) {
    model::ButtonSet edited = set_;
    // The copy is edited before the question, so a record that is not there asks nothing.
    if (!model::RemoveRecord(edited, record) ||
        !widgets::dialogs().question(parent_, RemoveButtonQuestion(), false))
        return false;
    return saveIfChanged(edited);
}

bool ButtonQuickEdits::add(const model::ButtonRecord& prefilled, TAddEditButtonsForm& editor) {
    editor.fillFor(set_.categories, prefilled);
    if (widgets::dialogs().execModal(editor) != QDialog::Accepted)
        return false;
    model::ButtonSet edited = set_;
    model::AddRecord(edited, editor.editedRecord());
    return saveIfChanged(edited);
}

bool ButtonQuickEdits::moveBefore(std::size_t record, std::size_t before) {
    model::ButtonSet edited = set_;
    return model::MoveRecordBefore(edited, record, before) && saveIfChanged(edited);
}

bool ButtonQuickEdits::moveToEnd(std::size_t record, const std::string& category) {
    model::ButtonSet edited = set_;
    return model::MoveRecordToEnd(edited, record, category) && saveIfChanged(edited);
}

bool ButtonQuickEdits::saveIfChanged(const model::ButtonSet& edited) {
    if (edited == set_ || !SaveButtonSet(parent_, files_, set_, edited))
        return false;
    // The saved set is the `loaded` side of the next save, so a second edit is compared with the
    // first one's result.
    set_ = edited;
    return true;
}

} // namespace tarvik
