// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the current X display and reports how long it took until its window
// of the given title was mapped and viewable, until that window's first frame was drawn
// into it (the first damage the X server reports for it), and the program's resident
// memory a while after that. The program is ended afterwards.
//
//   tarvik_first_frame TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
//
// Prints one line "show_ms=<milliseconds> frame_ms=<milliseconds> rss_kb=<kilobytes>".
// Exit status 2 when the program ended without drawing the window, 3 when it did not
// draw it within 60 s.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;

// Memory that Xlib allocates must be released with XFree, not delete; this lets a unique_ptr do so
// on every return path.
struct FreeX {
    void operator()(void* data) const { XFree(data); }
};

// Reads at most one 32-bit item of the property and leaves it on the window. The result is empty
// when the window is gone, lacks the property or holds it in another form.
std::optional<unsigned long> windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &raw) != Success)
        return std::nullopt;
    const std::unique_ptr<unsigned char, FreeX> data(raw);
    // A window without the property still gives Success, but with format 0 and no items, so the
    // form has to be tested as well.
    if (!data || format != 32 || count != 1)
        return std::nullopt;
    // Xlib delivers format 32 items as C longs, also where a long has 64 bits, hence the cast to
    // unsigned long and not to a 32-bit type.
    return *reinterpret_cast<unsigned long*>(data.get());
}

std::string windowTitle(Display* display, Window window) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || !property.value)
        return {};
    const std::unique_ptr<unsigned char, FreeX> data(property.value);
    return std::string(reinterpret_cast<const char*>(data.get()), property.nitems);
}

// Both must match: a program may own several windows, and another program may use the same title.
// An empty pid compares unequal to any number, so a window without one is rejected.
bool isTheWindow(Display* display, Window window, pid_t pid, const std::string& title) {
    return windowPid(display, window) == static_cast<unsigned long>(pid) &&
           windowTitle(display, window) == title;
}

bool isViewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Reads key by key, skipping the rest of each line that is not wanted. Gives -1 when the file
// cannot be opened or has no such key, as for a process that has ended.
long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// Zero from waitpid means the child exists and has not changed state. When it has ended, this call
// also reaps it, so its status is gone afterwards and later calls return false too.
bool running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// A program that ignores the request to end is killed after five seconds.
void endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    const Clock::time_point asked = Clock::now();
    while (running(pid)) {
        if (Clock::now() - asked > std::chrono::seconds(5)) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Looks at Xlib's own queue first, because events already read from the socket would not wake
// select. The wait ends after 20 ms at the latest, so that the caller can check the process and
// the time limit even when no event comes.
void waitForEvents(Display* display) {
    if (XPending(display))
        return;
    const int fd = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{0, 20000};
    select(fd + 1, &readable, nullptr, nullptr, &timeout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 1;
    }
    const std::string title = argv[1];
    const int settleMs = std::stoi(argv[2]);
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display.get(), &damageEvent, &damageError)) {
        std::fprintf(stderr, "the display has no DAMAGE extension\n");
        return 1;
    }
    // A window may go away between being created and being looked at.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window root = DefaultRootWindow(display.get());
    XSelectInput(display.get(), root, SubstructureNotifyMask);
    // The server must have handled the event selection before the program starts, or the creation
    // of an early window could be missed.
    XSync(display.get(), False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only the child's copy of the socket is closed. XCloseDisplay here would talk to the
        // server over the connection the parent still uses.
        close(ConnectionNumber(display.get()));
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    // Every top-level window is watched from its creation, before anything is drawn into it.
    std::map<Window, Damage> watched;
    std::optional<Window> target;
    std::optional<double> shownMs;
    std::optional<double> frameMs;
    const auto since = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // Both times are needed, and they may be found in either order. Each pass empties the event
    // queue, looks for the shown window, then checks for an ended program and the time limit.
    while (!frameMs || !shownMs) {
        while (XPending(display.get())) {
            XEvent event;
            XNextEvent(display.get(), &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                watched.emplace(window,
                                XDamageCreate(display.get(), window, XDamageReportNonEmpty));
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                // The title and pid are looked up when the damage arrives, so drawing done before
                // the program has set them does not count as the frame.
                if (!frameMs && isTheWindow(display.get(), damage.drawable, pid, title)) {
                    frameMs = since();
                    target = damage.drawable;
                }
                // With XDamageReportNonEmpty the server reports again only after the damage has
                // been emptied, so this is done for windows that did not match as well.
                XDamageSubtract(display.get(), damage.damage, None, None);
            }
        }
        if (!shownMs) {
            for (const auto& [window, damage] : watched)
                if (isViewable(display.get(), window) &&
                    isTheWindow(display.get(), window, pid, title)) {
                    shownMs = since();
                    break;
                }
        }
        // Tests only the map state, so a window that was drawn under the title but has since
        // changed it can still complete the measurement.
        if (frameMs && !shownMs && target && isViewable(display.get(), *target))
            shownMs = since();
        if (!running(pid)) {
            std::fprintf(stderr, "%s ended without drawing \"%s\"\n", argv[3], title.c_str());
            return 2;
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            endProgram(pid);
            std::fprintf(stderr, "\"%s\" was not drawn within 60 s\n", title.c_str());
            return 3;
        }
        waitForEvents(display.get());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    // Must come before the program is ended, since its memory figures go away with it.
    const long rss = residentKilobytes(pid);
    endProgram(pid);
    std::printf("show_ms=%.1f frame_ms=%.1f rss_kb=%ld\n", *shownMs, *frameMs, rss);
    return 0;
}
