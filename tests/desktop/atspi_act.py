# SPDX-License-Identifier: GPL-3.0-or-later
"""Acts on a program through the accessibility bus, as an assistive tool would.

Usage: atspi_act.py PID NAME ACTION   does ACTION (e.g. Toggle, Press) on the first object
                                      of the program named NAME
       atspi_act.py PID --active      whether the program's window has the keyboard
Exit status 0 when done (or active); 1 otherwise, after saying why.
"""
import sys

import pyatspi

from atspi_extents import application_of


def named(accessible, name, depth=0):
    if accessible is None or depth > 40:
        return None
    if accessible.name == name:
        return accessible
    for i in range(accessible.childCount):
        found = named(accessible.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def act(application, name, action):
    target = named(application, name)
    if target is None:
        print(f"nothing named {name!r}")
        return 1
    actions = target.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return 0
    names = [actions.getName(i) for i in range(actions.nActions)]
    print(f"{name!r} has no action {action!r}, only {names}")
    return 1


def active(application):
    for i in range(application.childCount):
        window = application.getChildAtIndex(i)
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return 0
    print("no window of the program is active")
    return 1


def main():
    application = application_of(int(sys.argv[1]))
    if application is None:
        print("the program is not on the accessibility bus")
        return 1
    if sys.argv[2] == "--active":
        return active(application)
    return act(application, sys.argv[2], sys.argv[3])


if __name__ == "__main__":
    sys.exit(main())
