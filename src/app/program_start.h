// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program start: one running copy per log-on, each of its five windows created once.
// The launcher window is shown first; each of the other four is made at its first use, so
// that the launcher appears without waiting for them.

#include "model/pictures/picture_cache.h"
#include "model/user/user_files_ahead.h"

#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <vector>

class QApplication;
class QFont;
class QObject;

namespace tarvik::platform {
class InstanceLock;
}

namespace tarvik {

class TTarvikMainForm;
class TManageMyDataForm;
class TAddEditCategoryForm;
class TAddEditButtonsForm;
class TsettingsForm;

// The fonts' set-up on a thread of its own: fontconfig's configuration and the installed
// family that stands in for the designed one from the start, then, once the application
// object exists, the toolkit's database of every installed font, which it would otherwise
// build inside the first frame.
class FontsAhead {
public:
    FontsAhead();
    ~FontsAhead(); // waits for the thread, which must end before the application object
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    // The family for the designed font (empty when none was found); waits for it.
    std::string designedFamily();
    // The application object exists: the database may be built now.
    void applicationExists();

private:
    std::promise<bool> application_;
    bool told_ = false;
    std::shared_future<std::string> family_;
    std::jthread thread_;
};

// What a start does on other threads before the application object is built: the fonts'
// set-up, which only the first frame needs, and for the first load the user's files and
// the pictures decoded into the cache that the launcher keeps from then on.
struct ReadAhead {
    std::unique_ptr<FontsAhead> fonts;
    std::unique_ptr<model::PictureCache> pictures;
    std::unique_ptr<model::UserFilesAhead> userFiles;
};

// Everything that lives for the whole run, released in the reverse order.
struct ProgramWindows {
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    std::unique_ptr<FontsAhead> fonts; // ended with the program at the latest
    std::unique_ptr<platform::InstanceLock> lock;
    std::unique_ptr<model::PictureCache> pictures;         // the launcher's, from start to end
    std::unique_ptr<model::UserFilesAhead> userFilesAhead; // for the first load
    std::unique_ptr<TTarvikMainForm> TarvikMainForm;
    std::unique_ptr<TManageMyDataForm> ManageMyDataForm;
    std::unique_ptr<TAddEditCategoryForm> AddEditCategoryForm;
    std::unique_ptr<TAddEditButtonsForm> AddEditButtonsForm;
    std::unique_ptr<TsettingsForm> settingsForm;
    // A later start's request to show the launcher; released before the windows.
    std::unique_ptr<QObject> showRequests;

    // Each made at its first use, once: Manage Buttons (and each of its two editors at its
    // own), and the settings.
    void createManageButtonsWindows();
    void createSettingsWindow();
};

// Runs the start up to the shown launcher window (the other windows are created when one
// of them is first asked for); nothing when the program has to end
// (another copy runs, or the start failed after its message).
// `readAhead` is what StartReadingAhead gave.
std::unique_ptr<ProgramWindows> StartTarvik(std::unique_ptr<ReadAhead> readAhead);

// The designed fonts the windows made at their first use draw with. They are loaded while
// the shown launcher idles: with many fonts installed, matching a font the first time takes
// milliseconds, which the first Manage Buttons or settings would otherwise wait for.
std::vector<QFont> LaterWindowsFonts();

// Where the decoded pictures are kept between runs: the user's cache folder.
std::filesystem::path PictureStoreFile();

// Before the application object is built, which takes a while, one thread sets up the
// fonts the launcher draws with; when the data root is known already, another reads the
// user's files and pictures, the pictures kept in `pictureStore` first.
std::unique_ptr<ReadAhead> StartReadingAhead(const std::filesystem::path& pictureStore);

// The whole run: the start, then the event loop until the user quits.
int RunTarvik(QApplication& application, std::unique_ptr<ReadAhead> readAhead);

} // namespace tarvik
