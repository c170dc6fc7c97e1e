# SPDX-License-Identifier: GPL-3.0-or-later
"""Looks for a text shown by a program, through the accessibility bus.

Usage: atspi_text.py PID TEXT
Exit status 0 when an accessible object of the program with that process id is named
TEXT; 1 otherwise, after printing the names that were found.
"""
import sys

import pyatspi


def names(accessible, depth=0):
    if accessible is None or depth > 40:
        return
    yield accessible.getRoleName(), accessible.name
    for i in range(accessible.childCount):
        yield from names(accessible.getChildAtIndex(i), depth + 1)


def main():
    pid, text = int(sys.argv[1]), sys.argv[2]
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        try:
            if application is None or application.get_process_id() != pid:
                continue
            found.extend(names(application))
        except Exception:  # an application that ended while we looked
            continue
    if any(name == text for _, name in found):
        return 0
    print("\n".join(f"{role}: {name!r}" for role, name in found))
    return 1


if __name__ == "__main__":
    sys.exit(main())
