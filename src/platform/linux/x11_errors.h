// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// X11 errors for the scope of a few requests: windows and panels may vanish between listing
// and asking, and Xlib's default handler would end the program for it.

#include <X11/Xlib.h> // after every Qt header: its macros clash with Qt's names

namespace tarvik::platform {

class IgnoreXErrors {
public:
    IgnoreXErrors() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoreXErrors() { XSetErrorHandler(previous_); }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    XErrorHandler previous_;
};

} // namespace tarvik::platform
