// SPDX-License-Identifier: GPL-3.0-or-later
// The key combination that shows and hides the launcher from anywhere.

#include "app/launcher_hotkey.h"
#include "app/tarvik_main_form.h"
#include "widgets/category_buttons.h"
#include "widgets/dialogs.h"

#include <QApplication>

namespace tarvik {

std::string TTarvikMainForm::showLauncherHotkey() const {
    return hotkey_ ? hotkey_->text() : std::string();
}

QString TTarvikMainForm::grantedHotkey() const {
    return hotkey_ ? hotkey_->granted() : QString();
}

void TTarvikMainForm::applyHotkey(const std::string& text) {
    if (!hotkey_) {
        hotkey_ = new LauncherHotkey(this);
        connect(hotkey_, &LauncherHotkey::pressed, this,
                &TTarvikMainForm::showLauncherHotkeyPressed);
    }
    if (const QString message = hotkey_->apply(text); !message.isEmpty())
        widgets::dialogs().information(messageParent(), message);
}

void TTarvikMainForm::releaseHotkey() {
    if (hotkey_)
        hotkey_->release();
}

void TTarvikMainForm::claimHotkeyAgain() {
    if (!hotkey_)
        return;
    if (const QString message = hotkey_->again(); !message.isEmpty())
        widgets::dialogs().information(messageParent(), message);
}

// A window of the program that waits for an answer comes first; hiding the launcher
// behind it would leave the user nowhere.
void TTarvikMainForm::showLauncherHotkeyPressed() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    const bool shown = isVisible() && !isMinimized();
    const bool focused = hotkey_ ? hotkey_->hasKeyboard(*this) : isActiveWindow();
    if (shown && focused) {
        Minimise();
        return;
    }
    if (shown)
        bringToFront();
    else
        restoreWindow();
    if (hotkey_)
        hotkey_->activatedByPress(*this);
    theButtons->setFocus(Qt::ShortcutFocusReason);
}

} // namespace tarvik
