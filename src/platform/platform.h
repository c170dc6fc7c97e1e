// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating-system calls the program needs, behind one interface: each system has
// one implementation file, and tests install a replacement.
//
// Texts that name files, programs or parameters are bytes in the locale's encoding,
// as the data files hold them; folders end with the path separator.

#include "platform/bytes.h"
#include "platform/global_hotkey.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tarvik::platform {

// Proof that this is the only running copy for the user's log-on; the claim ends with
// the object, and in any case with the process.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

// Outcome of opening a launch target; `error` says why it could not be opened, for the user.
struct OpenResult {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// A shortcut file read as a button: the name it shows and the launch target that starts
// what it starts, empty when no target can carry it.
struct Shortcut {
    std::string name;
    std::string target;
};

// What a later start asks of the running copy: to show the launcher, or (tarvik --toggle)
// to do what the launcher's key combination does.
enum class ShowRequest { Show, Toggle };

enum class PanelEdge { Bottom, Top, Left, Right };

// The desktop's taskbar (panel) on the primary screen, in screen coordinates.
struct Panel {
    PanelEdge edge = PanelEdge::Bottom;
    QRect rect;
};

// An installed application as the desktop's menus show it.
struct InstalledApplication {
    QString name;        // in the user's language where it has one
    QString genericName; // likewise
    QStringList keywords;
    QIcon icon;   // null where it has none
    QString file; // what makes the button: its desktop entry file, or Start-menu shortcut
};

class Platform {
public:
    virtual ~Platform() = default;

    // Claims the single-instance lock of the user's log-on. Returns nothing when another
    // copy holds it, and also when the lock cannot be made at all. The lock is never
    // inherited by programs the process starts, and the system frees it when the
    // process ends, however it ends.
    virtual std::unique_ptr<InstanceLock> lockSingleInstance() = 0;

    // Lets a later start ask this copy, the holder of the lock, to show its window:
    // onRequest runs on the user-interface thread for every request while the returned
    // object lives. Nothing when the channel cannot be opened.
    virtual std::unique_ptr<QObject>
    listenForShowRequests(std::function<void(ShowRequest)> onRequest) = 0;
    // Asks the copy that holds the lock to show its window; false when none listens.
    virtual bool askRunningCopyToShow() = 0;
    // Asks it to show or hide its window as its key combination would; false when none
    // listens. Needs no application object.
    virtual bool askRunningCopyToToggle() = 0;

    // The raw log-on name of the user running the program (not trimmed, not changed),
    // or nothing when the system cannot tell.
    virtual std::optional<std::string> logOnName() = 0;

    // The folder of the executable. Needs the application object.
    virtual std::string programFolder() = 0;
    // Where Tarvik.ini is read: the program folder's copy when there is one, otherwise the
    // user's copy, which may not exist yet (then this is a first start).
    virtual std::string settingsFileToRead() = 0;
    // Where a first start writes Tarvik.ini; its folder is created when missing.
    virtual std::string settingsFileToWrite() = 0;
    // The data root offered on a first start; created when missing.
    virtual std::string dataRootProposal() = 0;
    // Where the pictures of the last start are kept for the next, in the user's own folder
    // for such files (which may not exist yet); empty where the system names none. Needs
    // no application object.
    virtual std::filesystem::path pictureStoreFile() { return {}; }

    // Opens a launch target as the desktop shell would: a program (an executable file,
    // or a name found on the program search path) is started directly and detached, with
    // the parameter string split into arguments (double quotes group, no shell involved);
    // anything else (document, folder, address with a scheme) goes to the desktop's
    // opener, which takes no parameters. Never reports success for something that was
    // not started or handed over.
    virtual OpenResult shellOpen(const std::string& target, const std::string& parameters) = 0;

    // The taskbar from the primary screen's work area; nothing when there is none.
    virtual std::optional<Panel> taskbar() = 0;
    // Calls onChange after the desktop's panels may have changed where the screens' own
    // signals do not tell (several monitors), while `owner` lives. Nothing to do where
    // they tell all.
    virtual void watchTaskbar(QObject&, std::function<void()>) {}

    // A combination of keys for the whole desktop, claimed by its setKey; released with
    // the object.
    virtual std::unique_ptr<GlobalHotkey> globalHotkey() = 0;

    // Screen rectangles of the visible top-level windows stacked above the given one,
    // topmost first, in the same units as QWidget::frameGeometry(). Window-manager frames
    // count with their whole rectangle. When the window itself is not found, every
    // visible window counts; when the stacking order cannot be read, the list is empty.
    virtual std::vector<QRect> windowsAbove(const QWidget& window) = 0;

