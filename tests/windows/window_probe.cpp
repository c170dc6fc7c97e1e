// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for the smoke test of the program under Wine (where X tools cannot see into the
// virtual desktop):
//   window X Y WIDTH HEIGHT tool|app   the visible top-level window with the given title
//   front yes|no                       whether it is the foreground window
//   screen WIDTH HEIGHT                the primary screen
//   work X Y WIDTH HEIGHT              the primary screen's work area
// Exits 1 when no such window is shown.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

struct Search {
    const char* title;
    HWND found;
};

BOOL CALLBACK visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    char title[256] = {};
    GetWindowTextA(window, title, sizeof(title));
    if (IsWindowVisible(window) && std::strcmp(title, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_probe TITLE\n");
        return 2;
    }
    Search search{argv[1], nullptr};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return 1;
    RECT rect{};
    GetWindowRect(search.found, &rect);
    const LONG_PTR style = GetWindowLongPtrA(search.found, GWL_EXSTYLE);
    std::printf("window %ld %ld %ld %ld %s\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, (style & WS_EX_TOOLWINDOW) ? "tool" : "app");
    std::printf("front %s\n", GetForegroundWindow() == search.found ? "yes" : "no");
    std::printf("screen %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("work %ld %ld %ld %ld\n", work.left, work.top, work.right - work.left,
                work.bottom - work.top);
    return 0;
}
