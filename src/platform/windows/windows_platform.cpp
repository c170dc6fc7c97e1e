// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include "model/launcher/dropped_item.h"
#include "model/user/start_rules.h"
#include "model/user/user_files.h"
#include "platform/bytes.h"
#include "platform/windows/windows_autostart.h"
#include "platform/windows/windows_hotkey.h"
#include "platform/windows/windows_shortcuts.h"
#include "platform/windows/windows_start_menu.h"
#include "platform/work_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWinEventNotifier>

#include "platform/windows/win32.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

namespace tarvik::platform {
namespace {

// ---- single instance ----

class MutexLock final : public InstanceLock {
public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~MutexLock() override {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    HANDLE mutex_;
};

// The name without a prefix lives in the log-on session's own namespace. No security
// attributes: programs we launch do not inherit the handle.
std::unique_ptr<InstanceLock> claimMutex() {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Tarvik");
    const DWORD error = GetLastError();
    if (!mutex)
        return nullptr;
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return nullptr;
    }
    return std::make_unique<MutexLock>(mutex);
}

// ---- requests to show the window ----

// An auto-reset event in the log-on session's namespace, beside the mutex: a later start
// sets it, the running copy waits on it.
constexpr const wchar_t* ShowEventName = L"TarvikShow";

class ShowRequestListener final : public QObject {
public:
    ShowRequestListener(HANDLE event, std::function<void()> onRequest)
        : event_(event), notifier_(event) {
        QObject::connect(&notifier_, &QWinEventNotifier::activated, this,
                         [onRequest = std::move(onRequest)] { onRequest(); });
    }
    ~ShowRequestListener() override {
        notifier_.setEnabled(false);
        CloseHandle(event_);
    }
    ShowRequestListener(const ShowRequestListener&) = delete;
    ShowRequestListener& operator=(const ShowRequestListener&) = delete;

private:
    HANDLE event_;
    QWinEventNotifier notifier_;
};

std::unique_ptr<QObject> listenForShow(std::function<void()> onRequest) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, ShowEventName);
    if (!event)
        return nullptr;
    return std::make_unique<ShowRequestListener>(event, std::move(onRequest));
}

bool askToShow() {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, ShowEventName);
    if (!event)
        return false;
    const bool set = SetEvent(event) != 0;
    CloseHandle(event);
    return set;
}

// As UTF-8, the form the program holds paths in here: the name names the user's folder,
// and a character outside the ANSI code page would otherwise become "?".
std::optional<std::string> userName() {
    wchar_t buffer[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(buffer, &size))
        return std::nullopt;
    // The count includes the terminating NUL.
    return QString::fromWCharArray(buffer, int(wcsnlen(buffer, size))).toUtf8().toStdString();
}

// ---- screen coordinates ----

// Win32 speaks in device pixels; Qt's window geometry is in device-independent pixels,
// scaled about each screen's top-left corner.
QRect fromNative(const RECT& rect) {
    const QRect native(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    if (!qGuiApp)
        return native;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal ratio = screen->devicePixelRatio();
        const QPoint origin = screen->geometry().topLeft();
        const QRect nativeScreen(origin, screen->geometry().size() * ratio);
        if (ratio == 1.0 || !nativeScreen.contains(native.center()))
            continue;
        const QPointF topLeft = QPointF(native.topLeft() - origin) / ratio + origin;
        return QRectF(topLeft, QSizeF(native.size()) / ratio).toAlignedRect();
    }
    return native;
}

// ---- taskbar ----

std::optional<QRect> appBarRect() {
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!tray)
        return std::nullopt;
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    data.hWnd = tray;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &data))
        return std::nullopt;
    // Some shells answer with a sliver of a rectangle; that says nothing about the taskbar.
    if (data.rc.bottom - data.rc.top < 2)
        return std::nullopt;
    return fromNative(data.rc);
}

PanelEdge edgeOf(const QRect& bar, const QRect& screen) {
    if (bar.height() >= screen.height())
        return bar.left() > screen.left() ? PanelEdge::Right : PanelEdge::Left;
    return bar.top() > screen.top() ? PanelEdge::Bottom : PanelEdge::Top;
}

std::optional<Panel> taskbarPanel() {
    RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const QRect screen = fromNative(screenRect);
    if (const auto bar = appBarRect())
        return Panel{edgeOf(*bar, screen), *bar};
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return std::nullopt;
    return panelFromWorkArea(screen, fromNative(work));
}

