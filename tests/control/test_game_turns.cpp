// The game and its turns as the window's timers and buttons drive them, on the simulated
// desktop.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/GameTurns.h"
#include "tests/play/PlayFixture.h"

namespace {

class GameTurnsTest : public PlayTest
{
protected:
    // The step timer as the window runs it, its waits passed on the simulated clock, until
    // nothing more is scheduled; the number of steps taken.
    int RunSteps()
    {
        int steps = 0;
        for (NextStep next = turns.Step(); next.kind != NextStep::None && steps < 1000; next = turns.Step()) {
            ++steps;
            if (next.kind == NextStep::Later)
                sim.SleepMs(next.delayMs);
        }
        return steps;
    }

    std::vector<std::string> traced;
    CGameTurns turns{desktop, host, *board, *bag, [this](const std::string& line) { traced.push_back(line); }};
};

TEST_F(GameTurnsTest, AutomaticModeOverAGamePlaysATurnAndTimesIt)
{
    ASSERT_EQ(turns.RefreshGame().m_hGameWnd, game);
    EXPECT_EQ(turns.Game(), game);
    const AutoModeSwitch mode = turns.SwitchAutoMode();
    EXPECT_TRUE(mode.on);
    EXPECT_FALSE(mode.noGame);
    host.autoMode = true;
    // The turn timer's tick looks only when no step is scheduled and no search or play runs.
    EXPECT_TRUE(turns.WantsLook(false, false));
    EXPECT_FALSE(turns.WantsLook(true, false));
    EXPECT_FALSE(turns.WantsLook(false, true));

    EXPECT_GT(RunSteps(), 10);
    EXPECT_EQ(Accepted(), 1) << host.status;
    EXPECT_FALSE(turns.TurnUnderway());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].rfind("{\"turn\": ", 0), 0u) << traced[0];
}

TEST_F(GameTurnsTest, WithoutAGameTheModeIsSwitchedBackAndNothingIsStepped)
{
    sim.Close(game);
    EXPECT_EQ(turns.RefreshGame().m_hGameWnd, kNoWindow);
    const AutoModeSwitch on = turns.SwitchAutoMode();
    EXPECT_TRUE(on.on);
    EXPECT_TRUE(on.noGame);
    // The flipped switch's message turns it off again.
    EXPECT_FALSE(turns.SwitchAutoMode().on);
    EXPECT_FALSE(turns.IsAutoMode());
    EXPECT_FALSE(turns.WantsLook(false, false));
    EXPECT_EQ(turns.Step().kind, NextStep::None);
    EXPECT_EQ(turns.Runner().State(), TurnState::Looking);
    EXPECT_TRUE(traced.empty());
}

TEST_F(GameTurnsTest, ACloseWhileAPlayRunsWaitsForItsEndAndThenNoTurnStarts)
{
    EXPECT_FALSE(turns.DeferClose(false));
    EXPECT_FALSE(turns.CloseRequested());
    turns.RefreshGame();
    ASSERT_TRUE(turns.SwitchAutoMode().on);
    host.autoMode = true;
    // The play button's way: scan, solve, then a play of the selected move.
    ASSERT_TRUE(turns.StartScan());
    RunSteps();
    ASSERT_EQ(turns.Runner().LastScan(), ScanOutcome::Read) << host.status;
    ASSERT_TRUE(turns.Runner().Solve());
    ASSERT_TRUE(turns.StartPlay());
    EXPECT_FALSE(turns.StartPlay()) << "one play at a time";
    EXPECT_TRUE(turns.TurnUnderway());
    EXPECT_TRUE(turns.DeferClose(true));
    // The window's host tells the play of the close.
    host.stop = turns.CloseRequested();
    RunSteps();
    EXPECT_FALSE(turns.Runner().Playing());
    EXPECT_EQ(Accepted(), 0);
    EXPECT_FALSE(turns.WantsLook(false, false));
    EXPECT_EQ(turns.Step().kind, NextStep::None);
    EXPECT_EQ(turns.Runner().State(), TurnState::Looking);
    // A play of the play button is not a turn of automatic mode: it is not timed.
    EXPECT_TRUE(traced.empty());
}

TEST_F(GameTurnsTest, WhileTheRaisedGameComesToTheFrontNothingElseStartsAndASwitchIsHeardAfterTheScan)
{
    turns.RefreshGame();
    // The scan command's scan: the pause is the host's to wait.
    ASSERT_TRUE(turns.StartScan());
    const std::int64_t before = sim.NowMs();
    EXPECT_EQ(turns.Step().kind, NextStep::Later);
    EXPECT_EQ(sim.NowMs() - before, 500) << "the simulated clock passes the pause as the timer is set";
    EXPECT_TRUE(turns.Runner().Busy());
    EXPECT_EQ(sim.Cursor(), CursorShape::Wait);
    EXPECT_FALSE(turns.StartScan());
    EXPECT_FALSE(turns.StartPlay());
    // Automatic mode switched on and off meanwhile: the scan reads on and ends as the command's.
    turns.SwitchAutoMode();
    turns.SwitchAutoMode();
    EXPECT_EQ(turns.Step().kind, NextStep::None);
    EXPECT_EQ(turns.Runner().LastScan(), ScanOutcome::Read) << host.status;
    EXPECT_FALSE(turns.Runner().Busy());
    EXPECT_EQ(sim.Cursor(), CursorShape::Arrow);
    EXPECT_EQ(host.rack, m_table->RackText());

    // A turn of automatic mode switched off while its scan waits: read, but neither solved nor
    // played.
    ASSERT_TRUE(turns.SwitchAutoMode().on);
    host.autoMode = true;
    EXPECT_EQ(turns.Step().kind, NextStep::Now);
    EXPECT_EQ(turns.Step().kind, NextStep::Later);
    turns.SwitchAutoMode();
    host.autoMode = false;
    EXPECT_EQ(turns.Step().kind, NextStep::None);
    EXPECT_EQ(turns.Runner().LastScan(), ScanOutcome::Read);
    EXPECT_EQ(turns.Runner().State(), TurnState::Looking);
    EXPECT_EQ(bag->m_nStored, 0);
    EXPECT_EQ(Accepted(), 0);
}

}  // namespace
