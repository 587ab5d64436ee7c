#pragma once

#include <string>
#include <vector>

// The kind of desktop session, from the environment's DISPLAY, WAYLAND_DISPLAY,
// XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP (empty when unset).
struct SessionEnvironment
{
    std::string display;
    std::string waylandDisplay;
    std::string sessionType;
    std::string currentDesktop;  // colon-separated desktop names, e.g. "ubuntu:GNOME"
};

enum class SessionBackend
{
    Wlroots,  // the compositor's own protocols: every window's title, the output's pixels
    Portal,   // the desktop's screen sharing and remote interaction, allowed in its own dialogs
    X11,      // the X server, or XWayland on a Wayland session
};

// The backends to open, in this order, until one opens: on a Wayland session the compositor's
// own first, where it offers what the program needs; on GNOME and KDE, which offer no such
// protocols, the portal next; X11 always, so that its failure can be told.
std::vector<SessionBackend> SessionBackends(const SessionEnvironment& session);

// Why no game window can be seen on the X11 desktop, with the way out, as one line; empty on
// an X11 session, where every window can be seen and "no game" means there is none. On a
// Wayland session X11 sees only the windows of X11 clients, and without DISPLAY nothing at
// all; waylandRefusal, when given, says why the compositor's own desktop could not be used
// (the portal's refusal among them, where it was asked).
std::string HiddenGameHint(const SessionEnvironment& session, const std::string& waylandRefusal = {});

// The running process's session.
SessionEnvironment ProcessSession();
