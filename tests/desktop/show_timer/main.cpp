// Starts a program on the current X display and reports how long it took until its
// window of the given title was mapped and viewable, and the program's resident memory
// a while after that. The program is ended afterwards.
//
//   tarvik_show_timer TITLE SETTLE_MS PROGRAM [ARGUMENTS...]
//
// Prints one line "show_ms=<milliseconds> rss_kb=<kilobytes>". Exit status 2 when the
// program ended without showing the window, 3 when it did not show it within 60 s.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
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

struct FreeX {
    void operator()(void* data) const { XFree(data); }
};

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
    if (!data || format != 32 || count != 1)
        return std::nullopt;
    return *reinterpret_cast<unsigned long*>(data.get());
}

std::string windowTitle(Display* display, Window window) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || !property.value)
        return {};
    const std::unique_ptr<unsigned char, FreeX> data(property.value);
    return std::string(reinterpret_cast<const char*>(data.get()), property.nitems);
}

bool isShown(Display* display, Window window, pid_t pid, const std::string& title) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable && windowPid(display, window) == pid &&
           windowTitle(display, window) == title;
}

// Top-level windows and the clients inside the window manager's frames.
bool findShown(Display* display, Window parent, pid_t pid, const std::string& title, int depth) {
    Window root = None;
    Window ignored = None;
    Window* raw = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &raw, &count))
        return false;
    const std::unique_ptr<Window, FreeX> children(raw);
    for (unsigned int i = 0; i < count; ++i) {
        if (isShown(display, children.get()[i], pid, title))
            return true;
        if (depth > 1 && findShown(display, children.get()[i], pid, title, depth - 1))
            return true;
    }
    return false;
}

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

// Waits for events on the root window, with a short timeout as a fallback.
void waitForEvents(Display* display) {
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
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
    // A window may go away between being listed and being looked at; Xlib's default
    // handler would end the timer then and leave the program running.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
    XSync(display.get(), False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display.get()));
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    const Window root = DefaultRootWindow(display.get());
    while (!findShown(display.get(), root, pid, title, 2)) {
        if (!running(pid)) {
            std::fprintf(stderr, "%s ended without showing \"%s\"\n", argv[3], title.c_str());
            return 2;
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            endProgram(pid);
            std::fprintf(stderr, "\"%s\" was not shown within 60 s\n", title.c_str());
            return 3;
        }
        waitForEvents(display.get());
    }
    const std::chrono::duration<double, std::milli> shown = Clock::now() - start;
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = residentKilobytes(pid);
    endProgram(pid);
    std::printf("show_ms=%.1f rss_kb=%ld\n", shown.count(), rss);
    return 0;
}
