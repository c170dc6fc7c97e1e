#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop portal with the settings of appearance only, for tests, on the bus it is
started on. Its color-scheme is FAKE_COLOR_SCHEME (0 no preference, 1 dark, 2 light);
"missing" answers as a portal without the setting does."""
import os

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SETTINGS = "org.freedesktop.portal.Settings"
scheme = os.environ.get("FAKE_COLOR_SCHEME", "0")


class Portal(dbus.service.Object):
    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        if namespace != "org.freedesktop.appearance" or key != "color-scheme" or scheme == "missing":
            raise dbus.exceptions.DBusException(
                "Requested setting not found", name="org.freedesktop.portal.Error.NotFound")
        # The value in a variant of its own, as the portal's Read gives it.
        return dbus.types.UInt32(int(scheme), variant_level=1)


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
portal = Portal(bus, "/org/freedesktop/portal/desktop")
GLib.MainLoop().run()
