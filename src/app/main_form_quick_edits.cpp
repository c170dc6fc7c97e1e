// SPDX-License-Identifier: GPL-3.0-or-later
// A launch button's own menu and the edits the launcher makes on one button without the
// Manage Buttons window; they save as that window does and reload as after it.

#include "app/tarvik_main_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/button_quick_edits.h"
#include "manage/manage_my_data_form.h"
#include "model/launcher/launch_target.h"
#include "platform/bytes.h"
#include "widgets/category_buttons.h"
#include "widgets/category_buttons_drag.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik {
namespace {

// The folder holding the file or folder the target opens; empty for anything else (a program
// found on the path, a web address, a missing file).
QString containingFolder(const std::string& target) {
    const model::LaunchAction action = model::ParseLaunchTarget(target);
    if (action.program.empty())
        return {};
    const QFileInfo info(QDir::cleanPath(platform::fromBytes(action.program)));
    if (!info.exists() || info.isRoot())
        return {};
    return QDir::toNativeSeparators(info.absolutePath());
}

} // namespace

void TTarvikMainForm::createButtonMenu() {
    ButtonMenu = new QMenu(this);
    ButtonMenu->setObjectName(QStringLiteral("ButtonMenu"));
    const auto item = [this](const char* name, const QString& caption,
                             void (TTarvikMainForm::*edit)(int)) {
        QAction* action = ButtonMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, edit] { (this->*edit)(menuRecord_); });
        return action;
    };
    ModifyButton1 = item("ModifyButton1", tr("Modify Button..."), &TTarvikMainForm::ModifyButton);
    RemoveButton1 = item("RemoveButton1", tr("Remove Button..."), &TTarvikMainForm::RemoveButton);
    // A click opens the target of the record the load found for the button's name.
    OpenContainingFolder1 = ButtonMenu->addAction(tr("Open Containing Folder"));
    OpenContainingFolder1->setObjectName(QStringLiteral("OpenContainingFolder1"));
    connect(OpenContainingFolder1, &QAction::triggered, this,
            [this] { OpenContainingFolder(menuLaunchRecord_); });
    connect(theButtons, &widgets::CategoryButtons::buttonMenuRequested, this,
            &TTarvikMainForm::theButtonsButtonMenu);
    // Queued: the reload rebuilds the panel, which must not happen inside its own drop.
    auto* drag = new widgets::CategoryButtonsDrag(*theButtons);
    connect(
        drag, &widgets::CategoryButtonsDrag::droppedBefore, this,
        [this](widgets::PanelItem dragged, widgets::PanelItem before) {
            moveButtonBefore(theButtons->buttonRecord(dragged.category, dragged.button),
                             theButtons->buttonRecord(before.category, before.button));
        },
        Qt::QueuedConnection);
    connect(
        drag, &widgets::CategoryButtonsDrag::droppedOnCategory, this,
        [this](widgets::PanelItem dragged, int category) {
            moveButtonToEnd(theButtons->buttonRecord(dragged.category, dragged.button), category);
        },
        Qt::QueuedConnection);
}

void TTarvikMainForm::theButtonsButtonMenu(int category, int button, const QPoint& globalPos) {
    menuRecord_ = theButtons->buttonRecord(category, button);
    if (menuRecord_ < 0)
        return;
    menuLaunchRecord_ = theButtons->buttonLaunchRecord(category, button);
    const int launch = menuLaunchRecord_;
    const bool hasFolder =
        launch >= 0 && static_cast<std::size_t>(launch) < user_.lists.AppList.size() &&
        !containingFolder(user_.lists.AppList[static_cast<std::size_t>(launch)]).isEmpty();
    OpenContainingFolder1->setVisible(hasFolder);
    ButtonMenu->popup(globalPos);
}

// The editor is the Manage Buttons window's, so that both edit a button alike.
void TTarvikMainForm::ModifyButton(int record) {
    if (!manageForm_)
        emit manageButtonsWindowNeeded();
    if (!manageForm_ || record < 0)
        return;
    TAddEditButtonsForm& editor = manageForm_->buttonEditor();
    editor.usePicturesFolder(user_.picturesFolder);
    quickEdit([&](ButtonQuickEdits& edits) {
        return edits.modify(static_cast<std::size_t>(record), editor);
    });
}

void TTarvikMainForm::RemoveButton(int record) {
    if (record < 0)
        return;
    quickEdit(
        [&](ButtonQuickEdits& edits) { return edits.remove(static_cast<std::size_t>(record)); });
}

// The folder holding the record's target.
void TTarvikMainForm::OpenContainingFolder(int record) {
    if (record < 0 || static_cast<std::size_t>(record) >= user_.lists.AppList.size())
        return;
    const QString folder = containingFolder(user_.lists.AppList[static_cast<std::size_t>(record)]);
    if (!folder.isEmpty())
        openTarget(platform::toBytes(folder), {});
}

void TTarvikMainForm::moveButtonBefore(int record, int before) {
    if (record < 0 || before < 0)
        return;
    quickEdit(
        [&](ButtonQuickEdits& edits) {
            return edits.moveBefore(static_cast<std::size_t>(record),
                                    static_cast<std::size_t>(before));
        },
        false);
}

void TTarvikMainForm::moveButtonToEnd(int record, int category) {
    if (record < 0 || category < 0 ||
        static_cast<std::size_t>(category) >= user_.lists.Categories.size())
        return;
    const std::string name = user_.lists.Categories[static_cast<std::size_t>(category)];
    quickEdit(
        [&](ButtonQuickEdits& edits) {
            return edits.moveToEnd(static_cast<std::size_t>(record), name);
        },
        false);
}

// As around the Manage Buttons window: a dialog must not sit beneath a window that stays on
// top, and the reload takes the user's setting back. A move asks nothing, so the window stays.
void TTarvikMainForm::quickEdit(const std::function<bool(ButtonQuickEdits&)>& edit, bool asks) {
    if (refusedWhileNotCurrent())
        return;
    if (asks)
        setStayOnTop(false);
    ButtonQuickEdits edits(messageParent(), user_);
    if (edit(edits))
        GetUserData();
    else
        restoreStayOnTop();
}

} // namespace tarvik
