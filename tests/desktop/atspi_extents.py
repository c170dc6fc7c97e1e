# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads where the accessibility bus says the launcher and its category panel stand.

Usage: atspi_extents.py PID LEFT TOP WIDTH HEIGHT
The window is at LEFT,TOP with that size on the screen (as the X server reports it). The
program's window must report those extents, and its category panel, every category and
every button of an expanded category must report extents inside the window. Prints
"NAME<tab>X<tab>Y" (the centre of its extents on the screen) for every named object of the
window that is shown and ends with status 0; prints what is wrong and ends with 1 otherwise.
"""
import sys

import pyatspi

SLACK = 2


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:  # an application that ended while we looked
            continue
    return None


def descendants(accessible, depth=0):
    if accessible is None or depth > 40:
        return
    yield accessible
    for i in range(accessible.childCount):
        yield from descendants(accessible.getChildAtIndex(i), depth + 1)


def extents(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inside(rect, window):
    x, y, w, h = rect
    left, top, width, height = window
    return w > 0 and h > 0 and x >= left - SLACK and y >= top - SLACK and \
        x + w <= left + width + SLACK and y + h <= top + height + SLACK


def main():
    pid = int(sys.argv[1])
    window = tuple(int(v) for v in sys.argv[2:6])
    application = application_of(pid)
    frames = [a for a in descendants(application) if a.name == "Tarvik" and a != application]
    if not frames:
        print("no window of the program on the accessibility bus")
        return 1
    problems = []
    reported = extents(frames[0])
    if any(abs(a - b) > SLACK for a, b in zip(reported, window)):
        problems.append(f"window: reported {reported}, on the screen {window}")
    categories = [a for a in descendants(frames[0])
                  if a.getState().contains(pyatspi.STATE_EXPANDABLE)]
    if not categories:
        print("no categories on the accessibility bus")
        return 1
    shown = [categories[0].parent] + categories
    for category in categories:
        if category.getState().contains(pyatspi.STATE_EXPANDED):
            shown += [category.getChildAtIndex(i) for i in range(category.childCount)]
    for accessible in shown:
        what = f"{accessible.getRoleName()} {accessible.name!r}"
        try:
            rect = extents(accessible)
        except NotImplementedError:
            problems.append(f"{what}: no place reported")
            continue
        if not inside(rect, window):
            problems.append(f"{what}: reported {rect}, outside the window {window}")
    if problems:
        print("\n".join(problems))
        return 1
    for accessible in descendants(frames[0]):
        try:
            x, y, w, h = extents(accessible)
        except NotImplementedError:  # not shown
            continue
        if accessible.name and w > 0 and h > 0:
            print(f"{accessible.name}\t{x + w // 2}\t{y + h // 2}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
