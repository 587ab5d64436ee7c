/*
 * Test fixture that deals a table on the simulated desktop, scans and solves it as the main dialog
 * would, and plays moves with the real play code while all waits pass on the simulated clock.
 * SetUp deals the table and then adds the program's window. ScanAndSolve fills origin, board, rack
 * and the results list. Play reads the origin and the player colour from that scan, so a scan has
 * to come first. StepTurn and PlayOn drive the turn runner and sleep for each wait it asks for.
 */
#include "tests/play/PlayFixture.h"

#include "bitmaps/EmbeddedBitmaps.h"
#include "play/GameScan.h"
#include "table/TableSession.h"
#include "solver/BoardCombinationBag.h"
#include "solver/BoardSnapshot.h"
#include "solver/ResultText.h"
#include "tests/table/TableFixture.h"

// The bag keeps pointers to the dictionary and to the board, so the board has to outlive it; in
// PlayTest the board is declared before the bag.
std::unique_ptr<CBoardCombinationBag> TableWordsSearch(CQwertyBoard& board)
{
    auto bag = std::make_unique<CBoardCombinationBag>();
    bag->m_pDictionary = &TableWords();
    bag->m_pBoard = &board;
    return bag;
}

// The recording pointer takes the pointer role, so every click the play code sends is kept; the
// simulated desktop serves every other role.
PlayTest::PlayTest() : desktop{sim, sim, pointer, sim, sim, &LoadEmbeddedBitmap} {}

void PlayTest::SetUp()
{
    DealTable();
    // Added after the table, so the program's window lies above it, placed below the board.
    host.dialog = sim.AddWindow("Tavrin Pello 2.5 - Pogo", kDialogClient);
}

void PlayTest::DealTable(const std::string& rack, int opponentDelayMs)
{
    // A table dealt again replaces the previous one: its window is closed before its host is
    // dropped.
    if (game != kNoWindow)
        sim.Close(game);
    m_table = TableOnUsersTurn(TableWords(), 6);
    ASSERT_TRUE(m_table);
    if (!rack.empty()) {
        ASSERT_TRUE(m_table->SetUserRack(rack)) << rack;
    }
    // The accepted count at deal time, which Accepted() subtracts.
    m_nAcceptedBefore = m_table->State().accepted;
    m_tableHost = std::make_unique<CTableHost>(*m_table, opponentDelayMs);
    game = sim.AddTable("Room 7 in QWERTY - table 3", kTableAt, *m_tableHost);
    host.game = game;
}

void PlayTest::ScanAndSolve()
{
    // On failure, the status line says why the scan did not read the table.
    ASSERT_EQ(ScanGame(desktop, host, game, origin, *board), ScanOutcome::Read) << host.status;
    // Reset drops the previous search's records before this one.
    bag->Reset();
    ASSERT_TRUE(bag->Search(BoardSnapshot::FromBoard(*board), host.rack.c_str()));
    // Only the first m_nStored records are results.
    host.results.assign(bag->m_aRecords.begin(), bag->m_aRecords.begin() + bag->m_nStored);
    host.selected = -1;
    ASSERT_FALSE(host.results.empty());
}

PlayOutcome PlayTest::Play()
{
    CAutoPlayer::Settings settings;
    settings.game = game;
    settings.origin = origin;
    settings.playerColour = board->m_nPlayerColour;
    // The player reads the window, the board origin and the colour from the last scan.
    CAutoPlayer player(desktop, host, settings);
    return PlayWith(player);
}

PlayOutcome PlayTest::PlayWith(CAutoPlayer& player)
{
    Stepped<PlayOutcome> run = player.Run();
    // Each pause the player asks for is passed on the simulated clock.
    RunToEnd(run, [this](int ms) { sim.SleepMs(ms); });
    return run.Result();
}

void PlainPlayHost::ListResults()
{
    results.clear();
    // Slot indices in score order, with no filter on cells, lengths or the last two arguments.
    for (int slot : ListedSlotsByScore(m_bag, kAllCells, kAllLengths, -1, -1))
        results.push_back(m_bag.m_aRecords[static_cast<std::size_t>(slot)]);
    selected = results.empty() ? -1 : 0;
}

TurnProgress PlayTest::StepTurn()
{
    // StepNow repeats at once and StepLater sleeps before the next step; any other result ends the
    // loop.
    for (;;) {
        const TurnProgress progress = runner.Step();
        if (progress == TurnProgress::StepLater)
            sim.SleepMs(runner.NextStepInMs());
        else if (progress != TurnProgress::StepNow)
            return progress;
    }
}

TurnProgress PlayTest::PlayOn(int* stepsTaken)
{
    // Unlike StepTurn, a StepNow result ends this loop; the count includes the final step.
    int steps = 0;
    for (;;) {
        ++steps;
        const TurnProgress progress = runner.Step();
        if (progress != TurnProgress::StepLater) {
            if (stepsTaken)
                *stepsTaken = steps;
            return progress;
        }
        sim.SleepMs(runner.NextStepInMs());
    }
}

ImagePoint PlayTest::Screen(ImagePoint client)
{
    // Converts client to screen coordinates through the game window; when that fails, the test
    // fails and the point is returned unchanged.
    EXPECT_TRUE(sim.ClientToScreen(game, client));
    return client;
}
