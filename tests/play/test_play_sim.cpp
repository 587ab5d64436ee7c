// Scan, auto-play and the turn watcher on the play logic alone, against a table on the
// simulated desktop, with no window toolkit: what the sanitizer build runs of them.

#include <algorithm>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "play/AutoPlay.h"
#include "play/GameScan.h"
#include "play/PlayGeometry.h"
#include "play/TurnCycle.h"
#include "play/TurnWatcher.h"
#include "table/TableLayout.h"
#include "tests/play/PlayChecks.h"
#include "tests/play/PlayFixture.h"

namespace {

namespace tl = table_layout;
namespace pg = play_geometry;
using namespace play_checks;

TEST_F(PlayTest, TheScanReadsTheTableExactlyAndMovesTheProgramOffTheBoard)
{
    DealTable("tearin?s");
    sim.MoveClient(host.dialog, {0, 100});  // over the board's left part
    ASSERT_EQ(ScanGame(desktop, host, game, origin, *board), ScanOutcome::Read) << host.status;
    EXPECT_EQ(host.status, " Scanning completion time: 0.500 seconds");
    EXPECT_EQ(origin.Origin(), tl::kOrigin);
    auto expected = std::make_unique<CQwertyBoard>();
    m_table->FillBoard(*expected);
    EXPECT_EQ(board->m_aLetter, expected->m_aLetter);
    EXPECT_EQ(board->m_aColour, expected->m_aColour);
    EXPECT_EQ(board->m_aBonus, expected->m_aBonus);
    EXPECT_EQ(board->m_nPlayerColour, m_table->State().UserColour());
    EXPECT_EQ(host.rack, m_table->RackText());

    DesktopRect frame;
    ASSERT_TRUE(sim.WindowRect(host.dialog, frame));
    EXPECT_EQ(frame.right, Screen(tl::kOrigin).x);
    EXPECT_EQ(sim.TopLevelWindows().front(), host.dialog);
    EXPECT_EQ(sim.Cursor(), CursorShape::Arrow);
}

TEST_F(PlayTest, AScanThatCannotReadSaysWhyAndChangesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
        ScanOutcome outcome;
        const char* status;
    };
    const Case cases[] = {
        {"the capture fails", [this] { sim.FailCaptures(true); }, ScanOutcome::NoBoard,
         " The game window could not be captured"},
        {"the board is beyond the screen's edge", [this] { sim.MoveClient(game, {800, 40}); },
         ScanOutcome::NoBoard, "The selected game has no qwerty board"},
        {"the game has closed", [this] { sim.Close(game); }, ScanOutcome::NoGame,
         " Either the selected game is closed or no longer valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DealTable("tearinos");
        sim.FailCaptures(false);
        ASSERT_EQ(ScanGame(desktop, host, game, origin, *board), ScanOutcome::Read) << host.status;
        const auto letters = board->m_aLetter;
        const std::string rack = host.rack;
        const BoardPlacement before = origin;
        c.spoil();
        std::string why;
        EXPECT_EQ(ScanGame(desktop, host, game, origin, *board, &why), c.outcome);
        EXPECT_EQ(host.status, c.status);
        EXPECT_EQ(why, std::string(c.status).substr(std::string(c.status).find_first_not_of(" ")));  // unframed
        EXPECT_EQ(board->m_aLetter, letters);
        EXPECT_EQ(host.rack, rack);
        EXPECT_EQ(origin.Origin(), before.Origin());
        EXPECT_EQ(sim.Cursor(), CursorShape::Arrow);
    }
}

TEST_F(PlayTest, AutoPlayPlaysASolvedMoveThatTheTableTakes)
{
    DealTable("tearinos");
    ScanAndSolve();
    ASSERT_TRUE(Select(ThroughBoardLetter));
    const CBoardCombination record = host.results[static_cast<std::size_t>(host.selected)];

    EXPECT_EQ(Play(), PlayOutcome::Submitted);
    EXPECT_EQ(Accepted(), 1);
    EXPECT_TRUE(TableShowsWord(*m_table, record)) << record.m_szWord;
    EXPECT_TRUE(m_table->State().pending.empty());
    EXPECT_EQ(pointer.Count(kPointerLeftUp) - 1, NewTiles(record));  // each tile, then the submit
    EXPECT_FALSE(pointer.LeftHeld());
}

TEST_F(PlayTest, TheMouseIsTheUsersOnceTheGameTookTheMove)
{
    DealTable("tearinos");
    ScanAndSolve();
    ASSERT_TRUE(Select(ThroughBoardLetter));
    const CBoardCombination record = host.results[static_cast<std::size_t>(host.selected)];
    host.autoMode = true;
    // The user reaches for the window (to switch automatic mode, say) as soon as the submit's
    // click is released.
    int releases = 0;
    pointer.onEvent = [&](const RecordingPointer::Event& event) {
        if (event.flags == kPointerLeftUp && ++releases == NewTiles(record) + 1)
            pointer.Nudge({30, 0});
    };
    const PlayOutcome outcome = Play();
    pointer.onEvent = nullptr;
    pointer.Nudge({});
    EXPECT_EQ(outcome, PlayOutcome::Submitted);
    EXPECT_EQ(Accepted(), 1);
    EXPECT_TRUE(host.autoMode);
}

TEST_F(PlayTest, ARefusedMoveIsTakenBackTileForTile)
{
    DealTable("tearinos");
    ScanAndSolve();
    ASSERT_TRUE(Select(PlainWord));
    const CBoardCombination record = host.results[static_cast<std::size_t>(host.selected)];
    m_table->RefuseWord(record.m_szWord);
    const std::string rack = TableRack(*m_table);
    int attempts = 0;
    CAutoPlayer::Settings settings;
    settings.game = game;
    settings.origin = origin;
    settings.playerColour = board->m_nPlayerColour;
    CAutoPlayer player(desktop, host, settings);
    player.onAttempt = [&](const CBoardCombination& tried, bool accepted) {
        ++attempts;
        EXPECT_STREQ(tried.m_szWord, record.m_szWord);
        EXPECT_FALSE(accepted);
    };

    EXPECT_EQ(PlayWith(player), PlayOutcome::Refused);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(Accepted(), 0);
    EXPECT_TRUE(m_table->State().pending.empty());
    EXPECT_EQ(TableRack(*m_table), rack);
    EXPECT_EQ(pointer.Count(kPointerRightDown), NewTiles(record));
    EXPECT_FALSE(pointer.LeftHeld());
}

TEST_F(PlayTest, EachGamePromptIsAnsweredWhileItShowsAndOnlyWhenAsked)
{
    const BoardPlacement at = BoardPlacement::At(tl::kOrigin);
    // Without "always play again" nothing is clicked.
    m_table->EndGame();
    sim.ProcessPending();
    for (int k = 0; k <= 5; ++k)
        EXPECT_FALSE(HandleGamePrompt(k, desktop, host, game, at, false)) << k;
    EXPECT_TRUE(pointer.events.empty());

    struct Step
    {
        int k;
        bool answered;
        const char* status;
        TablePhase after;
    };
    // The game's end shows the play-again panel and window; the start prompt follows either
    // answer.
    const Step panels[] = {{1, true, "Waiting .", TablePhase::StartPrompt},
                           {1, false, "", TablePhase::StartPrompt},
                           {2, true, "Waiting .", TablePhase::Playing}};
    const Step windows[] = {{3, false, "", TablePhase::PlayAgainPrompt},
                            {4, true, "Waiting ...", TablePhase::StartPrompt},
                            {4, false, "", TablePhase::StartPrompt},
                            {3, true, "Waiting ..", TablePhase::Playing},
                            {0, false, "", TablePhase::Playing},
                            {5, false, "", TablePhase::Playing}};
    for (const auto& steps : {std::vector<Step>(std::begin(panels), std::end(panels)),
                              std::vector<Step>(std::begin(windows), std::end(windows))}) {
        m_table->EndGame();
        sim.ProcessPending();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.k);
            host.status.clear();
            // The game's time to answer is the caller's to wait.
            const int pauseMs = HandleGamePrompt(step.k, desktop, host, game, at, true);
            EXPECT_EQ(pauseMs > 0, step.answered);
            sim.SleepMs(pauseMs);
            EXPECT_EQ(host.status, step.status);
            EXPECT_EQ(m_table->State().phase, step.after);
        }
    }
    EXPECT_FALSE(pointer.LeftHeld());
}

