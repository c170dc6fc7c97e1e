// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/x11_panels.h"

#include "platform/work_area.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

// After Xlib and Qt, whose names Xlib's macros would otherwise clash with.
#include "platform/linux/x11_errors.h"

namespace tarvik::platform {
namespace {

// A property of 32-bit values; nothing when it is missing or of another kind.
std::optional<std::vector<long>> cardinals(Display* display, Window window, Atom property,
                                           Atom kind) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Reads at most 4096 values. A missing property still returns Success, with type None, so the
    // type check below is what catches it.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, kind, &type, &format, &count,
                           &remaining, &data) != Success)
        return std::nullopt;
    const std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
    if (type != kind || format != 32 || !data)
        return std::nullopt;
    // Xlib hands 32-bit values over as longs.
    const auto* values = reinterpret_cast<const long*>(data);
    // Copies the values before the owner frees Xlib's buffer on return.
    return std::vector<long>(values, values + count);
}

Atom atomNamed(Display* display, const char* name) {
    // False creates the atom when the name is new, so later comparisons have a real atom even
    // before a window manager has used the name.
    return XInternAtom(display, name, False);
}

QSize desktopSize(Display* display) {
    // The whole X screen across all monitors, because struts are measured from its edges and not
    // from those of a monitor.
    const int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

// The window manager's own answer, where it gives one (_GTK_WORKAREAS_Dn: one rectangle
// for each monitor of the current desktop): the one on this monitor.
std::optional<QRect> publishedWorkArea(Display* display, const QRect& monitor) {
    const Window root = DefaultRootWindow(display);
    const auto current =
        cardinals(display, root, atomNamed(display, "_NET_CURRENT_DESKTOP"), XA_CARDINAL);
    const long desktop = current && !current->empty() ? current->front() : 0;
    // The number becomes part of an atom name, and asking for a name creates it, so values out of
    // range stop here.
    if (desktop < 0 || desktop > 1023)
        return std::nullopt;
    const std::string name = "_GTK_WORKAREAS_D" + std::to_string(desktop);
    const auto areas = cardinals(display, root, atomNamed(display, name.c_str()), XA_CARDINAL);
    if (!areas)
        return std::nullopt;
    // Takes four values at a time as x, y, width and height; an incomplete group at the end is
    // ignored. For a monitor at 1920,0 of 1920x1080, the area 0,0 1920x1080 is passed over and
    // 1920,32 1920x1048 is returned.
    for (std::size_t i = 0; i + 3 < areas->size(); i += 4) {
        const QRect area(static_cast<int>((*areas)[i]), static_cast<int>((*areas)[i + 1]),
                         static_cast<int>((*areas)[i + 2]), static_cast<int>((*areas)[i + 3]));
        if (!area.isEmpty() && monitor.contains(area))
            return area;
    }
    return std::nullopt;
}

std::optional<std::vector<Window>> managedWindows(Display* display) {
    const auto list = cardinals(display, DefaultRootWindow(display),
                                atomNamed(display, "_NET_CLIENT_LIST"), XA_WINDOW);
    // No list and an empty list differ: the first means that nothing is known, the second that
    // there are no windows to reserve space.
    if (!list)
        return std::nullopt;
    return std::vector<Window>(list->begin(), list->end());
}

// Every band that the listed windows reserve; the partial strut wins over the plain one.
std::optional<std::vector<ReservedBand>> reservedBands(Display* display) {
    const auto windows = managedWindows(display);
    if (!windows)
        return std::nullopt;
    const Atom partial = atomNamed(display, "_NET_WM_STRUT_PARTIAL");
    const Atom plain = atomNamed(display, "_NET_WM_STRUT");
    const QSize desktop = desktopSize(display);
    std::vector<ReservedBand> bands;
    for (const Window window : *windows) {
        auto strut = cardinals(display, window, partial, XA_CARDINAL);
        if (!strut || strut->size() < 12)
            strut = cardinals(display, window, plain, XA_CARDINAL);
        // Also the way out for a window that vanished after it was listed.
        if (!strut)
            continue;
        // Brings the length to one of the two strut forms: four widths, or twelve values with the
        // extent along each edge. So 14 values become 12, and 7 become 4.
        if (strut->size() > 12)
            strut->resize(12);
        else if (strut->size() > 4 && strut->size() < 12)
            strut->resize(4);
        for (const ReservedBand& band : bandsOfStrut(*strut, desktop))
            bands.push_back(band);
    }
    return bands;
}

bool hasStrut(Display* display, Window window) {
    // Only the presence of the property counts, so a strut of zeros qualifies too and its later
    // changes are noticed.
    return cardinals(display, window, atomNamed(display, "_NET_WM_STRUT_PARTIAL"), XA_CARDINAL) ||
           cardinals(display, window, atomNamed(display, "_NET_WM_STRUT"), XA_CARDINAL);
}

// Asks for property changes of a window without taking away what Qt asked for there.
void listenToProperties(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    // XSelectInput replaces this client's whole mask for the window, hence the old bits are passed
    // along.
    if (!(attributes.your_event_mask & PropertyChangeMask))
        XSelectInput(display, window, attributes.your_event_mask | PropertyChangeMask);
}

// Gathers the signs of a panel change into one delayed call. Property events and screen signals
// start the timer; when it fires, the panels are listed again and the callback runs. The display
// must be the connection Qt reads, since selected events go only to the client that asked for
// them.
class PanelWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    PanelWatch(Display* display, QObject& owner, std::function<void()> onChange)
        : QObject(&owner), display_(display), root_(DefaultRootWindow(display)),
          clientList_(atomNamed(display, "_NET_CLIENT_LIST")),
          workArea_(atomNamed(display, "_NET_WORKAREA")),
          currentDesktop_(atomNamed(display, "_NET_CURRENT_DESKTOP")),
          strut_(atomNamed(display, "_NET_WM_STRUT")),
          strutPartial_(atomNamed(display, "_NET_WM_STRUT_PARTIAL")),
          onChange_(std::move(onChange)) {
        pending_.setSingleShot(true);
        // Panels change several properties at once: one call for the lot.
        pending_.setInterval(50);
        connect(&pending_, &QTimer::timeout, this, [this] {
            // Follows new panels before the callback, so a strut that changes while it runs is
            // already reported.
            listenToPanels();
            onChange_();
        });
        // A screen signal restarts a running timer, unlike a property event, so the call comes 50
        // ms after the last screen change.
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { pending_.start(); });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { pending_.start(); });
        QCoreApplication::instance()->installNativeEventFilter(this);
        const IgnoreXErrors ignore;
        listenToProperties(display_, root_);
        listenToPanels();
    }
    ~PanelWatch() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    PanelWatch(const PanelWatch&) = delete;
    PanelWatch& operator=(const PanelWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        // A running timer is left alone, so a steady stream of changes cannot put the call off:
        // events at 0, 20 and 40 ms give one call at about 50. Testing the timer first also saves
        // the name lookup in matters.
        if (!pending_.isActive() && matters(notify->window, notify->atom))
            pending_.start();
        // The event is only observed; Qt must still get it for its own windows.
        return false;
    }

