// SPDX-License-Identifier: GPL-3.0-or-later
// While the data root is away or slow: the last buttons loaded, marked as not current, no
// edits, and the folder read again by itself until it answers.

#include "app/tarvik_main_form.h"
#include "widgets/dialogs.h"
#include "widgets/shown_text.h"

#include <QApplication>
#include <QTimer>

namespace tarvik {

// The kept copy loads as a data root of its own; what it is applied as stays the user's
// real files, all of them counted as unread, so that nothing could be saved over them from
// what the copy shows.
void TTarvikMainForm::showKeptButtons() {
    const std::string copy = lastLoad_.RootFor(user_.dataRoot, user_.windowsUserName);
    if (copy.empty())
        return;
    model::AutoColourCycle colours; // the load's own may be in use on its thread
    std::string picturesPath;
    model::PictureCache pictures;
    model::LoadResult kept =
        model::LoadLauncher(copy, user_.windowsUserName, colours, picturesPath, pictures);
    if (!kept.ok)
        return;
    kept.data.paths = model::MakeUserPaths(user_.dataRoot, user_.windowsUserName);
    const model::UserPaths& real = kept.data.paths;
    kept.data.unreadFiles = {real.userSettingsFile, real.userDataFile, real.userCategoriesFile,
                             real.categorySettingsFile};
    applyAndSize(kept.data);
    showingKept_ = true;
}

void TTarvikMainForm::showLastLoad() {
    if (!loadedOnce_ && !showingKept_)
        showKeptButtons();
    setCurrent(false);
    readAgainLater();
}

// Nothing shown yet (a start): the kept buttons come at once, and the load replaces them
// when it ends. Otherwise what is shown stays, marked.
void TTarvikMainForm::whileShareIsSlow() {
    if (!loadedOnce_)
        showKeptButtons();
    setCurrent(false);
}

void TTarvikMainForm::setCurrent(bool current) {
    current_ = current;
    // Empty while current, so that assistive tools read no note that is not shown.
    notCurrentLabel_->setText(current ? QString() : tr(NotCurrentText));
    notCurrentLabel_->setToolTip(current ? QString() : tr(NotCurrentMessage));
    const QString hint = widgets::shownBytes(trayHint_);
    TrayIcon->setToolTip(current ? hint : hint + QStringLiteral(" - ") + tr(NotCurrentText));
    layoutTitlePanel();
}

// Not while a dialog is open: it works on what the launcher loaded, and reloads after OK.
void TTarvikMainForm::readAgainLater() {
    if (!readAgain_) {
        readAgain_ = new QTimer(this);
        readAgain_->setSingleShot(true);
        connect(readAgain_, &QTimer::timeout, this, [this] {
            if (QApplication::activeModalWidget() || loadRunning_)
                readAgain_->start(ReadAgainMilliseconds);
            else
                GetUserData();
        });
    }
    readAgain_->start(ReadAgainMilliseconds);
}

bool TTarvikMainForm::refusedWhileNotCurrent() {
    if (current_)
        return false;
    widgets::dialogs().information(messageParent(), tr(NotCurrentMessage));
    return true;
}

} // namespace tarvik
