// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_location_select_form.h"

#include "model/user/start_rules.h"
#include "platform/bytes.h"
#include "widgets/bevel_panel.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialogs.h"
#include "widgets/fit_to_work_area.h"
#include "widgets/form_look.h"
#include "widgets/picture_button.h"
#include "widgets/tool_pictures.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <tuple>

namespace tarvik {
namespace {

// Lays out a dialog with one folder field and carries its text through to an accepted folder. The
// constructor builds the controls, the caller fills the field, and showing the dialog records that
// text as the proposal. Browse may replace the text; OK hands it to the model's check, which
// ignores it, accepts it or leaves the folder to be created here. The dialog ends as accepted only
// after the check accepts the text or the folder has been made, and the result stays in the field
// for the caller.
constexpr int ClientWidth = 856;
constexpr int ButtonStripHeight = 38;
constexpr int EditTop = 30;
// The field's top, its height of 31, a gap of 8 and the button strip: 30 + 31 + 8 + 38 = 107.
constexpr int ClientHeight = EditTop + 31 + 8 + ButtonStripHeight;

constexpr int BrowseWidth = 92;

// Shown before any other window or tray icon of the program: as an ordinary window, with a
// taskbar button and a place in the task switcher, so that it is never lost behind another.
constexpr Qt::WindowFlags FirstStartWindowFlags =
    (widgets::ToolDialogFlags & ~Qt::WindowType_Mask) | Qt::Window | Qt::WindowMinMaxButtonsHint;

} // namespace

TDataLocationSelectForm::TDataLocationSelectForm(QWidget* parent)
    : QDialog(parent, FirstStartWindowFlags) {
    widgets::setUpDialog(*this, "TDataLocationSelectForm",
                         tr("Tarvik - Please Select Data Location"), {ClientWidth, ClientHeight});
    setFont(widgets::tahoma(11));
    createEdit();
    createBrowse();
    createButtons();
    // Dereferences both buttons, so it must come after createButtons, which sets them.
    widgets::answerKeys(*this, *SpeedButton2, *SpeedButton3);
    widgets::fitToWorkArea(*this, ButtonStripHeight);
}

void TDataLocationSelectForm::createEdit() {
    Label1 = new QLabel(tr("Tarvik keeps each user's buttons and settings in a folder of their "
                           "own under this folder, which several users and computers may share."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, ClientWidth - 16, 20);
    widgets::setTextColour(*Label1);

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The width is 856 - 16 - 92 - 8 = 740, so the field ends at 748 and leaves a gap of 8 before
    // Browse at 756.
    Edit2->setGeometry(8, EditTop, ClientWidth - 16 - BrowseWidth - 8, 31);
    Edit2->setFont(widgets::tahoma(19, true));
    widgets::setColour(*Edit2, {QPalette::Base}, widgets::PaleYellow);
    widgets::setColour(*Edit2, {QPalette::Text}, widgets::SteelBlue);
}

void TDataLocationSelectForm::createBrowse() {
    Browse = new QToolButton(this);
    Browse->setObjectName(QStringLiteral("Browse"));
    Browse->setText(tr("Browse"));
    Browse->setIcon(widgets::toolIcon(widgets::ToolPicture::Folder));
    Browse->setIconSize(QSize(24, 24));
    Browse->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Browse->setAutoRaise(true);
    Browse->setGeometry(ClientWidth - 8 - BrowseWidth, EditTop - 1, BrowseWidth, 33);
    widgets::setTextColour(*Browse);
    connect(Browse, &QToolButton::clicked, this, &TDataLocationSelectForm::BrowseClick);
}

void TDataLocationSelectForm::BrowseClick() {
    const QString chosen =
        widgets::dialogs().folderName(this, tr("Select Data Location"), Edit2->text());
    // An empty answer from the chooser keeps what was typed.
    if (!chosen.isEmpty())
        Edit2->setText(QDir::toNativeSeparators(chosen));
}

void TDataLocationSelectForm::showEvent(QShowEvent* event) {
    // Kept for the OK handler, which compares against it. The caller therefore has to fill the
    // field before showing the dialog; text set later counts as the user's own.
    proposal_ = Edit2->text();
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TDataLocationSelectForm::createButtons() {
    Panel1 = widgets::addBottomBar(*this, "Panel1", ButtonStripHeight);
    // Fills both members at once from the returned pair; the connections below need them set.
    std::tie(SpeedButton2, SpeedButton3) =
        widgets::addOkCancelButtons(Panel1, Panel1->clientRect(), {34, 36},
                                    {"SpeedButton2", tr("OK")}, {"SpeedButton3", tr("Cancel")});
    connect(SpeedButton2, &QToolButton::clicked, this, &TDataLocationSelectForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TDataLocationSelectForm::SpeedButton3Click);
}

void TDataLocationSelectForm::SpeedButton2Click() {
    const model::DataLocationCheck check =
        model::CheckDataLocation(platform::toBytes(Edit2->text()));
    // The dialog stays open with the typed text untouched.
    if (check.outcome == model::DataLocationCheck::Ignore)
        return;
    const QString folder = platform::fromBytes(check.text);
    // Written back before any outcome is handled, so that the field, the messages and the caller
    // all have the text as the check returned it.
    Edit2->setText(folder);
    if (check.outcome == model::DataLocationCheck::Accept) {
        accept();
        return;
    }
    // Only a full path can be created where the user expects it.
    if (!QDir::isAbsolutePath(folder)) {
        // A relative text such as "data" would be created under the process's current directory.
        widgets::dialogs().warning(this, tr("Folder does not exist"));
        return;
    }
    // The proposal was accepted by OK itself; a folder of the user's own is asked about.
    const bool proposed = folder == proposal_ && !proposal_.isEmpty();
    // With /srv/tarvik proposed and left as it is, OK creates it without a question; changed to
    // /srv/other, it is asked about first. An answer of no returns to the open dialog.
    if (!proposed && !widgets::dialogs().question(
                         this, tr("Folder does not exist. Would you like to create it?"), true))
        return;
    // Creates missing parent folders too, and also succeeds when the folder exists by now.
    if (!QDir().mkpath(folder)) {
        widgets::dialogs().warning(this, tr("Unable to create the folder %1").arg(folder));
        return;
    }
    accept();
}

void TDataLocationSelectForm::SpeedButton3Click() {
    reject();
}

} // namespace tarvik
