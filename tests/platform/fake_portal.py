#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop portal with global shortcuts only, for tests, on the bus it is started on.

Writes each call it gets as a line of JSON to the file named by the first argument.
The trigger it grants is the one asked for, unless FAKE_PORTAL_GRANTS names another
(the user changed it in the desktop's dialog). Tests press the shortcut through the
method Press of org.tarvik.test.FakePortal, which emits Activated for every session
that holds it."""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
import os

DESKTOP = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
log_path = sys.argv[1]
grants = os.environ.get("FAKE_PORTAL_GRANTS", "")


def log(**call):
    with open(log_path, "a") as f:
        f.write(json.dumps(call) + "\n")


def request_path(sender, token):
    return "%s/request/%s/%s" % (DESKTOP, sender[1:].replace(".", "_"), token)


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, portal):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path
        self.bound = []

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        log(method="Close", session=self.path)
        self.portal.sessions.pop(self.path, None)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, DESKTOP)
        self.bus = bus
        self.sessions = {}

    def answer(self, sender, token, results):
        request = Request(self.bus, request_path(sender, token))
        # The reply goes first, as the real portal's does.
        GLib.idle_add(lambda: (request.Response(dbus.UInt32(0), results),
                               request.remove_from_connection()) and False)
        return dbus.ObjectPath(request_path(sender, token))

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        log(method="CreateSession", options={k: str(v) for k, v in options.items()})
        path = "%s/session/%s/%s" % (DESKTOP, sender[1:].replace(".", "_"),
                                     options["session_handle_token"])
        self.sessions[path] = Session(self.bus, path, self)
        return self.answer(sender, options["handle_token"],
                           dbus.Dictionary({"session_handle": dbus.String(path)},
                                           signature="sv"))

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender):
        log(method="BindShortcuts", session=str(session),
            shortcuts=[[str(i), {k: str(v) for k, v in p.items()}] for i, p in shortcuts])
        granted = []
        for shortcut_id, properties in shortcuts:
            trigger = grants or str(properties.get("preferred_trigger", ""))
            granted.append(dbus.Struct((shortcut_id, dbus.Dictionary(
                {"description": properties.get("description", ""),
                 "trigger_description": dbus.String(trigger)}, signature="sv"))))
        if str(session) in self.sessions:
            self.sessions[str(session)].bound = [str(i) for i, _ in shortcuts]
        return self.answer(sender, options["handle_token"], dbus.Dictionary(
            {"shortcuts": dbus.Array(granted, signature="(sa{sv})")}, signature="sv"))

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method("org.tarvik.test.FakePortal", in_signature="", out_signature="u")
    def Press(self):
        pressed = 0
        for path, session in self.sessions.items():
            for shortcut_id in session.bound:
                self.Activated(dbus.ObjectPath(path), shortcut_id, dbus.UInt64(1), {})
                pressed += 1
        log(method="Press", pressed=pressed)
        return dbus.UInt32(pressed)


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus)
name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
loop = GLib.MainLoop()
# Ends with the test's bus, however the test ended.
bus.call_on_disconnection(lambda *_: loop.quit())
loop.run()
