// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of one button the launcher makes without the Manage Buttons window: each works on
// the lists of the launcher's last load as that window would show them, and saves through
// SaveButtonSet. Each returns true when the files were saved, and the launcher then reloads;
// a cancel, or an edit that changes nothing, writes nothing.

#include "manage/button_set_save.h"
#include "model/launcher/button_set.h"
#include "model/launcher/user_data.h"

#include <cstddef>
#include <string>

class QWidget;

namespace tarvik {

class TAddEditButtonsForm;

class ButtonQuickEdits {
public:
    // Messages and questions stand over `parent`; the saves replace the user's button files.
    ButtonQuickEdits(QWidget* parent, const model::UserData& data);

    // The button editor on the record; saved after OK.
    bool modify(std::size_t record, TAddEditButtonsForm& editor);
    // The removal question, then the save.
    bool remove(std::size_t record);
    // The button editor filled from `prefilled`; after OK the record is added after every
    // other, as the window's Add does, and saved.
    bool add(const model::ButtonRecord& prefilled, TAddEditButtonsForm& editor);
    // The record put before another one, in that one's category.
    bool moveBefore(std::size_t record, std::size_t before);
    // The record put after the last one of a category.
    bool moveToEnd(std::size_t record, const std::string& category);

private:
    bool saveIfChanged(const model::ButtonSet& edited);

    QWidget* parent_;
    ButtonSetFiles files_;
    model::ButtonSet set_;
};

} // namespace tarvik
