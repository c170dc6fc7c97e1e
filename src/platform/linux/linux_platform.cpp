#include "platform/platform.h"

#include "platform/bytes.h"
#include "platform/linux/autostart.h"
#include "platform/linux/desktop_open.h"
#include "platform/linux/desktop_shortcut.h"
#include "platform/linux/installed_applications.h"
#include "platform/linux/layer_shell.h"
#include "platform/linux/portal_hotkey.h"
#include "platform/linux/private_folder.h"
#include "platform/linux/program_icon.h"
#include "platform/linux/show_requests.h"
#include "platform/linux/text_editor.h"
#include "platform/linux/x11_hotkey.h"
#include "platform/linux/x11_panels.h"
#include "platform/linux/xdg_places.h"
#include "platform/work_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <fcntl.h>
#include <iterator>
#include <pwd.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvik::platform {
namespace {

// ---- single instance ----

class FileLock final : public InstanceLock {
public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// In a folder only the user can write, so that no other user can take these names first.
QString runtimeFilePath(const QString& suffix) {
    const QString folder = privateRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("Tarvik") + suffix;
}

QString lockFilePath() {
    return runtimeFilePath(QStringLiteral(".lock"));
}

QString showSocketPath() {
    return runtimeFilePath(QStringLiteral(".socket"));
}

// False where there is no private folder for the socket: no copy can be listening.
bool askRunningCopy(ShowRequest request) {
    const QString socket = showSocketPath();
    return !socket.isEmpty() && askToShow(socket, request);
}

// Close-on-exec: a program we launch must not keep the lock after we end.
std::unique_ptr<InstanceLock> claimLock() {
    const QByteArray path = QFile::encodeName(lockFilePath());
    if (path.isEmpty())
        return nullptr;
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileLock>(fd);
}

// ---- X11 ----

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Windows may vanish between listing and asking; such errors must not end the program.
class IgnoreXErrors {
public:
    IgnoreXErrors() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoreXErrors() { XSetErrorHandler(previous_); }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    XErrorHandler previous_;
};

template <typename T> struct XFreeDeleter {
    void operator()(T* data) const {
        if (data)
            XFree(data);
    }
};
template <typename T> using XPtr = std::unique_ptr<T, XFreeDeleter<T>>;

Window nativeWindow(const QWidget& widget) {
    const QWindow* handle = widget.window()->windowHandle();
    return handle && handle->handle() ? static_cast<Window>(handle->winId()) : None;
}

// The child of the root that holds the window: the window manager's frame, if any.
Window topLevelOf(Display* display, Window window) {
    while (window != None) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return None;
        XPtr<Window> owned(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
    return None;
}

std::optional<QRect> visibleRect(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    if (attributes.map_state != IsViewable || attributes.c_class == InputOnly)
        return std::nullopt;
    const int border = attributes.border_width;
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border,
                 attributes.height + 2 * border);
}

QRect toLogical(const QRect& native, qreal ratio) {
    if (ratio == 1.0)
        return native;
    return QRectF(native.x() / ratio, native.y() / ratio, native.width() / ratio,
                  native.height() / ratio)
        .toAlignedRect();
}

std::vector<QRect> stackedAbove(Display* display, const QWidget& widget) {
    const IgnoreXErrors ignore;
    const Window root = DefaultRootWindow(display);
    const Window own = topLevelOf(display, nativeWindow(widget));
    Window rootReturn = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return {};
    XPtr<Window> owned(children);
    const qreal ratio = widget.devicePixelRatioF();
    std::vector<QRect> above;
    // The list runs bottom to top.
    for (unsigned int i = count; i-- > 0 && children[i] != own;) {
        if (const auto rect = visibleRect(display, children[i]))
            above.push_back(toLogical(*rect, ratio));
    }
    return above;
}

Atom atomNamed(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// Qt::Tool alone does not keep every panel from listing the window: the state must be on
// the window before it is mapped, since a panel lists a window as soon as it appears and
// the window manager drops the state whenever the window is withdrawn. Qt keeps atoms it
// finds there when it adds its own.
void setSkipStateBeforeMap(const QWidget& widget, bool skip) {
    Display* display = x11Display();
    const Window window = nativeWindow(widget);
    if (!display || window == None)
        return;
    const IgnoreXErrors ignore;
    const Atom property = atomNamed(display, "_NET_WM_STATE");
    const Atom ours[] = {atomNamed(display, "_NET_WM_STATE_SKIP_TASKBAR"),
                         atomNamed(display, "_NET_WM_STATE_SKIP_PAGER")};
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) == Success) {
        XPtr<unsigned char> owned(data);
        if (type == XA_ATOM && format == 32 && data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                if (std::find(std::begin(ours), std::end(ours), atoms[i]) == std::end(ours))
                    states.push_back(atoms[i]);
        }
    }
    if (skip)
        states.insert(states.end(), std::begin(ours), std::end(ours));
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()),
                    static_cast<int>(states.size()));
    XFlush(display);
}

