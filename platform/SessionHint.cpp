/*
 * Reads the session's four environment variables into a SessionEnvironment, ranks the desktop
 * backends to try from them, and words why X11 may not see a game window. SessionBackends and
 * HiddenGameHint read only the struct they are given, so ProcessSession is the one place the real
 * environment is read.
 */
#include "platform/SessionHint.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

// Whether the colon-separated desktop names hold GNOME's or KDE's, in any letter case.
bool OffersPortalDialogs(std::string_view desktops)
{
    // Takes one colon-separated name per pass: with "ubuntu:GNOME", "ubuntu" fails, the view
    // shrinks to "GNOME", and that name matches.
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        const std::string_view name = desktops.substr(0, colon);
        for (const std::string_view portal : {std::string_view("GNOME"), std::string_view("KDE")})
            if (std::equal(name.begin(), name.end(), portal.begin(), portal.end(), [](char a, char b) {
                    // Only the session's letter is upper-cased because both portal names are
                    // already upper case, so "gnome" matches; the four-iterator std::equal also
                    // needs equal lengths, so a longer name with the same start does not match.
                    return std::toupper(static_cast<unsigned char>(a)) == b;
                }))
                return true;
        // Without a further colon this was the last name, and the empty view ends the loop; an
        // empty segment such as in "a::b" matches neither name.
        desktops = colon == std::string_view::npos ? std::string_view() : desktops.substr(colon + 1);
    }
    return false;
}

}  // namespace

std::vector<SessionBackend> SessionBackends(const SessionEnvironment& session)
{
    // A session without WAYLAND_DISPLAY gets X11 only, even if XDG_SESSION_TYPE says "wayland".
    if (session.waylandDisplay.empty())
        return {SessionBackend::X11};
    if (OffersPortalDialogs(session.currentDesktop))
        return {SessionBackend::Wlroots, SessionBackend::Portal, SessionBackend::X11};
    return {SessionBackend::Wlroots, SessionBackend::X11};
}

std::string HiddenGameHint(const SessionEnvironment& session, const std::string& waylandRefusal)
{
    // Either variable marks Wayland here, unlike SessionBackends, which looks at WAYLAND_DISPLAY
    // alone.
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    if (session.display.empty()) {
        if (!wayland)
            return "No game window can be seen: there is no X display (DISPLAY is not set); log in to an X11 session";
        return "No game window can be seen: this Wayland session offers no XWayland (DISPLAY is not set)"
            + (waylandRefusal.empty() ? std::string() : " and " + waylandRefusal) + "; log in to an X11 session";
    }
    if (wayland)
        return "No game window among the X11 windows: on Wayland a browser running as a native Wayland client "
               "cannot be seen"
            + (waylandRefusal.empty() ? std::string() : " (" + waylandRefusal + ")")
            + "; start the browser as an X11 client, or log in to an X11 session";
    // An X11 session with DISPLAY set needs no hint.
    return {};
}

SessionEnvironment ProcessSession()
{
    // Unset and empty variables both become "".
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"), variable("XDG_CURRENT_DESKTOP")};
}
