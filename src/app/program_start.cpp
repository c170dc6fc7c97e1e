// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_start.h"

#include "app/tarvik_main_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "model/files/native_path.h"
#include "model/launcher/launcher_load.h"
#include "model/user/start_rules.h"
#include "platform/platform.h"
#include "settings/settings_form.h"
#include "widgets/dialogs.h"
#include "widgets/first_frame.h"
#include "widgets/form_look.h"
#include "widgets/tool_pictures.h"

#include <QApplication>
#include <QFontDatabase>
#include <string>
#include <system_error>

#ifdef TARVIK_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tarvik {

namespace {

// The family fontconfig gives for the designed font at the window's pixel size: Tahoma
// where it is installed, otherwise the sans the toolkit would fall back on for each font.
std::string matchDesignedFamily() {
    std::string family;
#ifdef TARVIK_FONTCONFIG
    if (!FcInit())
        return family;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Tahoma"));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 11);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
#endif
    return family;
}

} // namespace

FontsAhead::FontsAhead() {
    std::promise<std::string> family;
    family_ = family.get_future().share();
    thread_ = std::jthread(
        [family = std::move(family), application = application_.get_future()]() mutable {
            family.set_value(matchDesignedFamily());
            // The database is built under the toolkit's own lock, which the window's thread
            // takes too when it first needs a font: it never sees half of it.
            if (application.get())
                QFontDatabase::families();
        });
}

FontsAhead::~FontsAhead() {
    if (!told_)
        application_.set_value(false);
}

std::string FontsAhead::designedFamily() {
    return family_.get();
}

void FontsAhead::applicationExists() {
    if (told_)
        return;
    told_ = true;
    application_.set_value(QGuiApplication::instance() != nullptr);
}

std::vector<QFont> LaterWindowsFonts() {
    using widgets::tahoma;
    return {tahoma(9),        tahoma(11),        tahoma(11, true), tahoma(11, true, true),
            tahoma(12, true), tahoma(13),        tahoma(13, true), tahoma(15, true, true),
            tahoma(27, true), buttonEditorFont()};
}

std::filesystem::path PictureStoreFile() {
    return platform::platform().pictureStoreFile();
}