// ---- shell open ----

QString systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length ? QString::fromWCharArray(text, int(length)) : QString();
    LocalFree(text);
    message = message.trimmed();
    return message.isEmpty() ? QCoreApplication::translate("Platform", "Error %1.").arg(code)
                             : message;
}

// The shell's own codes from 26 up mean something else than the system errors of the
// same numbers; the lower ones are system error codes.
QString shellReason(INT_PTR code) {
    switch (code) {
    case 0:
        return QCoreApplication::translate("Platform", "The system is out of memory or resources.");
    case SE_ERR_SHARE:
        return QCoreApplication::translate("Platform", "The file is in use by another program.");
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
        return QCoreApplication::translate("Platform",
                                           "No program is associated with this type of file.");
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
        return QCoreApplication::translate("Platform",
                                           "The program did not take the request to open it.");
    case SE_ERR_DLLNOTFOUND:
        return QCoreApplication::translate("Platform",
                                           "A library needed to open it was not found.");
    default:
        return systemMessage(static_cast<DWORD>(code));
    }
}

// A stored text as the system's wide text, read by the one text rule.
std::wstring wide(const std::string& bytes) {
    return fromBytes(bytes).toStdWString();
}

OpenResult shellExecute(const std::string& target, const std::string& parameters) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", wide(target).c_str(), wide(parameters).c_str(), L"", SW_SHOWNORMAL));
    if (result > 32)
        return OpenResult{true, {}};
    return OpenResult{false, shellReason(result)};
}

// ---- program icon ----

QImage iconOf(const std::string& path) {
    // The call may write the icon's own source path back into the buffer.
    std::wstring buffer = wide(path);
    if (!isExistingFile(path))
        return {};
    buffer.resize(std::max<std::size_t>(buffer.size(), MAX_PATH) + 1, L'\0');
    WORD index = 0;
    HICON icon = ExtractAssociatedIconW(GetModuleHandleW(nullptr), buffer.data(), &index);
    if (!icon)
        return {};
    const QImage picture = QImage::fromHICON(icon);
    DestroyIcon(icon);
    return onWhite32(picture);
}

// ---- shell links ----

// Qt follows a shell link to what it names, so a link is told by its own attributes: a link
// to a folder, or to a file that is gone, is still a link to read.
bool isShellLinkFile(const QString& file) {
    if (!file.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
        return false;
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(file.utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<Shortcut> readShellLink(const std::string& path) {
    const QString file = QDir::toNativeSeparators(fromBytes(path));
    if (!isShellLinkFile(file))
        return std::nullopt;
    Shortcut shortcut{model::NameOfPath(path, false), {}};
    const ComUse com;
    // A link to a virtual item (a settings page) names no file: no target can carry it.
    if (const auto link = readShellLinkFile(file); link && !link->program.isEmpty())
        shortcut.target = model::TargetOfProgram(toBytes(link->program), toBytes(link->arguments))
                              .value_or(std::string());
    return shortcut;
}

// ---- windows above ----

std::vector<QRect> stackedAbove(const QWidget& widget) {
    const auto own = reinterpret_cast<HWND>(widget.window()->internalWinId());
    std::vector<QRect> above;
    for (HWND window = GetTopWindow(nullptr); window && window != own;
         window = GetWindow(window, GW_HWNDNEXT)) {
        RECT rect{};
        if (IsWindowVisible(window) && GetWindowRect(window, &rect))
            above.push_back(fromNative(rect));
    }
    return above;
}

// Also asked before the application object exists, when the start reads ahead.
std::string folderOfProgram() {
    QString folder;
    if (QCoreApplication::instance()) {
        folder = QCoreApplication::applicationDirPath();
    } else {
        std::vector<wchar_t> path(32768);
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        folder = QFileInfo(QString::fromWCharArray(path.data(), int(length))).absolutePath();
    }
    return toBytes(QDir::toNativeSeparators(folder) + QLatin1Char('\\'));
}

// ---- where Tarvik.ini lives ----

// The user's roaming folder for Tarvik, which roaming profiles carry from machine to machine.
QString userProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, path)))
        return {};
    return QDir::toNativeSeparators(QString::fromWCharArray(path)) + QStringLiteral("\\Tarvik\\");
}

