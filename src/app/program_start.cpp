#include "app/program_start.h"

#include "app/tarvik_main_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "model/launcher_load.h"
#include "model/start_rules.h"
#include "platform/platform.h"
#include "settings/settings_form.h"
#include "widgets/dialogs.h"
#include "widgets/first_frame.h"
#include "widgets/tool_pictures.h"

#include <QApplication>
#include <string>

namespace tarvik {

// The pictures take longest to load; when the data root is known already, they are
// chosen and decoded while the windows are being built, the user's files and the shared
// folder read on that thread too, as they may lie on a slow share.
std::unique_ptr<model::PictureCache> StartReadingAhead() {
    const std::string iniFile = TTarvikMainForm::existingSettingsFile();
    if (iniFile.empty())
        return nullptr;
    const std::string user = TTarvikMainForm::logOnUserName();
    if (user.empty())
        return nullptr;
    auto cache = std::make_unique<model::PictureCache>();
    cache->Prefetch([root = model::ReadUserDataPath(iniFile), user] {
        return model::PictureFilesToLoad(root, user);
    });
    return cache;
}

namespace {

void setApplicationIcon() {
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(widgets::emblemIcon());
}

std::unique_ptr<QObject> listenForLaterStarts(TTarvikMainForm& launcher) {
    return platform::platform().listenForShowRequests([&launcher](platform::ShowRequest request) {
        if (request == platform::ShowRequest::Toggle)
            launcher.showLauncherHotkeyPressed();
        else
            launcher.showRequested();
    });
}

} // namespace

ProgramWindows::ProgramWindows() = default;
ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::createOtherWindows() {
    if (ManageMyDataForm)
        return;
    ManageMyDataForm = std::make_unique<TManageMyDataForm>();
    AddEditCategoryForm = std::make_unique<TAddEditCategoryForm>();
    AddEditButtonsForm = std::make_unique<TAddEditButtonsForm>();
    settingsForm = std::make_unique<TsettingsForm>();
    ManageMyDataForm->setCategoryEditor(AddEditCategoryForm.get());
    ManageMyDataForm->setButtonEditor(AddEditButtonsForm.get());
    TarvikMainForm->setManageButtonsForm(ManageMyDataForm.get());
    TarvikMainForm->setSettingsForm(settingsForm.get());
}

std::unique_ptr<ProgramWindows> StartTarvik(std::unique_ptr<model::PictureCache> readAhead) {
    auto windows = std::make_unique<ProgramWindows>();
    windows->lock = platform::platform().lockSingleInstance();
    if (!windows->lock) {
        // The running copy may be out of reach (minimised, hidden, covered): it comes back.
        platform::platform().askRunningCopyToShow();
        widgets::dialogs().warning(nullptr, QStringLiteral("You already have Tarvik running."));
        return nullptr;
    }
    // The X class comes from these names, so it takes no blank; the message boxes keep
    // the program's title with its leading blank.
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvik"));
    widgets::setMessageTitle(QStringLiteral(" Tarvik"));
    // The launcher hides to the tray, and dialogs may close while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    windows->pictures = readAhead ? std::move(readAhead) : std::make_unique<model::PictureCache>();
    windows->TarvikMainForm = std::make_unique<TTarvikMainForm>();
    windows->TarvikMainForm->setPictureCache(*windows->pictures);
    if (!windows->TarvikMainForm->FormCreate())
        return nullptr;
    TTarvikMainForm* launcher = windows->TarvikMainForm.get();
    windows->showRequests = listenForLaterStarts(*launcher);
    ProgramWindows* all = windows.get();
    // The other windows are made when one is first asked for: most days none is opened,
    // and they would hold about 4 MB for nothing; making them takes some 25 ms.
    const auto createOthers = [all] {
        setApplicationIcon(); // before the others, so that each of them takes it
        all->createOtherWindows();
    };
    QObject::connect(windows->TarvikMainForm.get(), &TTarvikMainForm::otherWindowsNeeded,
                     windows->TarvikMainForm.get(), createOthers);
    windows->TarvikMainForm->show();
    widgets::afterFirstFrame(*windows->TarvikMainForm, setApplicationIcon);
    return windows;
}

int RunTarvik(QApplication& application, std::unique_ptr<model::PictureCache> readAhead) {
    const std::unique_ptr<ProgramWindows> windows = StartTarvik(std::move(readAhead));
    if (!windows)
        return 1;
    QObject::connect(windows->TarvikMainForm.get(), &TTarvikMainForm::programEndRequested,
                     &application, &QCoreApplication::quit, Qt::QueuedConnection);
    return application.exec();
}

} // namespace tarvik