    // Keeps a top-level window out of the taskbar and the task switcher, now and after
    // every later show. Changing this on a shown window shows it again.
    virtual void keepOffTaskbar(QWidget& window) = 0;
    // Undoes keepOffTaskbar (for desktops without a tray to come back from).
    virtual void putOnTaskbar(QWidget& window) = 0;
    // Where the desktop docks windows itself (a Wayland layer shell): makes the window a
    // surface the desktop docks at the bottom-right corner of the screen, `margin` pixels
    // from the right edge and above the panels, kept off the taskbar. The window keeps its
    // size; its position is the desktop's. Called before the window is first shown. False
    // where the program places its windows: nothing is changed.
    virtual bool dockInCorner(QWidget&, int) { return false; }
    // For a window docked by dockInCorner: above every other window, or above ordinary ones.
    virtual void setDockedAboveAll(QWidget&, bool) {}

    // The desktop's text editor as a launch target (program plus bracketed parameters),
    // for a new user's first button; empty where nothing at all would launch.
    virtual std::string defaultTextEditor() = 0;

    // True for an executable file, a program name found on the search path, or a
    // desktop entry file.
    virtual bool isProgramFile(const std::string& path) = 0;
    // True for what programIcon looks for an icon of: an existing program file here; a
    // desktop may also have icons for folders and web addresses.
    virtual bool hasProgramIcon(const std::string& target) {
        return isExistingFile(target) && isProgramFile(target);
    }
    // The applications installed for the user, sorted by name; read when asked, never at
    // start. None where the system offers no such list.
    virtual std::vector<InstalledApplication> installedApplications() { return {}; }
    // The icon of a program file, drawn at its own size (at most 32 x 32) at the top-left
    // corner of a white 32 x 32 image; a null image when no icon is found.
    virtual QImage programIcon(const std::string& path) = 0;

    // Reads a shortcut file of the system's own kind (a desktop entry on Linux, a shell
    // link on Windows); nothing for any other file.
    virtual std::optional<Shortcut> readShortcut(const std::string& path) = 0;

    // Starting the program when the user logs in. Where the entry that does it is kept,
    // as the user would look for it (a file, a registry value); empty where the system
    // offers no such entry.
    virtual QString autostartEntryPath() { return {}; }
    // True when the entry is there and the system would start it.
    virtual bool startsAtLogIn() { return false; }
    // Makes the entry start `program` (the executable's path), or removes it. Returns why
    // it failed, for the user; empty when done. A failure leaves the entry as it was.
    virtual QString setStartAtLogIn(bool, const QString&) {
        return QCoreApplication::translate("Platform", "the system offers no such entry");
    }

    // Whether the user asked the desktop for dark windows (a setting of the system, the
    // colour scheme the desktop publishes), which the toolkit's palette may not show.
    virtual bool prefersDarkColours() { return false; }
};

// The platform in use: the system's own unless a test installed a replacement.
Platform& platform();
// Installs a replacement (not owned); nullptr restores the system's own.
void setPlatform(Platform* replacement);

// The system's own platform, defined by the one implementation file built for the system.
Platform& systemPlatform();

// Lets a program without a console of its own print into the console it was started from,
// unless its output already goes somewhere (a file, a pipe). Needs no application object.
// Nothing to do where every program's output already goes to its starter.
void printIntoParentConsole();

// Whether the windows have a display to go to, for the platform plugin and display that
// the environment and Qt's options (-platform, -display) choose; asked before the
// application object, which ends the program with an abort when it finds none. True for a
// plugin it cannot try (offscreen, another system's): Qt decides there.
bool displayCanBeOpened(int argc, const char* const* argv);

// The arguments to make the application object with: the program's own, and after them
// the display platform the launcher docks on where the system has a choice and the user
// made none.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char** argv);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;
    // As QApplication wants them; it may take its own options out.
    int& count() { return count_; }
    char** values() { return values_.data(); }

private:
    std::vector<std::string> added_;
    std::vector<char*> values_;
    int count_ = 0;
};

// The system's part of it: the arguments to add, if any.
std::vector<std::string> displayPlatformArguments(int argc, const char* const* argv);

// For the implementations: makes a top-level window a tool window (no taskbar button) or
// an ordinary one. Changing the type hides a shown window; it is shown again, and then
// the result is true.
bool setToolWindow(QWidget& window, bool tool);

// For the implementations: the system's own answer to prefersDarkColours().
bool desktopPrefersDarkColours();

} // namespace tarvik::platform
