// Run by the browser ring while the web table is shown by a real browser. TP_E2E_STATE is the
// table's state file, TP_E2E_SCAN what tavrin-scan --live read, TP_E2E_LOG the window
// program's log of its scans and attempts in automatic mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/E2eFiles.h"
#include "tests/e2e/TableWatch.h"

namespace {

using namespace table_watch;

TEST(BrowserScan, ReadsTheTableExactly)
{
    const std::string state = FileText(Env("TP_E2E_STATE"));
    const std::string scan = FileText(Env("TP_E2E_SCAN"));
    ASSERT_FALSE(state.empty());
    ASSERT_FALSE(scan.empty()) << Env("TP_E2E_NAME") << ": tavrin-scan read nothing";
    for (const char* key : {"board", "rack"})
        EXPECT_EQ(JsonString(scan, key), JsonString(state, key)) << Env("TP_E2E_NAME") << ", " << key << "\n" << scan;
    EXPECT_EQ(JsonNumber(scan, "colour"), JsonNumber(state, "colour")) << Env("TP_E2E_NAME") << "\n" << scan;
    // The page really was zoomed: the board was found at the browser's zoom (a range where the
    // browser's own steps are its business).
    const int zoom = Number(scan, "zoom");
    EXPECT_GE(zoom, std::atoi(Env("TP_E2E_ZOOM_MIN").c_str())) << Env("TP_E2E_NAME");
    EXPECT_LE(zoom, std::atoi(Env("TP_E2E_ZOOM_MAX").c_str())) << Env("TP_E2E_NAME");
}

// The window program in automatic mode: at least two accepted turns, every scan of automatic
// mode (those after the first TP_E2E_SCANS_BEFORE) true to a state the table was in, no refused
// submission.
TEST(BrowserAutoPlay, PlaysTwoAcceptedTurns)
{
    const std::vector<std::string> states = WatchStates(120000, [](const std::vector<std::string>& seen) {
        return Number(seen.back(), "accepted") >= Number(seen.front(), "accepted") + 2;
    });
    ASSERT_FALSE(states.empty());
    EXPECT_GE(Number(states.back(), "accepted"), Number(states.front(), "accepted") + 2) << FileText(Env("TP_E2E_LOG"));
    EXPECT_EQ(Number(states.back(), "refused"), Number(states.front(), "refused"));
    std::vector<std::string> scans = LogLines("{\"scan\"");
    const std::size_t before = static_cast<std::size_t>(std::atoi(Env("TP_E2E_SCANS_BEFORE").c_str()));
    scans.erase(scans.begin(), scans.begin() + static_cast<std::ptrdiff_t>(std::min(before, scans.size())));
    EXPECT_GE(scans.size(), 2u);
    for (const std::string& read : scans)
        EXPECT_TRUE(ReadsAsState(read, states)) << "no state of the table reads as\n" << read;
}

}  // namespace
