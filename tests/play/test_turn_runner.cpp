// The turn runner, the one turn of automatic mode and of the command-line player, against a
// table on the simulated desktop.

#include <algorithm>

#include <gtest/gtest.h>

#include "play/TurnRunner.h"
#include "table/TableLayout.h"
#include "tests/play/PlayChecks.h"
#include "tests/play/PlayFixture.h"

namespace {

using namespace play_checks;

TEST_F(PlayTest, ATurnGoesLookScanSolvePlayOneStateAStepAndTurnsFollowTheOpponent)
{
    DealTable("", 3000);
    host.autoMode = true;
    // No wait after a submit: the runner itself watches the opponent's turn go by.
    runner.settings.submitWaitMs = 0;
    struct Expected
    {
        TurnProgress progress;
        TurnState next;
    };
    const Expected turn[] = {
        {TurnProgress::StepNow, TurnState::Scanning},
        // The scan lets the raised game come to the front: the host waits, serving events.
        {TurnProgress::StepLater, TurnState::Scanning},
        {TurnProgress::StepNow, TurnState::Solving},
        {TurnProgress::StepNow, TurnState::Playing},
        {TurnProgress::Played, TurnState::Looking},
    };
    for (int played = 0; played < 3; ++played) {
        SCOPED_TRACE("turn " + std::to_string(played + 1));
        // The opponent moves on its own clock: looked at until it is the player's turn again.
        int looks = 0;
        while (runner.Step() == TurnProgress::LookLater && ++looks < 20)
            sim.SleepMs(1000);
        ASSERT_EQ(runner.State(), TurnState::Scanning) << host.status;
        EXPECT_EQ(looks > 0, played > 0) << "the first turn is the player's at once";
        for (std::size_t s = 1; s < std::size(turn); ++s) {
            if (turn[s].next == TurnState::Solving) {
                // The scan read the table as it is now.
                ASSERT_EQ(runner.Step(), turn[s].progress);
                auto expected = std::make_unique<CQwertyBoard>();
                m_table->FillBoard(*expected);
                EXPECT_EQ(board->m_aLetter, expected->m_aLetter);
                EXPECT_EQ(host.rack, m_table->RackText());
            } else if (turn[s].progress == TurnProgress::Played) {
                // The play's pauses are the host's to wait: it returns at each of them.
                int steps = 0;
                ASSERT_EQ(PlayOn(&steps), turn[s].progress) << host.status;
                EXPECT_GT(steps, 10);
            } else {
                ASSERT_EQ(runner.Step(), turn[s].progress) << host.status;
            }
            EXPECT_EQ(runner.State(), turn[s].next);
        }
        EXPECT_EQ(Accepted(), played + 1);
    }
    EXPECT_TRUE(std::all_of(host.attempts.begin(), host.attempts.end(), [](const std::string& a) { return a[0] == '+'; }));
    EXPECT_EQ(host.attempts.size(), 3u);
}

TEST_F(PlayTest, ABoardThatCannotBeReadIsNeitherSolvedNorPlayedAndALastingCauseIsSaid)
{
    sim.FailCaptures(true);
    host.autoMode = true;
    for (int scan = 1; scan <= CTurnRunner::kUnreadScansToReport; ++scan) {
        SCOPED_TRACE("scan " + std::to_string(scan));
        runner.BeginTurn();
        EXPECT_EQ(StepTurn(), TurnProgress::LookLater);
        EXPECT_EQ(runner.State(), TurnState::Looking);
        EXPECT_EQ(host.status, scan < CTurnRunner::kUnreadScansToReport
                                   ? " Waiting for a clear view of the board"
                                   : " Automatic mode waits for a board it can read: The game window could not be captured");
    }
    EXPECT_TRUE(pointer.events.empty());
    EXPECT_EQ(bag->m_nStored, 0);
    // A scan of its own (a button's) says only what the scan found.
    ASSERT_TRUE(runner.StartScan());
    EXPECT_EQ(StepTurn(), TurnProgress::Scanned);
    EXPECT_EQ(runner.LastScan(), ScanOutcome::NoBoard);
    EXPECT_EQ(runner.State(), TurnState::Looking);
    EXPECT_EQ(host.status, " The game window could not be captured");
}

TEST_F(PlayTest, AGameGoneIsLeftToTheHostToFindTheNextTable)
{
    host.autoMode = true;
    sim.Close(game);
    EXPECT_EQ(runner.Step(), TurnProgress::GameGone);
    EXPECT_EQ(host.status, " The game has closed, watching for a new table");
    // The play command ends at its first step, saying so.
    ASSERT_TRUE(runner.StartPlay());
    EXPECT_EQ(runner.Step(), TurnProgress::GameGone);
    EXPECT_EQ(host.status, "Either the selected game is closed or no longer valid");
    EXPECT_EQ(runner.State(), TurnState::Looking);
    EXPECT_TRUE(pointer.events.empty());

    game = kNoWindow;
    DealTable();
    EXPECT_EQ(runner.Step(), TurnProgress::StepNow) << host.status;
    EXPECT_EQ(StepTurn(), TurnProgress::Played) << host.status;
    EXPECT_EQ(Accepted(), 1);
}

TEST_F(PlayTest, ARefusedTurnTriesTheNextMovesAndWhatEndsAPlayEndsTheTurn)
{
    struct Case
    {
        const char* name;
        int refusedRows;     // the best moves, refused by the table
        bool stopBefore;     // the program is asked to close before the play
        TurnProgress progress;
        int accepted;
    };
    const Case cases[] = {
        {"the best refused, the next taken", 1, false, TurnProgress::Played, 1},
        {"a close asked for", 0, true, TurnProgress::Stopped, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DealTable("tearinos");
        host.autoMode = true;
        host.stop = false;
        host.attempts.clear();
        runner.BeginTurn();
        // Scanned (its pause passed) and solved.
        ASSERT_EQ(runner.Step(), TurnProgress::StepLater) << host.status;
        ASSERT_EQ(runner.Step(), TurnProgress::StepNow) << host.status;
        ASSERT_EQ(runner.Step(), TurnProgress::StepNow) << host.status;
        for (int row = 0; row < c.refusedRows; ++row)
            m_table->RefuseWord(host.results[static_cast<std::size_t>(row)].m_szWord);
        host.stop = c.stopBefore;
        EXPECT_EQ(PlayOn(), c.progress) << host.status;
        EXPECT_EQ(runner.State(), TurnState::Looking);
        EXPECT_EQ(Accepted(), c.accepted);
        EXPECT_EQ(host.attempts.size(), static_cast<std::size_t>(c.refusedRows + c.accepted));
        EXPECT_TRUE(m_table->State().pending.empty());
    }
}

// Between two steps of a play nothing of it runs: a runner dropped there (the program ends)
// takes its frames with it, and a tile held in a drag is let go.
TEST_F(PlayTest, APlayDroppedBetweenItsStepsLetsTheHeldButtonGo)
{
    DealTable("tearinos");
    ScanAndSolve();
    ASSERT_TRUE(Select(PlainWord));
    auto turns = std::make_unique<CTurnRunner>(desktop, host, *board, *bag);
    turns->Origin() = origin;
    ASSERT_TRUE(turns->StartPlay());
    ASSERT_FALSE(turns->StartPlay()) << "one play at a time";
    int steps = 0;
    while (!pointer.LeftHeld() && ++steps < 100) {
        ASSERT_EQ(turns->Step(), TurnProgress::StepLater) << host.status;
        ASSERT_TRUE(turns->Playing());
        sim.SleepMs(turns->NextStepInMs());
    }
    ASSERT_TRUE(pointer.LeftHeld());
    turns.reset();
    EXPECT_FALSE(pointer.LeftHeld());
    EXPECT_EQ(pointer.Count(kPointerLeftUp), 1);
}

}  // namespace
