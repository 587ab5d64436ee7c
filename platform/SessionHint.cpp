#include "platform/SessionHint.h"

#include <cstdlib>

std::string HiddenGameHint(const SessionEnvironment& session)
{
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    if (session.display.empty())
        return wayland ? "No game window can be seen: this Wayland session offers no XWayland (DISPLAY is not set); "
                         "log in to an X11 session"
                       : "No game window can be seen: there is no X display (DISPLAY is not set); "
                         "log in to an X11 session";
    if (wayland)
        return "No game window among the X11 windows: on Wayland a browser running as a native Wayland client "
               "cannot be seen; start the browser as an X11 client, or log in to an X11 session";
    return {};
}

SessionEnvironment ProcessSession()
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE")};
}
