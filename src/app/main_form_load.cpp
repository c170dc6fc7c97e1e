// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the launcher window and the loading of the launcher model.

#include "app/data_location_select_form.h"
#include "app/tarvik_main_form.h"
#include "model/files/native_path.h"
#include "model/files/text.h"
#include "model/user/start_rules.h"
#include "platform/bytes.h"
#include "platform/platform.h"
#include "widgets/category_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/display_colour.h"
#include "widgets/first_frame.h"
#include "widgets/image_list.h"
#include "widgets/off_thread.h"
#include "widgets/shown_text.h"
#include "widgets/tool_pictures.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <utility>

namespace tarvik {
using platform::fromBytes;
using platform::toBytes;

bool TTarvikMainForm::FormCreate() {
    dockedByDesktop_ = platform::platform().dockInCorner(*this, model::ScreenEdgeMargin);
    if (!dockedByDesktop_)
        platform::platform().keepOffTaskbar(*this);
    // The tray icon takes a while to dock: it follows the window's first frame.
    widgets::afterFirstFrame(*this, [this] { showTrayIcon(); });
    QTimer::singleShot(TrayWaitMilliseconds, this, &TTarvikMainForm::checkSystemTray);
    std::string userName = logOnUserName();
    if (userName.empty())
        return endWithWarning(tr("Unable to determine the user name"));
    MinimizeRestore1->setText(tr("Minimise"));
    const std::string iniFile = settingsFile();
    if (!platform::isExistingFile(iniFile))
        return endWithWarning(tr("Unable to open Tarvik settings file"));
    std::string refusal;
    std::string dataRoot = model::ReadUserDataPath(model::NativePath(iniFile), &refusal);
    if (!refusal.empty())
        return endWithWarning(widgets::modelMessage(refusal));
    useUser(std::move(dataRoot), std::move(userName));
    return GetUserData();
}

void TTarvikMainForm::useUser(std::string dataRoot, std::string windowsUserName) {
    user_.dataRoot = std::move(dataRoot);
    user_.windowsUserName = std::move(windowsUserName);
}

void TTarvikMainForm::showTrayIcon() {
    TrayIcon->setIcon(widgets::emblemIcon());
    TrayIcon->show();
}

// A log-on name that cannot be found or is nothing but blanks names no user folder.
std::string TTarvikMainForm::logOnUserName() {
    // StartReadingAhead calls this too, before any window exists, so it must not depend on a
    // launcher object. No name and a blank name both come back empty, which lets callers make a
    // single check.
    const std::optional<std::string> logOn = platform::platform().logOnName();
    return logOn ? model::NormaliseWindowsUserName(*logOn) : std::string();
}

std::string TTarvikMainForm::existingSettingsFile() {
    const std::string file = platform::platform().settingsFileToRead();
    return platform::isExistingFile(file) ? file : std::string();
}

// Tarvik.ini to read; on a first start the user chooses the data root and it is written.
std::string TTarvikMainForm::settingsFile() {
    const std::string existing = existingSettingsFile();
    return existing.empty() ? askDataLocation() : existing;
}

// The written file, or nothing when the user cancelled or it could not be written.
std::string TTarvikMainForm::askDataLocation() {
    TDataLocationSelectForm form;
    // It comes before the program's icon is set for all windows.
    form.setWindowIcon(widgets::emblemIcon());
    form.Edit2->setText(fromBytes(platform::platform().dataRootProposal()));
    if (widgets::dialogs().execModal(form) != QDialog::Accepted)
        return {};
    const std::string iniFile = platform::platform().settingsFileToWrite();
    if (!model::WriteTarvikIni(model::NativePath(iniFile), toBytes(form.Edit2->text())))
        return {};
    return iniFile;
}

// The files are read off the window's thread: a share that stalls must not freeze the
// window. A load that is quick, as nearly all are, is applied before this returns; a slow
// one when it ends, the window answering meanwhile and marked as not current.
bool TTarvikMainForm::GetUserData() {
    if (loadRunning_) {
        loadAgain_ = true; // what is read now may be older than what was just saved
        return true;
    }
    user_.settings.UsersName.clear();
    auto job = std::make_shared<LoadJob>();
    job->root = user_.dataRoot;
    job->user = user_.windowsUserName;
    job->ButtonImagesPath = user_.picturesFolder;
    loadRunning_ = true;
    const widgets::OffThread work(
        [this, job, ahead = std::exchange(filesAhead_, nullptr)] { runLoad(*job, ahead); });
    if (work.waitFor(LoadPatience))
        return finishLoad(*job);
    whileShareIsSlow();
    work.whenDone(this, [this, job] { finishLoad(*job); });
    return true;
}

// On the load's thread: nothing here touches a widget.
void TTarvikMainForm::runLoad(LoadJob& job, model::UserFilesAhead* ahead) {
    // A user folder seen there before and missing now is a share not there (an empty mount
    // point): it is never taken for a new user's, which would hide under the share.
    if (lastLoad_.IsAway(job.root, job.user)) {
        job.away = true;
        return;
    }
    job.result = model::LoadLauncher(
        job.root, job.user, autoColours_, job.ButtonImagesPath, *pictureCache_,
        [] { return platform::platform().defaultTextEditor(); }, ahead);
    if (job.result.ok)
        lastLoad_.Keep(job.root, job.user, job.result.data);
    else
        job.away = lastLoad_.SeenUnder(job.root, job.user);
}

bool TTarvikMainForm::finishLoad(LoadJob& job) {
    loadRunning_ = false;
    if (job.away) {
        showLastLoad();
        return true;
    }
    if (!job.result.ok)
        return endWithWarning(widgets::modelMessage(job.result.error));
    user_.picturesFolder = job.ButtonImagesPath;
    model::LauncherData& data = job.result.data;
    // The launcher still starts, empty, but the user must know why.
    if (!data.newUserError.empty())
        widgets::dialogs().error(messageParent(), widgets::unableToWriteMessage(data.newUserError));
    // Read again until they read, the same files are not named again each time.
    if (data.refusedFiles != refusalsShown_)
        for (const std::string& refusal : data.refusedFiles)
            widgets::dialogs().warning(messageParent(), widgets::modelMessage(refusal));
    refusalsShown_ = data.refusedFiles;
    applyAndSize(data);
    if (!loadedOnce_)
        saveKeptPictures();
    loadedOnce_ = true;
    showingKept_ = false;
    setCurrent(true);
    if (data.saveUnderWay || !data.unreadFiles.empty())
        readAgainLater();
    if (std::exchange(loadAgain_, false))
        QTimer::singleShot(0, this, [this] { GetUserData(); });
    return true;
}

// After the first frame of the first load: the pictures it decoded are kept for the next
// start. Not while a load runs on its thread, which uses the same cache.
void TTarvikMainForm::saveKeptPictures() {
    const auto save = [this] {
        if (!loadRunning_)
            pictureCache_->SaveStore();
    };
    if (isVisible()) // a start whose load was slow: its first frame is long shown
        QTimer::singleShot(0, this, save);
    else
        widgets::afterFirstFrame(*this, save);
}

void TTarvikMainForm::applyAndSize(model::LauncherData& data) {
    {
        const QScopedValueRollback sizedOnceAfter(loading_, true);
        applyLoad(data);
    }
    heldGeometry_.reset();
    ResizeForm();
    applyHotkey(data.settings.ShowLauncherHotkey);
}

void TTarvikMainForm::applyLoad(model::LauncherData& data) {
    user_.paths = data.paths;
    user_.unreadFiles = data.unreadFiles;
    user_.settings = data.settings;
    stayOnTopSetting_ = data.settings.StaysOnTop;
    setStayOnTop(data.settings.StaysOnTop);
    applyPanelSettings(data.panel);
    trayHint_ = data.trayHint;
    TrayIcon->setToolTip(widgets::shownBytes(data.trayHint));
    ImageList->setPictures(data.pictures);
    user_.lists = std::move(data.model);
    buildCategories(data);
}

void TTarvikMainForm::applyPanelSettings(const model::PanelSettings& panel) {
    // A colour missing from the settings keeps the value held so far, whereas sizes, gradient and
    // caption direction are replaced on every load.
    if (panel.regularButtonColour)
        regularButtonColour_ = *panel.regularButtonColour;
    if (panel.hotButtonColour)
        hotButtonColour_ = *panel.hotButtonColour;
    theButtons->setRegularButtonColor(widgets::DisplayColour(regularButtonColour_));
    // A selected button gets the regular colour, so selection does not make it stand out.
    theButtons->setSelectedButtonColor(widgets::DisplayColour(regularButtonColour_));
    theButtons->setHotButtonColor(widgets::DisplayColour(hotButtonColour_));
    theButtons->setButtonHeight(panel.buttonHeight);
    theButtons->setButtonWidth(panel.buttonWidth);
    theButtons->setGradientFill(panel.gradientFill);
    theButtons->setVerticalCategoryCaptions(panel.verticalCategoryCaptions);
}

// Setting each category's collapsed state raises the collapse event; Loading keeps it
// from resizing the window until the whole panel is built.
void TTarvikMainForm::buildCategories(const model::LauncherData& data) {
    theButtons->clear();
    for (const model::LoadedCategory& category : data.categories) {
        // A caption of megabytes is shown cut; the model keeps it whole.
        const int index = theButtons->addCategory(widgets::shownBytes(category.caption),
                                                  widgets::DisplayColour(category.colour), false);
        theButtons->setCollapsed(index, category.collapsed);
        for (const model::LoadedButton& button : category.buttons)
            theButtons->addButton(index, widgets::shownBytes(button.caption), button.imageIndex,
                                  static_cast<int>(button.record),
                                  button.launchRecord ? static_cast<int>(*button.launchRecord)
                                                      : -1);
    }
}

void TTarvikMainForm::setStayOnTop(bool on) {
    if (staysOnTop() == on)
        return;
    if (dockedByDesktop_) {
        dockedAboveAll_ = on;
        platform::platform().setDockedAboveAll(*this, on);
        return;
    }
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on); // hides a shown window
    if (wasVisible)
        show();
}

void TTarvikMainForm::restoreStayOnTop() {
    setStayOnTop(stayOnTopSetting_);
}

QWidget* TTarvikMainForm::messageParent() {
    // A hidden launcher, as during FormCreate, is no parent for a message, so the message then
    // stands alone.
    return isVisible() ? this : nullptr;
}

bool TTarvikMainForm::endWithWarning(const QString& text) {
    widgets::dialogs().warning(messageParent(), text);
    return endProgram();
}

bool TTarvikMainForm::endProgram() {
    // The false result lets callers fail in one return statement. During FormCreate nothing is
    // connected to the signal yet, as RunTarvik connects it after StartTarvik, so there the false
    // result ends the start; on a later reload the signal quits the event loop.
    programEnded_ = true;
    emit programEndRequested();
    return false;
}

} // namespace tarvik
