#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop portal with a file chooser only, for tests, on the bus it is started on.

Writes each call it gets as a line of JSON to the file named by the first argument, and
answers every OpenFile and SaveFile with the file named by the second: the user picked it
in the desktop's own chooser."""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DESKTOP = "/org/freedesktop/portal/desktop"
CHOOSER = "org.freedesktop.portal.FileChooser"
log_path, picked = sys.argv[1], sys.argv[2]
requests = 0


def log(**call):
    with open(log_path, "a") as f:
        f.write(json.dumps(call) + "\n")


def text(value):
    if isinstance(value, dbus.Array) and all(isinstance(b, dbus.Byte) for b in value):
        return bytes(value).rstrip(b"\0").decode("utf-8", "replace")
    return str(value)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, DESKTOP)
        self.bus = bus

    def answer(self, sender, options):
        global requests
        requests += 1
        token = str(options.get("handle_token", "fake%d" % requests))
        path = "%s/request/%s/%s" % (DESKTOP, sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path)
        uri = "file://" + picked
        # After the reply, and after the caller has had time to listen for the answer.
        GLib.timeout_add(300, lambda: (request.Response(dbus.UInt32(0), dbus.Dictionary(
            {"uris": dbus.Array([uri], signature="s")}, signature="sv")),
            request.remove_from_connection()) and False)
        return dbus.ObjectPath(path)

    @dbus.service.method(CHOOSER, in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def OpenFile(self, parent, title, options, sender):
        return self.logged_answer("OpenFile", title, options, sender)

    @dbus.service.method(CHOOSER, in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SaveFile(self, parent, title, options, sender):
        return self.logged_answer("SaveFile", title, options, sender)

    def logged_answer(self, method, title, options, sender):
        log(method=method, title=str(title),
            options={str(k): text(v) for k, v in options.items()})
        return self.answer(sender, options)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        if interface == CHOOSER and name == "version":
            return dbus.UInt32(3)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus)
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
loop = GLib.MainLoop()
# Ends with the test's bus, however the test ended.
bus.call_on_disconnection(lambda *_: loop.quit())
loop.run()