// sway tiles every X11 window of the normal type, title bar and all, and floats utility
// windows as they are, on each map. It has no X11 taskbar, so the launcher loses nothing
// by being a utility window there even when it asks for a taskbar entry. The type goes
// on before the map, where Qt does not write it again.
void keepFloatingOnSway(const QWidget& widget) {
    Display* display = x11Display();
    const Window window = nativeWindow(widget);
    if (!display || window == None || qEnvironmentVariableIsEmpty("SWAYSOCK"))
        return;
    const IgnoreXErrors ignore;
    const Atom property = atomNamed(display, "_NET_WM_WINDOW_TYPE");
    const Atom utility = atomNamed(display, "_NET_WM_WINDOW_TYPE_UTILITY");
    std::vector<Atom> types{utility};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &remaining, &data) == Success) {
        XPtr<unsigned char> owned(data);
        if (type == XA_ATOM && format == 32 && data) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            if (count > 0 && atoms[0] == utility)
                return;
            for (unsigned long i = 0; i < count; ++i)
                if (atoms[i] != utility)
                    types.push_back(atoms[i]);
        }
    }
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()),
                    static_cast<int>(types.size()));
    XFlush(display);
}

// A window that is already mapped can only ask the window manager.
void sendSkipTaskbar(const QWidget& widget, bool skip) {
    Display* display = x11Display();
    const Window window = nativeWindow(widget);
    if (!display || window == None)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atomNamed(display, "_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = skip ? 1 : 0; // add or remove
    event.xclient.data.l[1] = static_cast<long>(atomNamed(display, "_NET_WM_STATE_SKIP_TASKBAR"));
    event.xclient.data.l[2] = static_cast<long>(atomNamed(display, "_NET_WM_STATE_SKIP_PAGER"));
    event.xclient.data.l[3] = 1; // sent by an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

// Lives as a child of the window. Qt sends the show event before it maps the window, so
// the state goes on then; the request after the show covers window managers that had
// already mapped it.
class TaskbarEntry final : public QObject {
public:
    explicit TaskbarEntry(QWidget& window) : QObject(&window), window_(&window) {
        window.installEventFilter(this);
    }
    void setSkip(bool skip) { skip_ = skip; }
    void sendLater() {
        QTimer::singleShot(0, this, [this] {
            if (window_ && window_->isVisible())
                sendSkipTaskbar(*window_, skip_);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            setSkipStateBeforeMap(*window_, skip_);
            keepFloatingOnSway(*window_);
            sendLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    bool skip_ = true;
};

void setTaskbarEntry(QWidget& window, bool shown) {
    TaskbarEntry* entry = nullptr;
    for (QObject* child : window.children())
        if (auto* found = dynamic_cast<TaskbarEntry*>(child))
            entry = found;
    if (!entry)
        entry = new TaskbarEntry(window); // owned by the window
    entry->setSkip(!shown);
    // A window shown again gets the state from its show event; one that stayed shown asks.
    if (!setToolWindow(window, !shown) && window.isVisible())
        entry->sendLater();
}

// ---- the taskbar ----

// With one screen Qt's available geometry is the desktop's work area. With several it is
// no guide, and the primary monitor's own part comes from what the desktop publishes.
std::optional<Panel> primaryPanel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect geometry = screen->geometry();
    if (QGuiApplication::screens().size() > 1) {
        const qreal ratio = screen->devicePixelRatio();
        const QRect native = QRectF(geometry.x() * ratio, geometry.y() * ratio,
                                    geometry.width() * ratio, geometry.height() * ratio)
                                 .toAlignedRect();
        if (const auto area = x11MonitorWorkArea(x11Display(), native))
            return panelFromWorkArea(geometry, toLogical(*area, ratio) & geometry);
    }
    return panelFromWorkArea(geometry, screen->availableGeometry());
}

// ---- the whole desktop's key combination ----

// An X11 grab under XWayland only sees keys pressed in X11 windows: on Wayland the
// portal serves where it can.
std::unique_ptr<GlobalHotkey> sessionHotkey() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        if (auto portal = portalHotkey(QDBusConnection::sessionBus()))
            return portal;
    return x11Hotkey();
}

// ---- the platform ----

class X11Platform final : public Platform {
public:
    std::unique_ptr<InstanceLock> lockSingleInstance() override { return claimLock(); }
    std::unique_ptr<QObject>
    listenForShowRequests(std::function<void(ShowRequest)> onRequest) override {
        const QString socket = showSocketPath();
        if (socket.isEmpty())
            return nullptr;
        return platform::listenForShowRequests(socket, std::move(onRequest));
    }
    bool askRunningCopyToShow() override { return askRunningCopy(ShowRequest::Show); }
    bool askRunningCopyToToggle() override { return askRunningCopy(ShowRequest::Toggle); }

    std::optional<std::string> logOnName() override {
        const passwd* user = ::getpwuid(::geteuid());
        if (!user || !user->pw_name)
            return std::nullopt;
        return std::string(user->pw_name);
    }

    // Also asked before the application object exists, when the start reads ahead.
    std::string programFolder() override {
        const QString folder = QCoreApplication::instance()
                                   ? QCoreApplication::applicationDirPath()
                                   : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        return toBytes(folder + QLatin1Char('/'));
    }
    std::string settingsFileToRead() override {
        return platform::settingsFileToRead(programFolder());
    }
    std::string settingsFileToWrite() override { return platform::settingsFileToWrite(); }
    std::string dataRootProposal() override { return platform::dataRootProposal(); }

    OpenResult shellOpen(const std::string& target, const std::string& parameters) override {
        return desktopOpen(target, parameters);
    }

    std::optional<Panel> taskbar() override { return primaryPanel(); }
    void watchTaskbar(QObject& owner, std::function<void()> onChange) override {
        watchX11Panels(x11Display(), owner, std::move(onChange));
    }

    std::unique_ptr<GlobalHotkey> globalHotkey() override { return sessionHotkey(); }

    std::vector<QRect> windowsAbove(const QWidget& window) override {
        Display* display = x11Display();
        return display ? stackedAbove(display, window) : std::vector<QRect>{};
    }

    void keepOffTaskbar(QWidget& window) override { setTaskbarEntry(window, false); }
    void putOnTaskbar(QWidget& window) override { setTaskbarEntry(window, true); }
    bool dockInCorner(QWidget& window, int margin) override {
        return dockOnLayerShell(window, margin);
    }
    void setDockedAboveAll(QWidget& window, bool above) override {
        setLayerShellAboveAll(window, above);
    }

    std::string defaultTextEditor() override { return defaultTextEditorTarget(); }

    bool isProgramFile(const std::string& path) override {
        return platform::isProgramFile(fromBytes(path));
    }
    std::vector<InstalledApplication> installedApplications() override {
        std::vector<InstalledApplication> applications;
        for (const InstalledEntry& installed : installedEntries()) {
            const DesktopEntry& entry = installed.entry;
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

void printIntoParentConsole() {}

namespace {

// The value after a Qt option given as "-name value" or "--name value", as Qt reads it.
const char* qtOption(int argc, const char* const* argv, std::string_view name) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.starts_with('-') && argument.substr(1) == name)
            value = argv[++i];
    }
    return value;
}

// Every plugin named is xcb: a list separated by ";", each with its options after ":".
bool onlyXcb(const QString& platforms) {
    const QStringList names = platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::all_of(names.begin(), names.end(), [](const QString& name) {
        return name.section(QLatin1Char(':'), 0, 0) == QLatin1String("xcb");
    });
}

} // namespace

bool displayCanBeOpened(int argc, const char* const* argv) {
    const char* platformOption = qtOption(argc, argv, "platform");
    const QString platforms = platformOption ? QString::fromLocal8Bit(platformOption)
                                             : qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!onlyXcb(platforms))
        return true;
    // An X server whose last client leaves starts over, refusing connections meanwhile:
    // the trial connection stays until the application object has made its own.
    static Display* trial = nullptr;
    trial = XOpenDisplay(qtOption(argc, argv, "display"));
    if (!trial)
        return false;
    qAddPreRoutine([] {
        if (trial)
            XCloseDisplay(std::exchange(trial, nullptr));
    });
    return true;
}

Platform& systemPlatform() {
    static X11Platform system;
    return system;
}

} // namespace tarvik::platform
