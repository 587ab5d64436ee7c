#pragma once

#include <string>
#include <vector>

// The kind of desktop session, from the environment's DISPLAY, WAYLAND_DISPLAY and
// XDG_SESSION_TYPE (empty when unset).
struct SessionEnvironment
{
    std::string display;
    std::string waylandDisplay;
    std::string sessionType;
};

enum class SessionBackend
{
    Wlroots,  // the compositor's own protocols: every window's title, the output's pixels
    X11,      // the X server, or XWayland on a Wayland session
};

// The backends to open, in this order, until one opens: on a Wayland session the compositor's
// own first, where it offers what the program needs; X11 always, so that its failure can be told.
std::vector<SessionBackend> SessionBackends(const SessionEnvironment& session);

// Why no game window can be seen on the X11 desktop, with the way out, as one line; empty on
// an X11 session, where every window can be seen and "no game" means there is none. On a
// Wayland session X11 sees only the windows of X11 clients, and without DISPLAY nothing at
// all; waylandRefusal, when given, says why the compositor's own desktop could not be used.
std::string HiddenGameHint(const SessionEnvironment& session, const std::string& waylandRefusal = {});

// The running process's session.
SessionEnvironment ProcessSession();
