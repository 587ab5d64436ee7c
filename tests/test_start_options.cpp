/*
 * Tests two steps of command-line handling at start-up, plus the choice of Qt platform.
 * ForcedQtPlatform decides when a Wayland session should run the window through XWayland.
 * AnswerBeforeQt handles help and version before Qt starts and returns an exit code, or nothing to
 * go on. RejectLeftoverArguments then fails any argument that remains.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "programs/tavrin-pello/StartOptions.h"

namespace {

TEST(StartOptions, WaylandSessionsRunTheWindowThroughXWayland)
{
    struct Case { const char* wayland; const char* display; const char* qt; std::optional<std::string> forced; };
    const std::vector<Case> cases = {
        {"wayland-0", ":0", nullptr, "xcb"},
        {"wayland-0", ":0", "", "xcb"},
        {"wayland-0", ":0", "wayland", "xcb"},
        {"wayland-0", ":0", "wayland;xcb", "xcb"},
        {"wayland-0", ":0", "offscreen", std::nullopt},
        {"wayland-0", ":0", "xcb", std::nullopt},
        {"wayland-0", nullptr, nullptr, std::nullopt},  // no XWayland: nothing to force
        {"wayland-0", "", nullptr, std::nullopt},
        {nullptr, ":0", nullptr, std::nullopt},
        {"", ":0", "wayland", std::nullopt},
    };
    // "xcb" is forced only when both WAYLAND_DISPLAY and DISPLAY are non-empty and the Qt platform
    // is unset, empty or names wayland. Any other explicit platform, such as "offscreen" or "xcb",
    // is left alone.
    for (const Case& c : cases)
        EXPECT_EQ(ForcedQtPlatform(c.wayland, c.display, c.qt), c.forced)
            << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-") << " " << (c.qt ? c.qt : "-");
}

TEST(StartOptions, HelpAndVersionBeforeQtTheRestAfter)
{
    // before is the exit code AnswerBeforeQt returns (0 after printing, 2 for a malformed option),
    // or nullopt to go on. after is the same for RejectLeftoverArguments.
    struct Case { std::vector<std::string> arguments; std::optional<int> before; std::string out; std::optional<int> after; std::string err; };
    const std::vector<Case> cases = {
        {{}, std::nullopt, "", std::nullopt, ""},
        {{"--version"}, 0, "tavrin-pello " + std::string(ProgramVersion()) + "\n", std::nullopt, ""},
        {{"-platform", "offscreen", "-V"}, 0, "tavrin-pello " + std::string(ProgramVersion()) + "\n", std::nullopt, ""},
        {{"--", "--help"}, std::nullopt, "", 2, "tavrin-pello: unexpected argument --help (tavrin-pello --help shows the usage)\n"},
        {{"--"}, std::nullopt, "", std::nullopt, ""},
        {{"--help=yes"}, 2, "", std::nullopt, "tavrin-pello: option --help takes no value (tavrin-pello --help shows the usage)\n"},
        {{"--bogus"}, std::nullopt, "", 2, "tavrin-pello: unknown option --bogus (tavrin-pello --help shows the usage)\n"},
        {{"board.qwr"}, std::nullopt, "", 2, "tavrin-pello: unexpected argument board.qwr (tavrin-pello --help shows the usage)\n"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("tavrin-pello")};
        for (const std::string& argument : c.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        const int argc = static_cast<int>(argv.size());
        std::ostringstream out, err;
        EXPECT_EQ(AnswerBeforeQt(argc, argv.data(), out, err), c.before);
        EXPECT_EQ(out.str(), c.out);
        // The second step runs only when the first did not answer. Error text is checked only on a
        // path that can fail with code 2.
        if (c.before == 2) {
            EXPECT_EQ(err.str(), c.err);
        } else if (!c.before) {
            EXPECT_EQ(RejectLeftoverArguments(argc, argv.data(), err), c.after);
            EXPECT_EQ(err.str(), c.err);
        }
    }
    // The short -h prints the usage text exactly as WindowProgram() holds it, and exits with 0.
    std::vector<char*> help{const_cast<char*>("tavrin-pello"), const_cast<char*>("-h")};
    std::ostringstream usage, none;
    EXPECT_EQ(AnswerBeforeQt(2, help.data(), usage, none), 0);
    EXPECT_EQ(usage.str(), WindowProgram().usage);
}

}  // namespace
