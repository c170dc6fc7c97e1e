#include "app/program_start.h"

#include "app/tarvik_main_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "platform/platform.h"
#include "settings/settings_form.h"
#include "widgets/dialogs.h"
#include "widgets/pictures.h"

#include <QApplication>

namespace tarvik {

ProgramWindows::ProgramWindows() = default;
ProgramWindows::~ProgramWindows() = default;

std::unique_ptr<ProgramWindows> StartTarvik() {
    auto windows = std::make_unique<ProgramWindows>();
    windows->lock = platform::platform().lockSingleInstance();
    if (!windows->lock) {
        widgets::dialogs().warning(nullptr, QStringLiteral("You already have Tarvik running."));
        return nullptr;
    }
    QApplication::setApplicationName(QStringLiteral(" Tarvik"));
    QApplication::setWindowIcon(widgets::emblemIcon());
    // The launcher hides to the tray, and dialogs may close while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    windows->TarvikMainForm = std::make_unique<TTarvikMainForm>();
    if (!windows->TarvikMainForm->FormCreate())
        return nullptr;
    windows->ManageMyDataForm = std::make_unique<TManageMyDataForm>();
    windows->AddEditCategoryForm = std::make_unique<TAddEditCategoryForm>();
    windows->AddEditButtonsForm = std::make_unique<TAddEditButtonsForm>();
    windows->settingsForm = std::make_unique<TsettingsForm>();
    windows->ManageMyDataForm->setCategoryEditor(windows->AddEditCategoryForm.get());
    windows->ManageMyDataForm->setButtonEditor(windows->AddEditButtonsForm.get());
    windows->TarvikMainForm->setManageButtonsForm(windows->ManageMyDataForm.get());
    windows->TarvikMainForm->setSettingsForm(windows->settingsForm.get());
    windows->TarvikMainForm->show();
    return windows;
}

int RunTarvik(QApplication& application) {
    const std::unique_ptr<ProgramWindows> windows = StartTarvik();
    if (!windows)
        return 1;
    QObject::connect(windows->TarvikMainForm.get(), &TTarvikMainForm::programEndRequested,
                     &application, &QCoreApplication::quit, Qt::QueuedConnection);
    return application.exec();
}

} // namespace tarvik
