// SPDX-License-Identifier: GPL-3.0-or-later
/* Sets the RandR monitors of a virtual screen, as plugging monitors in would:
 *   tarvik_monitors set NAME WIDTHxHEIGHT+X+Y [primary]   adds or replaces one
 *   tarvik_monitors delete NAME                           unplugs it
 *   tarvik_monitors primary NAME                          makes it the only primary one
 * The first monitor set takes the screen's one output, so that the server's own monitor
 * for that output leaves the list. */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed;
static int quiet; /* errors expected: deleting a monitor that may not be there */

static int noteError(Display* display, XErrorEvent* error) {
    if (quiet)
        return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    fprintf(stderr, "tarvik_monitors: X error: %s\n", text);
    failed = 1;
    return 0;
}

/* The monitor of that name, or NULL; `count` monitors in `all`. */
static XRRMonitorInfo* named(XRRMonitorInfo* all, int count, Atom name) {
    for (int i = 0; i < count; ++i)
        if (all[i].name == name)
            return &all[i];
    return NULL;
}

/* The server refuses to replace a monitor in place: the old one goes first. */
static void setOne(Display* display, Window root, XRRMonitorInfo* monitor) {
    quiet = 1;
    XRRDeleteMonitor(display, root, monitor->name);
    XSync(display, False);
    quiet = 0;
    XRRSetMonitor(display, root, monitor);
    XSync(display, False);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s set|delete|primary NAME [GEOMETRY [primary]]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "tarvik_monitors: no display\n");
        return 1;
    }
    XSetErrorHandler(noteError);
    const Window root = DefaultRootWindow(display);
    const Atom name = XInternAtom(display, argv[2], False);
    int count = 0;
    XRRMonitorInfo* all = XRRGetMonitors(display, root, False, &count);
    if (strcmp(argv[1], "set") == 0 && argc >= 4) {
        unsigned width = 0, height = 0;
        int x = 0, y = 0;
        if (sscanf(argv[3], "%ux%u+%d+%d", &width, &height, &x, &y) != 4) {
            fprintf(stderr, "tarvik_monitors: bad geometry %s\n", argv[3]);
            return 2;
        }
        /* Whether the screen's output is already in a monitor of ours. */
        XRRScreenResources* resources = XRRGetScreenResources(display, root);
        RROutput output = resources && resources->noutput > 0 ? resources->outputs[0] : None;
        for (int i = 0; i < count && output != None; ++i)
            for (int o = 0; o < all[i].noutput; ++o)
                if (all[i].outputs[o] == output && !all[i].automatic && all[i].name != name)
                    output = None;
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, output != None ? 1 : 0);
        monitor->name = name;
        monitor->primary = argc >= 5 && strcmp(argv[4], "primary") == 0;
        monitor->x = x;
        monitor->y = y;
        monitor->width = (int)width;
        monitor->height = (int)height;
        /* About 96 dots an inch. */
        monitor->mwidth = (int)(width * 254 / 960);
        monitor->mheight = (int)(height * 254 / 960);
        if (output != None)
            monitor->outputs[0] = output;
        setOne(display, root, monitor);
        XRRFreeMonitors(monitor);
        if (resources)
            XRRFreeScreenResources(resources);
    } else if (strcmp(argv[1], "delete") == 0) {
        XRRDeleteMonitor(display, root, name);
        XSync(display, False);
    } else if (strcmp(argv[1], "primary") == 0) {
        if (!named(all, count, name)) {
            fprintf(stderr, "tarvik_monitors: no monitor %s\n", argv[2]);
            return 1;
        }
        for (int i = 0; i < count; ++i) {
            if (all[i].automatic)
                continue;
            all[i].primary = all[i].name == name;
            setOne(display, root, &all[i]);
        }
    } else {
        fprintf(stderr, "tarvik_monitors: unknown command %s\n", argv[1]);
        return 2;
    }
    if (all)
        XRRFreeMonitors(all);
    XCloseDisplay(display);
    return failed;
}