// A copy beside the executable (a portable or shared install) comes first, as it always did.
std::optional<std::string> settingsFileBeside() {
    std::string beside = folderOfProgram() + std::string(model::TarvikIniFileName);
    if (isExistingFile(beside))
        return beside;
    return std::nullopt;
}

std::string userSettingsFile(bool create) {
    const QString folder = userProgramFolder();
    if (create && !folder.isEmpty())
        QDir().mkpath(folder);
    return toBytes(folder) + std::string(model::TarvikIniFileName);
}

// ---- the platform ----

class Win32Platform final : public Platform {
public:
    std::unique_ptr<InstanceLock> lockSingleInstance() override { return claimMutex(); }
    std::unique_ptr<QObject>
    listenForShowRequests(std::function<void(ShowRequest)> onRequest) override {
        return listenForShow([onRequest = std::move(onRequest)] { onRequest(ShowRequest::Show); });
    }
    bool askRunningCopyToShow() override { return askToShow(); }
    // The key combination works everywhere here; the command shows the launcher.
    bool askRunningCopyToToggle() override { return askToShow(); }
    // The designed notepad.exe is there.
    std::string defaultTextEditor() override { return std::string(model::DefaultNotepadTarget); }
    std::optional<std::string> logOnName() override { return userName(); }

    // Tarvik.ini beside the executable where there is one, else in the user's roaming
    // folder, which a first start also offers as the data root (made once accepted).
    std::string programFolder() override { return folderOfProgram(); }
    std::string settingsFileToRead() override {
        return settingsFileBeside().value_or(userSettingsFile(false));
    }
    std::string settingsFileToWrite() override {
        return settingsFileBeside().value_or(userSettingsFile(true));
    }
    std::string dataRootProposal() override { return toBytes(userProgramFolder()); }
    // The local application data: the pictures stay on this machine.
    std::filesystem::path pictureStoreFile() override {
        const QString location =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (location.isEmpty())
            return {};
        return std::filesystem::path(location.toStdWString()) / "Tarvik" / "Pictures.cache";
    }

    OpenResult shellOpen(const std::string& target, const std::string& parameters) override {
        return shellExecute(target, parameters);
    }

    std::optional<Panel> taskbar() override { return taskbarPanel(); }

    std::unique_ptr<GlobalHotkey> globalHotkey() override { return windowsHotkey(); }

    std::vector<QRect> windowsAbove(const QWidget& window) override { return stackedAbove(window); }

    // A tool window has no taskbar button and no task-switcher entry; Qt gives a Qt::Tool
    // window that style and keeps it across hiding and showing.
    void keepOffTaskbar(QWidget& window) override { setToolWindow(window, true); }
    void putOnTaskbar(QWidget& window) override { setToolWindow(window, false); }

    bool isProgramFile(const std::string& path) override { return isExistingFile(path); }
    // The Start menu's shortcuts.
    std::vector<InstalledApplication> installedApplications() override {
        const ComUse com;
        return startMenuApplications(startMenuFolders());
    }
    // A shortcut's icon is the one it shows: its program's unless it names its own.
    QImage programIcon(const std::string& path) override {
        const QString file = fromBytes(path);
        if (!file.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
            return iconOf(path);
        const ComUse com;
        return onWhite32(shellLinkPicture(file));
    }
    std::optional<Shortcut> readShortcut(const std::string& path) override {
        return readShellLink(path);
    }

    QString autostartEntryPath() override { return runValuePath(); }
    bool startsAtLogIn() override { return runValueStartsAtLogIn(); }
    QString setStartAtLogIn(bool on, const QString& program) override {
        return setRunValue(on, program);
    }
    bool prefersDarkColours() override { return desktopPrefersDarkColours(); }
};

} // namespace

// The desktop is always there for a program started on Windows.
bool displayCanBeOpened(int, const char* const*) {
    return true;
}

// One display platform here.
std::vector<std::string> displayPlatformArguments(int, const char* const*) {
    return {};
}

void printIntoParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out != nullptr && out != INVALID_HANDLE_VALUE) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE* stream = nullptr;
    freopen_s(&stream, "CONOUT$", "w", stdout);
    freopen_s(&stream, "CONOUT$", "w", stderr);
    std::cout.clear();
    std::cerr.clear();
}

Platform& systemPlatform() {
    static Win32Platform system;
    return system;
}

} // namespace tarvik::platform
