#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SessionHint.h"

namespace {

TEST(SessionHint, SaysWhyTheGameIsOutOfSightOnlyWhereItCanBe)
{
    struct Case { SessionEnvironment session; std::string starts; std::string wayOut; };
    const std::vector<Case> cases = {
        {{":0", "", "x11"}, "", ""},
        {{":0", "", ""}, "", ""},
        {{":0", "wayland-0", "wayland"}, "No game window among the X11 windows", "start the browser as an X11 client"},
        {{":1", "wayland-1", ""}, "No game window among the X11 windows", "or log in to an X11 session"},
        {{":0", "", "wayland"}, "No game window among the X11 windows", "start the browser as an X11 client"},
        {{"", "wayland-0", "wayland"}, "No game window can be seen: this Wayland session offers no XWayland",
         "log in to an X11 session"},
        {{"", "", ""}, "No game window can be seen: there is no X display", "log in to an X11 session"},
    };
    for (const Case& c : cases) {
        const std::string hint = HiddenGameHint(c.session);
        EXPECT_EQ(hint.rfind(c.starts, 0), 0u) << hint;
        EXPECT_NE(hint.find(c.wayOut), std::string::npos) << hint;
        EXPECT_EQ(hint.find('\n'), std::string::npos);
        EXPECT_EQ(hint.empty(), c.starts.empty()) << hint;
    }
}

}  // namespace
