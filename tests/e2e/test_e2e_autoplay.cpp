// Run by run_e2e_autoplay.sh while the real program plays a table in automatic mode on a
// private X server. TP_E2E_STATE is the table's state file, TP_E2E_LOG the program's log of
// its scans and attempts, TP_E2E_REFUSED the word the table refuses (second pass),
// TP_E2E_SCAN what tavrin-scan --live read of the zoomed table before the program started.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "platform/BasicServices.h"
#include "tests/e2e/E2eFiles.h"
#include "tests/e2e/TableWatch.h"

namespace {

using namespace table_watch;

int NewTiles(const std::string& attempt)
{
    const std::string line = JsonString(attempt, "line");
    return static_cast<int>(std::count(line.begin(), line.end(), ' '));
}

// The cells whose letter differs between two board texts.
int ChangedCells(const std::string& before, const std::string& after)
{
    auto a = std::make_unique<CQwertyBoard>();
    auto b = std::make_unique<CQwertyBoard>();
    LoadBoardText(*a, before);
    LoadBoardText(*b, after);
    int changed = 0;
    for (int i = 0; i < CQwertyBoard::kCells; ++i)
        changed += a->m_aLetter[static_cast<std::size_t>(i)] != b->m_aLetter[static_cast<std::size_t>(i)];
    return changed;
}

TEST(AutomaticMode, PlaysFiveTurnsEveryMoveAcceptedEveryScanTrue)
{
    const std::vector<std::string> states = WatchStates(80000, [](const std::vector<std::string>& seen) {
        return Number(seen.back(), "accepted") - Number(seen.front(), "accepted") >= 5;
    });
    ASSERT_FALSE(states.empty());
    const int accepted = Number(states.back(), "accepted") - Number(states.front(), "accepted");
    EXPECT_GE(accepted, 5) << FileText(Env("TP_E2E_LOG"));
    EXPECT_EQ(Number(states.back(), "refused"), Number(states.front(), "refused"));

    const std::vector<std::string> scans = LogLines("{\"scan\"");
    EXPECT_GE(scans.size(), 5u);
    for (const std::string& scan : scans)
        EXPECT_TRUE(ReadsAsState(scan, states)) << "no state of the table reads as\n" << scan;
    const std::vector<std::string> attempts = LogLines("{\"attempt\"");
    EXPECT_GE(attempts.size(), 5u);
    for (const std::string& attempt : attempts)
        EXPECT_EQ(JsonNumber(attempt, "accepted"), "true") << attempt;
}

// The program's window starts over the board's top-left corner and the label the board is
// located from: it must get out of the way and play, not read its own pixels as the game's.
TEST(CoveredCorner, PlaysTurnsWithTheProgramOverTheBoard)
{
    const std::vector<std::string> states = WatchStates(70000, [](const std::vector<std::string>& seen) {
        return Number(seen.back(), "accepted") - Number(seen.front(), "accepted") >= 2;
    });
    ASSERT_FALSE(states.empty());
    EXPECT_GE(Number(states.back(), "accepted") - Number(states.front(), "accepted"), 2) << FileText(Env("TP_E2E_LOG"));
    EXPECT_EQ(Number(states.back(), "refused"), Number(states.front(), "refused"));
    for (const std::string& attempt : LogLines("{\"attempt\""))
        EXPECT_EQ(JsonNumber(attempt, "accepted"), "true") << attempt;
}

TEST(Refusal, TheRefusedWordIsTakenBackAndTheNextRowPlayed)
{
    const std::string refused = Env("TP_E2E_REFUSED");
    ASSERT_FALSE(refused.empty());
    const std::vector<std::string> states = WatchStates(40000, [](const std::vector<std::string>& seen) {
        return Number(seen.back(), "accepted") > Number(seen.front(), "accepted");
    });
    ASSERT_FALSE(states.empty());
    ASSERT_EQ(Number(states.back(), "accepted"), Number(states.front(), "accepted") + 1);
    EXPECT_EQ(Number(states.back(), "refused"), Number(states.front(), "refused"));  // never submitted

    const std::vector<std::string> attempts = LogLines("{\"attempt\"");
    ASSERT_GE(attempts.size(), 2u);
    EXPECT_EQ(JsonString(attempts.front(), "attempt"), refused);
    EXPECT_EQ(JsonNumber(attempts.front(), "accepted"), "false");
    const std::string& played = attempts.back();
    EXPECT_EQ(JsonNumber(played, "accepted"), "true");
    EXPECT_NE(JsonString(played, "attempt"), refused);
    // The refused tiles went back: the move adds to the board the program read exactly the
    // played word's new tiles.
    const std::vector<std::string> scans = LogLines("{\"scan\"");
    ASSERT_FALSE(scans.empty());
    EXPECT_TRUE(ReadsAsState(scans.front(), states));
    EXPECT_EQ(ChangedCells(JsonString(scans.front(), "scan"), JsonString(states.back(), "board")), NewTiles(played));
}

// The table zoomed (by its own --scale or by Qt's scale factor): the live scan reads it
// exactly, and automatic mode plays accepted turns on it.
TEST(Zoomed, LiveScanIsExactAndAutomaticModePlaysTwoTurns)
{
    const std::string first = FileText(Env("TP_E2E_SCAN") + ".state");
    const std::string scan = FileText(Env("TP_E2E_SCAN"));
    ASSERT_FALSE(first.empty());
    for (const char* key : {"board", "rack"})
        EXPECT_EQ(JsonString(scan, key), JsonString(first, key)) << key << "\n" << scan;
    EXPECT_EQ(JsonNumber(scan, "colour"), JsonNumber(first, "colour")) << scan;
    const std::vector<std::string> states = WatchStates(
        90000, [](const std::vector<std::string>& seen) { return Number(seen.back(), "accepted") >= Number(seen.front(), "accepted") + 2; });
    ASSERT_FALSE(states.empty());
    EXPECT_GE(Number(states.back(), "accepted"), Number(states.front(), "accepted") + 2) << FileText(Env("TP_E2E_LOG"));
    for (const std::string& read : LogLines("{\"scan\""))
        EXPECT_TRUE(ReadsAsState(read, states)) << "no state of the table reads as\n" << read;
}

}  // namespace
