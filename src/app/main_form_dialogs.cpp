// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog and the Manage Buttons window, opened from the launcher window.

#include "app/tarvik_main_form.h"
#include "manage/manage_my_data_form.h"
#include "settings/settings_form.h"
#include "widgets/category_buttons.h"
#include "widgets/dialogs.h"

namespace tarvik {

// A modal dialog must not be held beneath a window that stays on top; after a cancel
// the window takes the user's setting back rather than staying below other windows.
void TTarvikMainForm::ChangeSettings() {
    if (refusedWhileNotCurrent())
        return;
    if (!settingsForm_)
        emit settingsWindowNeeded();
    if (!settingsForm_)
        return;
    const bool onTop = staysOnTop();
    setStayOnTop(false);
    ShownByLauncher shown;
    shown.StaysOnTop = onTop;
    shown.RegularButtonColor = regularButtonColour_;
    shown.HotButtonColor = hotButtonColour_;
    shown.GrantedHotkey = grantedHotkey();
    settingsForm_->fillControls(user_, shown);
    releaseHotkey(); // the dialog takes it as typed keys
    if (widgets::dialogs().execModal(*settingsForm_) == QDialog::Accepted)
        GetUserData();
    else
        restoreStayOnTop();
    claimHotkeyAgain();
}

void TTarvikMainForm::ManageButtons() {
    if (refusedWhileNotCurrent())
        return;
    if (!manageForm_)
        emit manageButtonsWindowNeeded();
    if (!manageForm_)
        return;
    setStayOnTop(false);
    manageForm_->fillFrom(user_);
    if (widgets::dialogs().execModal(*manageForm_) == QDialog::Accepted)
        GetUserData();
    else
        restoreStayOnTop();
}

} // namespace tarvik