// The page moves under its window mid-play (a browser's bar appears above it): nothing more is
// played at the old place, the tile laid is taken back where it now lies, and the status says so.
TEST_F(PlayTest, APageThatMovesMidPlayStopsThePlayAndTakesBackItsTiles)
{
    DealTable("tearinos");
    ScanAndSolve();
    ASSERT_TRUE(Select([](const CBoardCombination& r) { return NewTiles(r) >= 2; }));
    const std::string rack = TableRack(*m_table);
    int drops = 0;
    pointer.onEvent = [&](const RecordingPointer::Event& event) {
        if ((event.flags & kPointerLeftUp) && ++drops == 1)
            sim.SetPageTop(game, 40);
    };
    EXPECT_EQ(Play(), PlayOutcome::BoardMoved);
    pointer.onEvent = nullptr;
    EXPECT_EQ(drops, 1) << "no tile is laid after the page moved";
    EXPECT_EQ(Accepted(), 0);
    EXPECT_TRUE(m_table->State().pending.empty());
    EXPECT_EQ(TableRack(*m_table), rack);
    EXPECT_EQ(host.status, " The board moved in the game window: nothing more was played there, scan again");
    EXPECT_FALSE(pointer.LeftHeld());
}

// A window came over the game between the scan and the play (another page of the browser, say):
// the play raises the game first, so no drag goes into the other window.
TEST_F(PlayTest, APlayRaisesAGameThatAnotherWindowCameOver)
{
    DealTable("tearinos");
    ScanAndSolve();
    ASSERT_TRUE(Select(ThroughBoardLetter));
    const WindowHandle other = sim.AddWindow("Lobby - Browser", {250, 20, 900, 600});
    EXPECT_EQ(Play(), PlayOutcome::Submitted);
    EXPECT_EQ(Accepted(), 1);
    const std::vector<WindowHandle> order = sim.TopLevelWindows();
    EXPECT_LT(std::find(order.begin(), order.end(), game) - order.begin(),
              std::find(order.begin(), order.end(), other) - order.begin());
    EXPECT_FALSE(pointer.LeftHeld());
}

