// The settings dialog and the Manage Buttons window, opened from the launcher window.

#include "app/tarvik_main_form.h"
#include "manage/manage_my_data_form.h"
#include "model/user/program_values.h"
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
    CurrentDisplay display;
    display.UsersName = model::programValues().UsersName;
    display.AutoMinimise = model::programValues().AutoMinimise;
    display.StaysOnTop = onTop;
    display.RegularButtonColor = regularButtonColour_;
    display.HotButtonColor = hotButtonColour_;
    display.ButtonHeight = theButtons->buttonHeight();
    display.ButtonWidth = theButtons->buttonWidth();
    display.GradientFill = theButtons->gradientFill();
    display.VerticalCategoryCaptions = theButtons->verticalCategoryCaptions();
    display.ShowButtonIcons = model::programValues().ShowButtonIcons;
    display.ShowLauncherHotkey = showLauncherHotkey();
    display.GrantedHotkey = grantedHotkey();
    settingsForm_->fillControls(display, model::programValues().UserSettingsFile);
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
    manageForm_->fillFrom(model_.Categories, model_.CatList, model_.ButList, model_.AppList,
                          model_.ImageIndexList, manageButtonsFilesOf(model::programValues()));
    if (widgets::dialogs().execModal(*manageForm_) == QDialog::Accepted)
        GetUserData();
    else
        restoreStayOnTop();
}

} // namespace tarvik
