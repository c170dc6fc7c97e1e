// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "platform/bytes.h"
#include "platform/linux/autostart.h"
#include "platform/linux/desktop_open.h"
#include "platform/linux/desktop_shortcut.h"
#include "platform/linux/installed_applications.h"
#include "platform/linux/instance_lock.h"
#include "platform/linux/layer_shell.h"
#include "platform/linux/portal_hotkey.h"
#include "platform/linux/program_icon.h"
#include "platform/linux/text_editor.h"
#include "platform/linux/x11_hotkey.h"
#include "platform/linux/x11_windows.h"
#include "platform/linux/xdg_places.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvik::platform {
namespace {

// ---- the whole desktop's key combination ----

// An X11 grab under XWayland only sees keys pressed in X11 windows: on Wayland the
// portal serves where it can.
std::unique_ptr<GlobalHotkey> sessionHotkey() {
    // On X11 the portal is never asked, so the bus query in portalHotkey, which can block for up
    // to two seconds, is spent only on Wayland sessions.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        if (auto portal = portalHotkey(QDBusConnection::sessionBus()))
            return portal;
    // Also reached on Wayland when portalHotkey returns null, because the session bus is down or
    // the portal lacks global shortcuts; the combination then works only while an X11 window has
    // the keyboard.
    return x11Hotkey();
}

// ---- the platform ----

// Linux desktops, X11 and Wayland alike (Wayland windows dock through its layer shell,
// where the compositor has one, and otherwise through XWayland as on X11).
class LinuxPlatform final : public Platform {
public:
    std::unique_ptr<InstanceLock> lockSingleInstance() override { return claimInstanceLock(); }
    std::unique_ptr<QObject>
    listenForShowRequests(std::function<void(ShowRequest)> onRequest) override {
        return listenAsRunningCopy(std::move(onRequest));
    }
    bool askRunningCopyToShow() override { return askRunningCopy(ShowRequest::Show); }
    bool askRunningCopyToToggle() override { return askRunningCopy(ShowRequest::Toggle); }

    std::optional<std::string> logOnName() override {
        // getpwuid returns a record in static storage that a later call may overwrite, so the name
        // is copied out before returning. The pointer is null when the effective user id has no
        // entry in the user database.
        const passwd* user = ::getpwuid(::geteuid());
        if (!user || !user->pw_name)
            return std::nullopt;
        return std::string(user->pw_name);
    }

    // Also asked before the application object exists, when the start reads ahead.
    std::string programFolder() override {
        // applicationDirPath needs the application object. Without one, the kernel's link to the
        // running executable is resolved instead: for /opt/tarvik/bin/tarvik, canonicalPath drops
        // the file name and gives /opt/tarvik/bin.
        const QString folder = QCoreApplication::instance()
                                   ? QCoreApplication::applicationDirPath()
                                   : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        // Both sources give the folder without a closing slash; callers get one, as in
        // /opt/tarvik/bin/, and can append a file name directly.
        return toBytes(folder + QLatin1Char('/'));
    }
    std::string settingsFileToRead() override {
        return platform::settingsFileToRead(programFolder());
    }
    // The platform:: prefix matters here and in the similar methods below: inside the class the
    // bare name finds the member, which hides the free function, and the method would call itself
    // without end.
    std::string settingsFileToWrite() override { return platform::settingsFileToWrite(); }
    std::string dataRootProposal() override { return platform::dataRootProposal(); }
    std::filesystem::path pictureStoreFile() override {
        // The name is appended without a separator, so xdgCacheHome has to end with a slash.
        // privateRuntimeFolder uses the same Tarvik folder as its last choice and refuses it if
        // the group or others can write to it, so whatever creates the folder for this file must
        // keep those permissions off.
        return std::filesystem::path(
            (xdgCacheHome() + QStringLiteral("Tarvik/Pictures.cache")).toStdWString());
    }

    OpenResult shellOpen(const std::string& target, const std::string& parameters) override {
        return desktopOpen(target, parameters);
    }

    std::optional<Panel> taskbar() override { return primaryTaskbar(); }
    void watchTaskbar(QObject& owner, std::function<void()> onChange) override {
        watchX11Taskbar(owner, std::move(onChange));
    }

    std::unique_ptr<GlobalHotkey> globalHotkey() override { return sessionHotkey(); }

    std::vector<QRect> windowsAbove(const QWidget& window) override {
        return x11WindowsAbove(window);
    }

    void keepOffTaskbar(QWidget& window) override { setTaskbarEntry(window, false); }
    void putOnTaskbar(QWidget& window) override { setTaskbarEntry(window, true); }
    bool dockInCorner(QWidget& window, int margin) override {
        // False leaves the window as it was, so the caller still has to place it by other means.
        return dockOnLayerShell(window, margin);
    }
    void setDockedAboveAll(QWidget& window, bool above) override {
        setLayerShellAboveAll(window, above);
    }

    std::string defaultTextEditor() override { return defaultTextEditorTarget(); }

    bool isProgramFile(const std::string& path) override {
        // This interface passes paths as byte strings while the Linux helpers take QString;
        // fromBytes and toBytes convert at this border.
        return platform::isProgramFile(fromBytes(path));
    }
    std::vector<InstalledApplication> installedApplications() override {
        std::vector<InstalledApplication> applications;
        for (const InstalledEntry& installed : installedEntries()) {
            const DesktopEntry& entry = installed.entry;
            // The fields are filled by position, so this order must follow InstalledApplication's
            // declaration. An entry whose icon cannot be found is still listed, with a null icon.
            applications.push_back({entry.name, entry.genericName, entry.keywords,
                                    iconOfName(entry.icon), installed.file});
        }
        return applications;
    }
    bool hasProgramIcon(const std::string& target) override {
        return platform::hasProgramIcon(fromBytes(target));
    }
    QImage programIcon(const std::string& path) override {
        return platform::programIcon(fromBytes(path));
    }
    std::optional<Shortcut> readShortcut(const std::string& path) override {
        return readDesktopShortcut(fromBytes(path));
    }

    QString autostartEntryPath() override { return platform::autostartEntryPath(); }
    bool startsAtLogIn() override { return platform::startsAtLogIn(); }
    QString setStartAtLogIn(bool on, const QString& program) override {
        return platform::setStartAtLogIn(on, program);
    }
    bool prefersDarkColours() override { return desktopPrefersDarkColours(); }
};

} // namespace

// A Linux process inherits its parent's output streams, so there is no console to attach to.
void printIntoParentConsole() {}

Platform& systemPlatform() {
    // Built at the first call and kept until the program exits, so callers may hold the reference
    // but must not delete it.
    static LinuxPlatform system;
    return system;
}

} // namespace tarvik::platform
