#pragma once

#include <string>

// The kind of desktop session, from the environment's DISPLAY, WAYLAND_DISPLAY and
// XDG_SESSION_TYPE (empty when unset).
struct SessionEnvironment
{
    std::string display;
    std::string waylandDisplay;
    std::string sessionType;
};

// Why no game window can be seen, with the way out, as one line; empty on an X11 session,
// where every window can be seen and "no game" means there is none. On a Wayland session X11
// sees only the windows of X11 clients, and without DISPLAY nothing at all.
std::string HiddenGameHint(const SessionEnvironment& session);

// The running process's session.
SessionEnvironment ProcessSession();
