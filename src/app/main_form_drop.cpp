// SPDX-License-Identifier: GPL-3.0-or-later
// Files, folders, shortcut files and web addresses dropped on a category from another
// program become buttons at the end of that category. Each item gets the button editor of
// its own, filled in, so the user sees and can change every name and target before it is
// saved; Cancel skips that item.

#include "app/tarvik_main_form.h"
#include "manage/add_application_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/button_quick_edits.h"
#include "manage/dropped_button.h"
#include "manage/manage_my_data_form.h"
#include "widgets/dialogs.h"

#include <QLineEdit>
#include <string>

namespace tarvik {
namespace {

const char* const NothingDropped = QT_TRANSLATE_NOOP(
    "tarvik::TTarvikMainForm", "The drop holds no file, folder or web address to add as a button.");

} // namespace

void TTarvikMainForm::theButtonsItemsDropped(int category, const QList<QUrl>& items) {
    if (refusedWhileNotCurrent())
        return;
    if (!manageForm_)
        emit manageButtonsWindowNeeded();
    if (!manageForm_ || category < 0 ||
        static_cast<std::size_t>(category) >= user_.lists.Categories.size())
        return;
    if (items.isEmpty()) {
        widgets::dialogs().warning(messageParent(), tr(NothingDropped));
        return;
    }
    const std::string name = user_.lists.Categories[static_cast<std::size_t>(category)];
    for (const QUrl& item : items)
        if (!addDroppedItem(item, name))
            return;
}

// The installed application chosen becomes a button of the first category, as its desktop
// entry dropped there would; the editor lets the user pick another category.
void TTarvikMainForm::AddApplication() {
    if (refusedWhileNotCurrent())
        return;
    if (!manageForm_)
        emit manageButtonsWindowNeeded();
    if (!manageForm_)
        return;
    const QString file = chooseInstalledApplication(messageParent());
    if (!file.isEmpty())
        addDroppedItem(QUrl::fromLocalFile(file), user_.lists.Categories.empty()
                                                      ? std::string()
                                                      : user_.lists.Categories.front());
}

// False when a save failed: the items after it would fail alike.
bool TTarvikMainForm::addDroppedItem(const QUrl& item, const std::string& category) {
    const DroppedButton button = droppedButton(item, user_.lists.ButList);
    if (!button.problem.isEmpty()) {
        widgets::dialogs().warning(messageParent(), droppedItemMessage(item, button.problem));
        return true;
    }
    TAddEditButtonsForm& editor = manageForm_->buttonEditor();
    const std::string& pictures = user_.picturesFolder;
    editor.usePicturesFolder(pictures);
    bool saveFailed = false;
    quickEdit([&](ButtonQuickEdits& edits) {
        editor.offerIconOnShow(button.iconFile);
        editor.setResult(QDialog::Rejected);
        if (!edits.add(droppedRecord(button, category), editor)) {
            // Saved after OK, and still false: the save said why.
            saveFailed = editor.result() == QDialog::Accepted;
            return false;
        }
        editor.saveOfferedIconFor(pictures, editor.Edit1->text());
        return true;
    });
    return !saveFailed;
}

} // namespace tarvik