// A browser window over the game (another page, another program): the watcher raises the game
// once and reads it at the next look; it does not read the other window's pixels as the game's.
TEST_F(PlayTest, AWindowOverTheGameIsRaisedAndTheTurnReadNext)
{
    WatchState state;
    ASSERT_EQ(LookAtGame(desktop, host, game, origin, state, false), TurnLook::PlayersTurn);
    const WindowHandle other = sim.AddWindow("Lobby - Browser", {250, 20, 900, 600});
    ASSERT_EQ(sim.TopLevelWindows().front(), other);
    EXPECT_EQ(LookAtGame(desktop, host, game, origin, state, false), TurnLook::GameRaised);
    EXPECT_EQ(host.status, " Another window lay over the game: the game was raised");
    const std::vector<WindowHandle> order = sim.TopLevelWindows();
    EXPECT_LT(std::find(order.begin(), order.end(), game) - order.begin(),
              std::find(order.begin(), order.end(), other) - order.begin());
    EXPECT_EQ(LookAtGame(desktop, host, game, origin, state, false), TurnLook::PlayersTurn);
    // A window beside the game, or the game's own prompt window, is no reason to raise it.
    sim.Close(other);
    sim.AddWindow("Chat", {1000, 20, 1200, 300});
    sim.AddWindow("Play Again?", {400, 100, 620, 190});
    EXPECT_EQ(LookAtGame(desktop, host, game, origin, state, false), TurnLook::PlayersTurn);
    EXPECT_FALSE(pointer.LeftHeld());
}

// A page moves under its window (a browser's bar appears above it): the next look finds the
// board at its new place; what was located before is not trusted further.
TEST_F(PlayTest, TheBoardIsLocatedAgainAtEveryLook)
{
    WatchState state;
    ASSERT_EQ(LookAtGame(desktop, host, game, origin, state, false), TurnLook::PlayersTurn);
    const BoardPlacement truth = origin;
    origin.y += 37;
    EXPECT_EQ(LookAtGame(desktop, host, game, origin, state, false), TurnLook::PlayersTurn);
    EXPECT_EQ(origin.Origin(), truth.Origin());
}