// The pictures take longest to load; when the data root is known already, they are
// chosen and decoded while the windows are being built, the user's files and the shared
// folder read on that thread too, as they may lie on a slow share. The fonts have a thread
// of their own: the load waits for the pictures' thread, and the fonts are needed only by
// the first frame.
std::unique_ptr<ReadAhead> StartReadingAhead(const std::filesystem::path& pictureStore) {
    auto ahead = std::make_unique<ReadAhead>();
    try {
        ahead->fonts = std::make_unique<FontsAhead>();
    } catch (const std::system_error&) {
        // no thread to spare: Qt sets them up itself
    }
    ahead->pictures = std::make_unique<model::PictureCache>();
    const std::string iniFile = TTarvikMainForm::existingSettingsFile();
    const std::string user = iniFile.empty() ? std::string() : TTarvikMainForm::logOnUserName();
    if (user.empty())
        return ahead;
    ahead->userFiles = std::make_unique<model::UserFilesAhead>();
    ahead->pictures->UseStore(pictureStore);
    ahead->pictures->Prefetch([root = model::ReadUserDataPath(model::NativePath(iniFile)), user,
                               hand = ahead->userFiles->Reader()] {
        const std::shared_ptr<model::UserFilesRead> files = model::ReadUserFilesAhead(root, user);
        model::PicturesAhead pictures =
            files ? model::PictureFilesToLoad(root, user, *files) : model::PicturesAhead{};
        hand(files); // the load takes the files apart: this thread is done with them
        return pictures;
    });
    return ahead;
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

void ProgramWindows::createManageButtonsWindows() {
    if (ManageMyDataForm)
        return;
    ManageMyDataForm = std::make_unique<TManageMyDataForm>();
    // The editors wait for their first use too: opening Manage Buttons does not need them.
    QObject::connect(ManageMyDataForm.get(), &TManageMyDataForm::categoryEditorNeeded,
                     ManageMyDataForm.get(), [this] {
                         AddEditCategoryForm = std::make_unique<TAddEditCategoryForm>();
                         ManageMyDataForm->setCategoryEditor(AddEditCategoryForm.get());
                     });
    QObject::connect(ManageMyDataForm.get(), &TManageMyDataForm::buttonEditorNeeded,
                     ManageMyDataForm.get(), [this] {
                         AddEditButtonsForm = std::make_unique<TAddEditButtonsForm>();
                         ManageMyDataForm->setButtonEditor(AddEditButtonsForm.get());
                     });
    TarvikMainForm->setManageButtonsForm(ManageMyDataForm.get());
}

void ProgramWindows::createSettingsWindow() {
    if (settingsForm)
        return;
    settingsForm = std::make_unique<TsettingsForm>();
    TarvikMainForm->setSettingsForm(settingsForm.get());
}

std::unique_ptr<ProgramWindows> StartTarvik(std::unique_ptr<ReadAhead> readAhead) {
    auto windows = std::make_unique<ProgramWindows>();
    windows->lock = platform::platform().lockSingleInstance();
    if (!windows->lock) {
        // The running copy may be out of reach (minimised, hidden, covered): it comes back.
        platform::platform().askRunningCopyToShow();
        widgets::dialogs().warning(nullptr,
                                   QCoreApplication::translate("tarvik::ProgramStart",
                                                               "You already have Tarvik running."));
        return nullptr;
    }
    // The X class comes from these names, so it takes no blank; the message boxes keep
    // the program's title with its leading blank.
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvik"));
    widgets::setMessageTitle(QStringLiteral(" Tarvik"));
    // The launcher hides to the tray, and dialogs may close while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    windows->pictures = readAhead && readAhead->pictures ? std::move(readAhead->pictures)
                                                         : std::make_unique<model::PictureCache>();
    windows->userFilesAhead = readAhead ? std::move(readAhead->userFiles) : nullptr;
    if (readAhead && readAhead->fonts) {
        windows->fonts = std::move(readAhead->fonts);
        windows->fonts->applicationExists();
        widgets::useDesignedFamily(QString::fromStdString(windows->fonts->designedFamily()));
    }
    windows->TarvikMainForm = std::make_unique<TTarvikMainForm>();
    windows->TarvikMainForm->setPictureCache(*windows->pictures);
    if (const std::filesystem::path store = PictureStoreFile(); !store.empty())
        windows->TarvikMainForm->setCacheFolder(store.parent_path());
    if (windows->userFilesAhead)
        windows->TarvikMainForm->setUserFilesAhead(*windows->userFilesAhead);
    if (!windows->TarvikMainForm->FormCreate())
        return nullptr;
    TTarvikMainForm* launcher = windows->TarvikMainForm.get();
    windows->showRequests = listenForLaterStarts(*launcher);
    ProgramWindows* all = windows.get();
    // The other windows are made when each is first asked for: most days none is opened,
    // and they would hold about 4 MB for nothing. The program's icon comes first, so that
    // each of them takes it.
    QObject::connect(launcher, &TTarvikMainForm::manageButtonsWindowNeeded, launcher, [all] {
        setApplicationIcon();
        all->createManageButtonsWindows();
    });
    QObject::connect(launcher, &TTarvikMainForm::settingsWindowNeeded, launcher, [all] {
        setApplicationIcon();
        all->createSettingsWindow();
    });
    windows->TarvikMainForm->show();
    // The pictures' store is written by the first load that ends, once it has been shown.
    widgets::afterFirstFrame(*launcher, [launcher] {
        setApplicationIcon();
        widgets::prepareFontsWhenIdle(*launcher, LaterWindowsFonts());
    });
    return windows;
}

int RunTarvik(QApplication& application, std::unique_ptr<ReadAhead> readAhead) {
    const std::unique_ptr<ProgramWindows> windows = StartTarvik(std::move(readAhead));
    if (!windows)
        return 1;
    QObject::connect(windows->TarvikMainForm.get(), &TTarvikMainForm::programEndRequested,
                     &application, &QCoreApplication::quit, Qt::QueuedConnection);
    return application.exec();
}

} // namespace tarvik
