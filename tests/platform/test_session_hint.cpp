/*
 * Checks two decisions made from the session environment: the one-line hint shown when no game
 * window can be seen, and the order of capture backends to try. A SessionEnvironment gives the X
 * display, the Wayland display, a session kind such as "x11" or "wayland", and a desktop name. The
 * hint is empty whenever the game is expected to be visible through X11, and it can include a
 * reason the compositor refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SessionHint.h"

namespace {

TEST(SessionHint, SaysWhyTheGameIsOutOfSightOnlyWhereItCanBe)
{
    struct Case { SessionEnvironment session; std::string starts; std::string wayOut; };
    const std::vector<Case> cases = {
        {{":0", "", "x11", ""}, "", ""},
        {{":0", "", "", ""}, "", ""},
        {{":0", "wayland-0", "wayland", ""}, "No game window among the X11 windows", "start the browser as an X11 client"},
        {{":1", "wayland-1", "", ""}, "No game window among the X11 windows", "or log in to an X11 session"},
        {{":0", "", "wayland", ""}, "No game window among the X11 windows", "start the browser as an X11 client"},
        {{"", "wayland-0", "wayland", ""}, "No game window can be seen: this Wayland session offers no XWayland",
         "log in to an X11 session"},
        {{"", "", "", ""}, "No game window can be seen: there is no X display", "log in to an X11 session"},
    };
    for (const Case& c : cases) {
        const std::string hint = HiddenGameHint(c.session);
        // rfind(prefix, 0) == 0 checks that the hint starts with the expected words; an empty
        // prefix always passes, so the last check tests the empty cases.
        EXPECT_EQ(hint.rfind(c.starts, 0), 0u) << hint;
        EXPECT_NE(hint.find(c.wayOut), std::string::npos) << hint;
        EXPECT_EQ(hint.find('\n'), std::string::npos);
        EXPECT_EQ(hint.empty(), c.starts.empty()) << hint;
    }
}

TEST(SessionHint, AWaylandSessionTriesTheCompositorsOwnDesktopFirst)
{
    using B = SessionBackend;
    struct Case { SessionEnvironment session; std::vector<SessionBackend> backends; };
    const std::vector<Case> cases = {
        {{":0", "", "x11", ""}, {B::X11}},
        {{"", "", "", ""}, {B::X11}},
        // Without WAYLAND_DISPLAY there is no compositor to reach, whatever the session says.
        {{":0", "", "wayland", ""}, {B::X11}},
        {{":0", "wayland-0", "wayland", ""}, {B::Wlroots, B::X11}},
        {{"", "wayland-1", "", ""}, {B::Wlroots, B::X11}},
        // GNOME and KDE offer the portal's dialogs instead of the wlroots protocols.
        {{":0", "wayland-0", "wayland", "GNOME"}, {B::Wlroots, B::Portal, B::X11}},
        {{"", "wayland-0", "wayland", "ubuntu:GNOME"}, {B::Wlroots, B::Portal, B::X11}},
        {{":0", "wayland-0", "wayland", "kde"}, {B::Wlroots, B::Portal, B::X11}},
        {{":0", "wayland-0", "wayland", "sway"}, {B::Wlroots, B::X11}},
        {{":0", "wayland-0", "wayland", "GNOME-Flashback:Unity"}, {B::Wlroots, B::X11}},
        // An X11 session of GNOME has its X server.
        {{":0", "", "x11", "GNOME"}, {B::X11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionBackends(c.session), c.backends) << c.session.display << "|" << c.session.waylandDisplay;
}

TEST(SessionHint, TheCompositorsRefusalIsPartOfTheOneLine)
{
    const std::string refusal = "the compositor does not offer wlr-screencopy";
    EXPECT_EQ(HiddenGameHint({":0", "wayland-0", "wayland", ""}, refusal),
              "No game window among the X11 windows: on Wayland a browser running as a native Wayland client cannot "
              "be seen (the compositor does not offer wlr-screencopy); start the browser as an X11 client, or log in "
              "to an X11 session");
    EXPECT_EQ(HiddenGameHint({"", "wayland-0", "wayland", ""}, refusal),
              "No game window can be seen: this Wayland session offers no XWayland (DISPLAY is not set) and the "
              "compositor does not offer wlr-screencopy; log in to an X11 session");
    // An X11 session has nothing to say, whatever was refused.
    EXPECT_EQ(HiddenGameHint({":0", "", "x11", ""}, refusal), "");
}

}  // namespace