private:
    bool matters(Window window, Atom atom) const {
        // Struts count on any window, as they sit on the panels themselves; the other properties
        // count on the root alone.
        if (atom == strut_ || atom == strutPartial_)
            return true;
        if (window != root_)
            return false;
        if (atom == clientList_ || atom == workArea_ || atom == currentDesktop_)
            return true;
        // Rare on the root, so the name may be asked for.
        char* name = XGetAtomName(display_, atom);
        // The prefix covers all desktop numbers. The result is worked out before the name it views
        // is freed.
        const bool workAreas = name && std::string_view(name).starts_with("_GTK_WORKAREAS_D");
        if (name)
            XFree(name);
        return workAreas;
    }

    // A panel that changes its strut changes no property of the root itself. Only windows
    // that reserve space now are followed: a panel sets its strut before it is shown.
    void listenToPanels() {
        const IgnoreXErrors ignore;
        QSet<Window> listed;
        if (const auto windows = managedWindows(display_))
            for (const Window window : *windows) {
                listed.insert(window);
                // Windows already followed are skipped, which saves asking the server about them
                // on each pass. The others are asked again, so a window that gains a strut later
                // is picked up by the next pass.
                if (!watched_.contains(window) && hasStrut(display_, window)) {
                    listenToProperties(display_, window);
                    watched_.insert(window);
                }
            }
        // Forgets windows that have left the list. X may give their ids to new windows, which must
        // then be examined afresh.
        watched_.intersect(listed);
        // Selecting events has no reply, so the requests could otherwise wait in Xlib's buffer
        // while changes go unreported.
        XFlush(display_);
    }

    Display* display_;
    Window root_;
    // Looked up once, so the filter can compare atoms without asking the server.
    Atom clientList_, workArea_, currentDesktop_, strut_, strutPartial_;
    std::function<void()> onChange_;
    QTimer pending_;
    // Windows whose property changes have been asked for; after each pass, a subset of the listed
    // ones.
    QSet<Window> watched_;
};

} // namespace

std::optional<QRect> x11MonitorWorkArea(Display* display, const QRect& monitor) {
    if (!display || monitor.isEmpty())
        return std::nullopt;
    // Covers both ways below, since each asks about properties that may be gone by then.
    const IgnoreXErrors ignore;
    if (const auto published = publishedWorkArea(display, monitor))
        return published;
    const auto bands = reservedBands(display);
    // Only a missing window list ends here. A list without struts gives no bands, and the
    // calculation still runs.
    if (!bands)
        return std::nullopt;
    return monitorWorkArea(monitor, desktopSize(display), *bands);
}

void watchX11Panels(Display* display, QObject& owner, std::function<void()> onChange) {
    // No pointer is kept, so the watch ends only with its owner. A null display sets up nothing,
    // and the callback is then never called.
    if (display)
        new PanelWatch(display, owner, std::move(onChange)); // owned by `owner`
}

} // namespace tarvik::platform
