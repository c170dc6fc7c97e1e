// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11_windows.h"

#include "platform/linux/x11_panels.h"
#include "platform/work_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After Xlib and Qt, whose names Xlib's macros would otherwise clash with.
#include "platform/linux/x11_errors.h"
#include <algorithm>
#include <iterator>
#include <vector>

namespace tarvik::platform {
namespace {

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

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

} // namespace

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

// With one screen Qt's available geometry is the desktop's work area. With several it is
// no guide, and the primary monitor's own part comes from what the desktop publishes.
std::optional<Panel> primaryTaskbar() {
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

std::vector<QRect> x11WindowsAbove(const QWidget& window) {
    Display* display = x11Display();
    return display ? stackedAbove(display, window) : std::vector<QRect>{};
}

void watchX11Taskbar(QObject& owner, std::function<void()> onChange) {
    watchX11Panels(x11Display(), owner, std::move(onChange));
}

} // namespace tarvik::platform
