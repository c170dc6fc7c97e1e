// SPDX-License-Identifier: GPL-3.0-or-later
/* Holds Ctrl+Alt+Space for the whole screen, as another program would, until it is
   ended. Prints "held" once the grab is in place; ends with 1 when it cannot have it. */
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <unistd.h>

static int failed = 0;

static int note_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    failed = 1;
    return 0;
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "no display\n");
        return 1;
    }
    XSetErrorHandler(note_error);
    XGrabKey(display, XKeysymToKeycode(display, XK_space), ControlMask | Mod1Mask,
             DefaultRootWindow(display), True, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    if (failed) {
        fprintf(stderr, "the combination is taken\n");
        return 1;
    }
    printf("held\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event); /* the presses come here and go nowhere */
    }
}
