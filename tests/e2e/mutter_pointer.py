"""The test's own hand on a headless mutter: a remote desktop session of mutter's own D-Bus
interface with a stream of the primary monitor, so that pointer motion counts in the monitor's
pixels. Prints "ready NODE" once the session runs, NODE the stream's PipeWire node (the test's
eye, screen_pixel, reads it). Then reads commands from stdin, one a line, and answers each:
  click X Y   moves the pointer there and clicks the left button
Python's standard library, python3-dbus and python3-gi (for the bus's main loop)."""
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

RD_NAME, SC_NAME = "org.gnome.Mutter.RemoteDesktop", "org.gnome.Mutter.ScreenCast"
BTN_LEFT = 0x110


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    service = dbus.Interface(bus.get_object(RD_NAME, "/org/gnome/Mutter/RemoteDesktop"), RD_NAME)
    session_path = service.CreateSession()
    session_object = bus.get_object(RD_NAME, session_path)
    session = dbus.Interface(session_object, RD_NAME + ".Session")
    session_id = dbus.Interface(session_object, "org.freedesktop.DBus.Properties").Get(RD_NAME + ".Session",
                                                                                        "SessionId")
    screencast = dbus.Interface(bus.get_object(SC_NAME, "/org/gnome/Mutter/ScreenCast"), SC_NAME)
    cast_path = screencast.CreateSession({"remote-desktop-session-id": session_id})
    cast = dbus.Interface(bus.get_object(SC_NAME, cast_path), SC_NAME + ".Session")
    # The primary monitor: its stream is what absolute motion counts on.
    stream = cast.RecordMonitor("", {})
    loop, nodes = GLib.MainLoop(), []

    def added(node):
        nodes.append(int(node))
        loop.quit()

    bus.add_signal_receiver(added, "PipeWireStreamAdded", SC_NAME + ".Stream", path=stream)
    session.Start()
    GLib.timeout_add(10000, loop.quit)
    loop.run()
    if not nodes:
        sys.exit("mutter's stream of the monitor did not start")
    print("ready", nodes[0], flush=True)
    for line in sys.stdin:
        words = line.split()
        if len(words) == 3 and words[0] == "click":
            session.NotifyPointerMotionAbsolute(stream, float(words[1]), float(words[2]))
            session.NotifyPointerButton(BTN_LEFT, True)
            session.NotifyPointerButton(BTN_LEFT, False)
            print("clicked", words[1], words[2], flush=True)
        else:
            print("unknown command:", line.strip(), flush=True)
    session.Stop()


if __name__ == "__main__":
    main()
