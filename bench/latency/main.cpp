// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's latencies while it runs, with input sent through XTEST as a keyboard and
// a mouse would send it (every key of a chord at once): the key combination showing the
// hidden launcher (to its first frame), a letter typed to find (to the frame that shows
// it), and a click on the first button to its target's exec, against a plain posix_spawn
// of the same target. The launcher is started by this program, on its data root whose
// first button starts STAMP with STAMP_FILE.
//
//   tarvik_latency ROUNDS STAMP STAMP_FILE PROGRAM [ARGUMENTS...]
//
// Prints "hotkey_ms=<median> find_ms=<median> click_ms=<median> spawn_ms=<median>".

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Desktop {
    Display* display = nullptr;
    int damageEvent = 0;
    Window window = None;
    Damage damage = None;
};

std::optional<unsigned long> windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<unsigned long> pid;
    if (format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
    return pid;
}

std::string windowTitle(Display* display, Window window) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || !property.value)
        return {};
    std::string title(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Waits up to `limit` for a damage to the window, or for `done`; the time of the damage.
std::optional<double> waitForDamage(Desktop& desktop, std::chrono::milliseconds limit,
                                    const std::function<bool()>& ready = {}) {
    const double end = nowMs() + static_cast<double>(limit.count());
    while (nowMs() < end) {
        while (XPending(desktop.display)) {
            XEvent event;
            XNextEvent(desktop.display, &event);
            if (event.type == desktop.damageEvent + XDamageNotify) {
                const double at = nowMs();
                XDamageSubtract(desktop.display, desktop.damage, None, None);
                if (!ready || ready())
                    return at;
            }
        }
        const int fd = ConnectionNumber(desktop.display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval timeout{0, 2000};
        select(fd + 1, &readable, nullptr, nullptr, &timeout);
    }
    return std::nullopt;
}

void drain(Desktop& desktop, std::chrono::milliseconds quiet) {
    while (waitForDamage(desktop, quiet)) {
    }
}

void keys(Display* display, const std::vector<KeySym>& chord) {
    for (const KeySym key : chord)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    for (auto key = chord.rbegin(); key != chord.rend(); ++key)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
    XFlush(display);
}

std::optional<double> stampOf(const std::string& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(file);
        long long ns = 0;
        if (in >> ns)
            return static_cast<double>(ns) / 1e6;
        std::this_thread::sleep_for(200us);
    }
    return std::nullopt;
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ROUNDS STAMP STAMP_FILE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 1;
    }
    const int rounds = std::stoi(argv[1]);
    const std::string stamp = argv[2];
    const std::string stampFile = argv[3];
    Desktop desktop;
    desktop.display = XOpenDisplay(nullptr);
    int damageError = 0, xtest[4];
    if (!desktop.display ||
        !XDamageQueryExtension(desktop.display, &desktop.damageEvent, &damageError) ||
        !XTestQueryExtension(desktop.display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        std::fprintf(stderr, "no display with DAMAGE and XTEST\n");
        return 1;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window root = DefaultRootWindow(desktop.display);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(desktop.display));
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 2;
    };
    // The launcher's window: a top-level window of its process named Tarvik, viewable.
    for (const double end = nowMs() + 30000; desktop.window == None && nowMs() < end;) {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(desktop.display, root, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && desktop.window == None; ++i) {
                // openbox puts each client inside a frame of its own.
                Window r2, p2, *inner = nullptr;
                unsigned innerCount = 0;
                std::vector<Window> candidates{children[i]};
                if (XQueryTree(desktop.display, children[i], &r2, &p2, &inner, &innerCount)) {
                    candidates.insert(candidates.end(), inner, inner + innerCount);
                    if (inner)
                        XFree(inner);
                }
                // The tray icon shares the name: the launcher is the large one.
                for (const Window w : candidates) {
                    XWindowAttributes attributes{};
                    if (windowPid(desktop.display, w) == static_cast<unsigned long>(pid) &&
                        windowTitle(desktop.display, w) == "Tarvik" &&
                        XGetWindowAttributes(desktop.display, w, &attributes) &&
                        attributes.map_state == IsViewable && attributes.width > 100)
                        desktop.window = w;
                }
            }
            if (children)
                XFree(children);
        }
        if (!running(pid))
            return fail("the launcher ended");
        std::this_thread::sleep_for(10ms);
    }
    if (desktop.window == None)
        return fail("the launcher's window did not show");
    desktop.damage = XDamageCreate(desktop.display, desktop.window, XDamageReportNonEmpty);
    XSync(desktop.display, False);
    std::this_thread::sleep_for(1500ms);
    drain(desktop, 100ms);

    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(desktop.display, desktop.window, root, 0, 0, &x, &y, &child);
    // The first button of the first column, beside its side caption.
    const int buttonX = x + 7 + 22 + 90, buttonY = y + 52 + 20;
    std::vector<double> clicks, spawns, hotkeys, finds;
    for (int round = 0; round < rounds; ++round) {
        unlink(stampFile.c_str());
        XTestFakeMotionEvent(desktop.display, -1, buttonX, buttonY, CurrentTime);
        XSync(desktop.display, False);
        std::this_thread::sleep_for(150ms);
        drain(desktop, 50ms);
        // A button starts its target when it is let go, as a held button would be.
        XTestFakeButtonEvent(desktop.display, 1, True, CurrentTime);
        XSync(desktop.display, False);
        std::this_thread::sleep_for(30ms);
        const double clicked = nowMs();
        XTestFakeButtonEvent(desktop.display, 1, False, CurrentTime);
        XFlush(desktop.display);
        const auto started = stampOf(stampFile, 5s);
        if (!started)
            return fail("the click started nothing");
        clicks.push_back(*started - clicked);
        // Apart by more than a double click, which starts nothing.
        XTestFakeMotionEvent(desktop.display, -1, buttonX, buttonY + 40, CurrentTime);
        XSync(desktop.display, False);
        std::this_thread::sleep_for(700ms);

        unlink(stampFile.c_str());
        char* spawnArgv[] = {const_cast<char*>(stamp.c_str()), const_cast<char*>(stampFile.c_str()),
                             nullptr};
        pid_t child = 0;
        const double spawned = nowMs();
        if (posix_spawn(&child, stamp.c_str(), nullptr, nullptr, spawnArgv, environ) != 0)
            return fail("the plain spawn failed");
        const auto plain = stampOf(stampFile, 5s);
        waitpid(child, nullptr, 0);
        if (!plain)
            return fail("the plain spawn started nothing");
        spawns.push_back(*plain - spawned);
    }
    XTestFakeMotionEvent(desktop.display, -1, x - 50 > 0 ? x - 50 : x + 600, y + 300, CurrentTime);
    XSync(desktop.display, False);
    const std::vector<KeySym> hotkey{XK_Control_L, XK_Alt_L, XK_space};
    // The combination brings the launcher to the front with the keyboard, and hides it when
    // it has the keyboard: hide, then time the show.
    for (int round = 0; round < rounds; ++round) {
        for (int attempt = 0; attempt < 3 && viewable(desktop.display, desktop.window); ++attempt) {
            keys(desktop.display, hotkey);
            for (const double end = nowMs() + 1000;
                 viewable(desktop.display, desktop.window) && nowMs() < end;)
                std::this_thread::sleep_for(2ms);
        }
        if (viewable(desktop.display, desktop.window))
            return fail("the combination did not hide the launcher");
        std::this_thread::sleep_for(200ms);
        drain(desktop, 20ms);
        const double pressed = nowMs();
        keys(desktop.display, hotkey);
        const auto drawn = waitForDamage(desktop, 5000ms,
                                         [&] { return viewable(desktop.display, desktop.window); });
        if (!drawn)
            return fail("the combination did not show the launcher");
        hotkeys.push_back(*drawn - pressed);
        std::this_thread::sleep_for(300ms);
        drain(desktop, 50ms);
    }
    // Shown by the combination, the keyboard is on its buttons: a letter, then Backspace.
    for (int round = 0; round < rounds; ++round) {
        const double typed = nowMs();
        keys(desktop.display, {XK_b});
        const auto drawn = waitForDamage(desktop, 5000ms);
        if (!drawn)
            return fail("the typed letter was not drawn");
        finds.push_back(*drawn - typed);
        std::this_thread::sleep_for(100ms);
        keys(desktop.display, {XK_BackSpace});
        std::this_thread::sleep_for(150ms);
        drain(desktop, 50ms);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("hotkey_ms=%.2f find_ms=%.2f click_ms=%.2f spawn_ms=%.2f\n", median(hotkeys),
                median(finds), median(clicks), median(spawns));
    return 0;
}