TEST_F(PlayTest, NoWayOutOfADragLeavesTheButtonDown)
{
    struct Way
    {
        const char* name;
        PlayOutcome outcome;
    };
    const Way ways[] = {
        {"the user moves the pointer", PlayOutcome::Stopped},
        {"the game window closes", PlayOutcome::GameGone},
        {"the program is asked to close", PlayOutcome::Closing},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        DealTable("tearinos");
        ScanAndSolve();
        ASSERT_TRUE(Select(PlainWord));
        host.stop = false;
        // The game never shows where to drop, so the tile stays held until something happens.
        const ImagePoint corner = Screen(tl::kOrigin);
        const WindowHandle cover = sim.AddWindow("over the board", {corner.x, corner.y, corner.x + 359, corner.y + 320});
        pointer.events.clear();
        bool pressed = false;
        // Not reset from inside: the closure would be gone while it runs.
        pointer.onEvent = [&](const RecordingPointer::Event& event) {
            if (event.flags != kPointerLeftDown || pressed)
                return;
            pressed = true;
            if (way.outcome == PlayOutcome::Stopped)
                pointer.Nudge({30, 0});
            else if (way.outcome == PlayOutcome::GameGone)
                sim.Close(game);
            else
                host.stop = true;
        };
        EXPECT_EQ(Play(), way.outcome);
        pointer.onEvent = nullptr;
        pointer.Nudge({});
        EXPECT_FALSE(pointer.LeftHeld());
        EXPECT_EQ(pointer.Count(kPointerLeftUp), 1);
        if (way.outcome != PlayOutcome::GameGone) {
            EXPECT_EQ(m_table->State().heldSlot, -1);
        }
        sim.Close(cover);
        if (way.outcome == PlayOutcome::GameGone)
            game = kNoWindow;
    }
}

}  // namespace

TEST_F(PlayTest, AStopTakesBackTheTilesLaidUnlessTheUserHasTheMouse)
{
    struct Stop
    {
        const char* name;
        unsigned flag;  // the stop comes with the n-th event of this kind
        int nth;        // 0: the last tile's drop; -1: before the play
        bool byUser;    // the user takes the mouse, rather than the program being closed
    };
    const Stop stops[] = {
        {"a close before the first tile", 0, -1, false},
        {"a close after the first tile's drop", kPointerLeftUp, 1, false},
        {"a close while the second tile is held", kPointerLeftDown, 2, false},
        {"a close once every tile lies on the board", kPointerLeftUp, 0, false},
        {"the user takes the mouse after the first tile's drop", kPointerLeftUp, 1, true},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        DealTable("tearinos");
        ScanAndSolve();
        ASSERT_TRUE(Select(PlainWord));
        const CBoardCombination record = host.results[static_cast<std::size_t>(host.selected)];
        const std::string rack = TableRack(*m_table);
        host.stop = stop.nth < 0;
        pointer.events.clear();
        const int nth = stop.nth != 0 ? stop.nth : NewTiles(record);
        int seen = 0;
        pointer.onEvent = [&](const RecordingPointer::Event& event) {
            if (event.flags != stop.flag || ++seen != nth)
                return;
            if (stop.byUser)
                pointer.Nudge({30, 0});
            else
                host.stop = true;
        };

        const PlayOutcome outcome = Play();
        pointer.onEvent = nullptr;
        pointer.Nudge({});
        EXPECT_FALSE(pointer.LeftHeld());
        EXPECT_EQ(Accepted(), 0);
        if (stop.byUser) {
            EXPECT_EQ(outcome, PlayOutcome::Stopped);
            EXPECT_EQ(m_table->State().pending.size(), 1u);
            EXPECT_EQ(host.status, " Stopped by the mouse, the tiles laid stay on the board");
        } else {
            EXPECT_EQ(outcome, PlayOutcome::Closing);
            EXPECT_TRUE(m_table->State().pending.empty());
            EXPECT_EQ(TableRack(*m_table), rack);
            EXPECT_EQ(host.status, stop.nth < 0 ? " Stopped" : " Stopped, the tiles laid were taken back");
            if (stop.nth < 0) {
                EXPECT_TRUE(pointer.events.empty());
            }
        }
    }
}
