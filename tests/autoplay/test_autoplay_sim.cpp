// The simulated ring: the main dialog's scan, auto-play and turn watcher against a table on the
// simulated desktop, on its virtual clock.

#include <algorithm>
#include <cctype>
#include <cstring>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "play/AutoPlay.h"
#include "play/PlayGeometry.h"
#include "gui/widgets/RackEdit.h"
#include "board/QwertyBoard.h"
#include "gui/widgets/BlinkButton.h"
#include "gui/widgets/KorvelButton.h"
#include "platform/DesktopInput.h"
#include "table/TableLayout.h"
#include "board/BoardCombination.h"
#include "solver/BoardCombinationBag.h"
#include "gui/widgets/SortListCtrl.h"
#include "tests/autoplay/SimDialogFixture.h"

namespace tl = table_layout;
namespace pg = play_geometry;

namespace {

using namespace play_checks;

// Adds conversions from table client points to screen points.
class AutoPlaySim : public SimDialogTest
{
protected:
    // Fails the expectation when the game window can no longer convert, for example once it is
    // closed.
    ImagePoint Screen(ImagePoint client)
    {
        EXPECT_TRUE(m_sim.ClientToScreen(m_game, client));
        return client;
    }
    // Cell p of the record, measured from the board origin the dialog located.
    ImagePoint CellOnScreen(const CBoardCombination& record, int p)
    {
        const int row = record.m_nRow + (record.m_bVertical ? p : 0);
        const int col = record.m_nCol + (record.m_bVertical ? 0 : p);
        return Screen(pg::CellTarget(m_dialog->BoardOrigin(), row, col));
    }
};

TEST_F(AutoPlaySim, ScanReadsTheTableExactlyAndMovesTheDialogOffTheBoard)
{
    // A rack with a blank.
    DealTable("tearin?s");
    // Placed over the board, where the scan must move it away.
    m_sim.MoveClient(m_dialogWindow, {0, 100});  // over the board's left part
    const std::int64_t before = m_sim.NowMs();
    PressScan();
    EXPECT_EQ(Status(), " Scanning completion time: 0.500 seconds");
    // The scan takes exactly 500 ms of virtual time.
    EXPECT_EQ(m_sim.NowMs() - before, 500);
    EXPECT_EQ(m_dialog->BoardOrigin().Origin(), tl::kOrigin);

    auto expected = std::make_unique<CQwertyBoard>();
    // The table's own board model is the reference: letters, colours and bonus marks must all
    // match the scan.
    m_table->FillBoard(*expected);
    EXPECT_EQ(m_dialog->Board().m_aLetter, expected->m_aLetter);
    EXPECT_EQ(m_dialog->Board().m_aColour, expected->m_aColour);
    EXPECT_EQ(m_dialog->Board().m_aBonus, expected->m_aBonus);
    EXPECT_EQ(m_dialog->Board().m_nPlayerColour, m_table->State().UserColour());
    EXPECT_EQ(m_dialog->Ui().m_edtLetters->text().toStdString(), m_table->RackText());

    // Right edge on the board's left edge, top level with the board's top; in front again.
    const ImagePoint board = Screen(tl::kOrigin);
    DesktopRect frame;
    ASSERT_TRUE(m_sim.WindowRect(m_dialogWindow, frame));
    // The dialog's right edge touches the board's left edge.
    EXPECT_EQ(frame.right, board.x);
    EXPECT_EQ(frame.top, board.y);
    // The client width plus a frame on each side.
    EXPECT_EQ(frame.Width(), kDialogClient.Width() + 2 * CSimDesktop::kFrameSide);
    EXPECT_EQ(m_sim.TopLevelWindows().front(), m_dialogWindow);
    EXPECT_EQ(m_sim.Cursor(), CursorShape::Arrow);
    // The scan's one trace line carries the rack it read.
    ASSERT_EQ(m_trace.size(), 1u);
    EXPECT_NE(m_trace[0].find("\"rack\": \"" + m_table->RackText() + "\""), std::string::npos);
}

TEST_F(AutoPlaySim, ScanFailuresReportAndChangeNothing)
{
    PressScan();
    const auto letters = m_dialog->Board().m_aLetter;
    m_dialog->OnSolve();
    // Selecting a row previews it.
    SelectRow(0);  // previewed: its letters are in the grid
    // Moved off the board, so a failed scan can be shown not to reposition it.
    m_sim.MoveClient(m_dialogWindow, {1000, 700});  // off the board: it must stay there

    // The label beyond the screen's edge: no board; the preview goes, the board and the rack
    // stay.
    m_sim.MoveClient(m_game, {800, 40});
    PressScan();
    EXPECT_EQ(Status(), "The selected game has no qwerty board");
    // The selection is cleared, Play is disabled and the list is emptied, but the rack is kept.
    EXPECT_EQ(m_dialog->SelectedSlot(), -1);
    EXPECT_FALSE(m_dialog->Ui().m_btnPlay->isEnabled());
    EXPECT_EQ(m_dialog->Ui().m_lstResults->ItemCount(), 0);
    EXPECT_EQ(m_dialog->Ui().m_edtLetters->text().toStdString(), m_table->RackText());
    DesktopRect frame;
    ASSERT_TRUE(m_sim.WindowRect(m_dialogWindow, frame));
    // The client left at 1000 puts the frame one side-frame further left.
    EXPECT_EQ(frame.left, 1000 - CSimDesktop::kFrameSide);

    // A closed game gives a different message, and the letters from the first scan stay.
    m_sim.Close(m_game);
    PressScan();
    EXPECT_EQ(Status(), " Either the selected game is closed or no longer valid");
    EXPECT_EQ(m_dialog->Board().m_aLetter, letters);
}

// pick chooses a row by a predicate from play_checks.
struct PlayCase
{
    const char* name;
    const char* rack;
    bool (*pick)(const CBoardCombination&);
};

TEST_F(AutoPlaySim, PlaysAPlainWordAWordThroughBoardLettersAndABlank)
{
    const PlayCase cases[] = {
        {"plain word", "tearinos", PlainWord},
        {"through a board letter", "tearinos", ThroughBoardLetter},
        {"blank", "aeirt?os", HasBlank},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh deal with its own rack.
        DealTable(c.rack);
        ScanAndSolve();
        const int row = FindRow(c.pick);
        ASSERT_GE(row, 0);
        // Kept by value, so the checks after the play do not read the dialog's results.
        const CBoardCombination record = RecordOfRow(row);
        SelectRow(row);
        const int accepted = Accepted();
        m_pointer->events.clear();

        PressPlay();
        EXPECT_EQ(Accepted(), accepted + 1);
        EXPECT_EQ(Refused(), 0);
        EXPECT_TRUE(TableHasWord(record)) << record.m_szWord;
        // One left release more than the dropped tiles plus the chooser key for a blank: three new
        // tiles and a blank give 5 releases.
        EXPECT_EQ(m_pointer->Count(kPointerLeftUp) - 1, NewTiles(record) + (HasBlank(record) ? 1 : 0));
        // Upper-case letters in the word are blanks, and each must have exactly one press on its
        // chooser key.
        for (int p = 0; record.m_szWord[p]; ++p) {
            if (!std::isupper(static_cast<unsigned char>(record.m_szWord[p])))
                continue;
            ImagePoint key;
            ASSERT_TRUE(pg::ChooserPoint(BoardPlacement::At(tl::kOrigin), record.m_szWord[p], key));
            EXPECT_EQ(m_pointer->PressesAt(kPointerLeftDown, Screen(key)), 1) << record.m_szWord[p];
        }
        EXPECT_EQ(Status(), "");
        // The selection and the preview are gone after the play.
        EXPECT_EQ(m_dialog->SelectedSlot(), -1);
        EXPECT_EQ(m_dialog->Board().m_nPreviewCount, 0);
        EXPECT_EQ(m_dialog->Board().m_nBlinkPhase, 5);
        // Pressing again does nothing until the selection changes.
        m_pointer->events.clear();
        PressPlay();
        EXPECT_TRUE(m_pointer->events.empty());
    }
}

TEST_F(AutoPlaySim, ARefusalTakesBackExactlyThePlacedTiles)
{
    DealTable("tearinos");
    ScanAndSolve();
    const int row = FindRow(ThroughBoardLetter);
    ASSERT_GE(row, 0);
    const CBoardCombination record = RecordOfRow(row);
    // The table will refuse this word.
    m_table->RefuseWord(record.m_szWord);
    SelectRow(row);
    // The rack before the play, which must come back unchanged.
    const std::string rack = TableRack(*m_table);
    m_pointer->events.clear();

    PressPlay();
    EXPECT_EQ(Refused(), 0);  // never submitted
    EXPECT_TRUE(m_table->State().pending.empty());
    EXPECT_EQ(TableRack(*m_table), rack);
    // Each laid tile is taken back with one right press on its cell; cells that already held a
    // board letter get none.
    EXPECT_EQ(m_pointer->Count(kPointerRightDown), NewTiles(record));
    for (int p = 0; record.m_szLine[p]; ++p)
        EXPECT_EQ(m_pointer->PressesAt(kPointerRightDown, CellOnScreen(record, p)), record.m_szLine[p] == ' ' ? 1 : 0);
    EXPECT_EQ(m_dialog->SelectedSlot(), -1);
    // The scan's line and then the attempt's.
    ASSERT_EQ(m_trace.size(), 2u);
    EXPECT_NE(m_trace[1].find("\"accepted\": false"), std::string::npos);
}

TEST_F(AutoPlaySim, InAutomaticModeARefusalPlaysTheNextRow)
{
    DealTable("tearinos");
    ScanAndSolve();
    // The top row's word is refused.
    const std::string refused = RecordOfRow(0).m_szWord;
    m_table->RefuseWord(refused);
    // The first row with a different word, since other placements of the same word would be
    // refused too.
    const int next = FindRow([&](const CBoardCombination& r) { return refused != r.m_szWord; });
    ASSERT_GT(next, 0);
    const CBoardCombination played = RecordOfRow(next);
    SwitchAutoMode(true);
    SelectRow(0);
    const std::int64_t before = m_sim.NowMs();

    PressPlay();
    EXPECT_EQ(Accepted(), 1);
    EXPECT_EQ(Refused(), 0);
    EXPECT_TRUE(TableHasWord(played)) << played.m_szWord;
    // The scan's line plus one attempt per row from 0 to next: next 2 gives 4 lines.
    EXPECT_EQ(m_trace.size(), 1u + static_cast<std::size_t>(next) + 1u);
    EXPECT_NE(m_trace.back().find("\"accepted\": true"), std::string::npos);
    EXPECT_EQ(m_dialog->Ui().m_lstResults->SelectedItem(), next);
    // At least the submit wait passes after the accepted submit.
    EXPECT_GE(m_sim.NowMs() - before, CAutoPlayer::kSubmitWaitMs);
    EXPECT_EQ(m_dialog->IsAutoMode(), 1);
    EXPECT_EQ(Status(), "");
}

TEST_F(AutoPlaySim, RefusingEveryRowStopsAutomaticMode)
{
    DealTable("tearinos");
    ScanAndSolve();
    const int rows = m_dialog->Ui().m_lstResults->ItemCount();
    ASSERT_GE(rows, 2);
    // The last two rows' words are refused, and play starts at the second to last, so the run
    // reaches the end of the list.
    for (int row = rows - 2; row < rows; ++row)
        m_table->RefuseWord(RecordOfRow(row).m_szWord);
    SwitchAutoMode(true);
    SelectRow(rows - 2);

    PressPlay();
    EXPECT_EQ(Status(), " A lot of unacceptable, autoplay is stopped");
    EXPECT_EQ(Accepted(), 0);
    EXPECT_TRUE(m_table->State().pending.empty());
    // Lets automatic mode switch off.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->IsAutoMode(), 0);
    EXPECT_EQ(m_dialog->Ui().m_btnAutoPlayToggle->m_bOn, 0);
}

TEST_F(AutoPlaySim, APointerNudgedTenPixelsGoesOnElevenStops)
{
    struct Nudge
    {
        ImagePoint by;
        bool stops;
    };
    // Up to 10 pixels on an axis is tolerated; 11 stops the run.
    const Nudge nudges[] = {{{10, 0}, false}, {{-10, 10}, false}, {{11, 0}, true}, {{0, -11}, true}};
    for (const Nudge& nudge : nudges) {
        SCOPED_TRACE(std::to_string(nudge.by.x) + "," + std::to_string(nudge.by.y));
        DealTable("tearinos");
        ScanAndSolve();
        const int row = FindRow(PlainWord);
        ASSERT_GE(row, 0);
        SwitchAutoMode(true);
        SelectRow(row);
        m_pointer->events.clear();
        m_pointer->nudgeAfterFirstDrop = nudge.by;

        PressPlay();
        QCoreApplication::processEvents();
        // Cleared so the next case is not nudged.
        m_pointer->nudgeAfterFirstDrop = {};
        EXPECT_EQ(Accepted(), nudge.stops ? 0 : 1);
        // A stopped run leaves its first dropped tile pending.
        EXPECT_EQ(m_table->State().pending.size(), nudge.stops ? 1u : 0u);  // the dropped tile stays
        EXPECT_EQ(m_dialog->IsAutoMode(), nudge.stops ? 0 : 1);
        // Off again, so the next case switches it on afresh.
        SwitchAutoMode(false);
    }
}

TEST_F(AutoPlaySim, AMissingTileStopsAfterSixSearchesWithTheRecoveryClicks)
{
    DealTable("tearinos");
    ScanAndSolve();
    const int row = FindRow(PlainWord);
    ASSERT_GE(row, 0);
    const CBoardCombination record = RecordOfRow(row);
    SwitchAutoMode(true);
    SelectRow(row);
    // The rack changes behind the program's back: the first new tile's letter is gone.
    const char first = record.m_szWord[std::strchr(record.m_szLine, ' ') - record.m_szLine];
    std::string rack;
    // Pairs of letters without that one, capped at 8: for 't' the rack is "ddllnnrr".
    for (char ch : std::string("ddllnnrrttuu"))
        if (ch != first && rack.size() < 8)
            rack += ch;
    ASSERT_TRUE(m_table->SetUserRack(rack));
    m_pointer->events.clear();

    PressPlay();
    // Six searches, each followed by the two recovery clicks and no other left press.
    EXPECT_EQ(m_pointer->PressesAt(kPointerLeftDown, Screen(pg::kRecoveryFirst)), 6);
    EXPECT_EQ(m_pointer->PressesAt(kPointerLeftDown, Screen(pg::kRecoverySecond)), 6);
    EXPECT_EQ(m_pointer->Count(kPointerLeftDown), 12);
    EXPECT_EQ(Accepted(), 0);
    EXPECT_EQ(Status(), " Stopped, a tile is not on the rack");
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->IsAutoMode(), 0);
}

TEST_F(AutoPlaySim, AMissingDropHighlightEndsTheRunAfterTheLimit)
{
    DealTable("tearinos");
    ScanAndSolve();
    const int row = FindRow(PlainWord);
    ASSERT_GE(row, 0);
    SwitchAutoMode(true);
    SelectRow(row);
    // A window that stays on top over the board, above the rack: the game's highlight never
    // shows through it, and raising the game does not uncover it.
    const ImagePoint board = Screen(tl::kOrigin);
    const WindowHandle over = m_sim.AddWindow("over the board", {board.x, board.y, board.x + 359, board.y + 320});
    ASSERT_TRUE(m_sim.SetTopmost(over, true));
    const std::int64_t before = m_sim.NowMs();

    PressPlay();
    EXPECT_EQ(Status(), " The game did not take the tile, autoplay is stopped");
    // The run ends once the highlight limit has passed, and within 3000 ms of it.
    EXPECT_GE(m_sim.NowMs() - before, CAutoPlayer::kDropHighlightLimitMs);
    EXPECT_LT(m_sim.NowMs() - before, CAutoPlayer::kDropHighlightLimitMs + 3000);
    EXPECT_EQ(m_table->State().heldSlot, -1);  // the button was let go
    EXPECT_EQ(Accepted(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->IsAutoMode(), 0);
}

// Each prompt's click is followed by the game's time to answer it, on the step timer (the
// simulated clock passes it at once); switched off meanwhile, the watcher looks no more.
TEST_F(AutoPlaySim, TheWatcherAnswersBothInGamePrompts)
{
    SwitchAutoMode(true);
    m_table->EndGame();
    const std::int64_t before = m_sim.NowMs();
    m_dialog->OnTurnTimer();
    EXPECT_EQ(Status(), "Waiting .");
    EXPECT_EQ(m_sim.NowMs() - before, 10000 + 100);
    EXPECT_EQ(m_table->State().phase, TablePhase::StartPrompt);
    EXPECT_TRUE(m_dialog->Ui().m_timerStep->isActive());
    // Switched off while the next step is pending.
    SwitchAutoMode(false);
    ServeSteps();
    // An unchanged phase shows the watcher did not act.
    EXPECT_EQ(m_table->State().phase, TablePhase::StartPrompt);

    SwitchAutoMode(true);
    m_dialog->OnTurnTimer();
    EXPECT_EQ(Status(), "Waiting .");
    // The second prompt is answered, and play resumes.
    EXPECT_EQ(m_table->State().phase, TablePhase::Playing);
    SwitchAutoMode(false);
    ServeSteps();
}

TEST_F(AutoPlaySim, WithoutAlwaysPlayAgainNoPromptIsAnswered)
{
    ProgramSettings settings = m_dialog->CurrentSettings();
    settings.m_bAlwaysPlayAgain = 0;
    // With this setting off, the prompt after the game must be left alone.
    m_dialog->UseSettings(settings);
    SwitchAutoMode(true);
    m_table->EndGame();
    m_sim.ProcessPending();
    m_pointer->events.clear();
    Tick();
    // Not a single pointer event.
    EXPECT_TRUE(m_pointer->events.empty());
    EXPECT_EQ(Status(), " Opponents turn");
    EXPECT_EQ(m_table->State().phase, TablePhase::PlayAgainPrompt);
}

TEST_F(AutoPlaySim, SwitchingOffDuringTheScanStopsTheSolveAndThePlay)
{
    SwitchAutoMode(true);
    m_trace.clear();
    // Automatic mode is switched off as soon as the scan's trace line arrives, that is, in the
    // middle of the scan.
    m_onTrace = [this](const std::string& line) {
        if (line.rfind("{\"scan\"", 0) == 0)
            m_dialog->Ui().m_btnAutoPlayToggle->Toggle();
    };
    m_pointer->events.clear();
    Tick();
    ASSERT_FALSE(m_trace.empty());
    EXPECT_EQ(m_trace[0].rfind("{\"scan\"", 0), 0u);
    // No attempt line is written, so no play began.
    EXPECT_TRUE(std::none_of(m_trace.begin(), m_trace.end(),
                             [](const std::string& line) { return line.rfind("{\"attempt\"", 0) == 0; }));
    EXPECT_EQ(m_dialog->IsAutoMode(), 0);
    EXPECT_FALSE(m_dialog->TurnUnderway());
    EXPECT_EQ(m_dialog->Results().m_nStored, 0);  // no solve
    EXPECT_EQ(m_dialog->Ui().m_lstResults->ItemCount(), 0);
    EXPECT_EQ(m_pointer->Count(kPointerLeftDown), 0);
    EXPECT_FALSE(m_dialog->Ui().m_timerTurn->isActive());
}

TEST_F(AutoPlaySim, StatusLineSaysWhyTheSessionHidesTheGame)
{
    const std::string hint = "No game window among the X11 windows: start the browser as an X11 client";
    // The hint the dialog shows when it finds no game.
    m_desktopAccess->hiddenGameHint = hint;
    m_dialog->Ui().m_lblStatus->setText(QStringLiteral(" Ready"));
    m_dialog->RefreshGameList();
    EXPECT_EQ(Status(), " Ready") << "a game is in sight: the status line is left alone";
    m_sim.Close(m_game);
    // Cleared so that DealTable does not close the window again.
    m_game = kNoWindow;
    m_dialog->RefreshGameList();
    EXPECT_EQ(m_dialog->Ui().m_cmbGameList->currentText().toStdString(), "NO GAMES FOUND");
    EXPECT_EQ(Status(), hint);
    DealTable();
    m_dialog->RefreshGameList();
    EXPECT_NE(m_dialog->Ui().m_cmbGameList->currentText().toStdString(), "NO GAMES FOUND");
    // The hint is cleared once a game is back in the list.
    EXPECT_EQ(Status(), "") << "the hint goes once the game is back";
}

TEST_F(AutoPlaySim, SwitchingOnWithoutAGameFallsBackToOff)
{
    m_sim.Close(m_game);
    m_dialog->RefreshGameList();
    EXPECT_EQ(m_dialog->Ui().m_cmbGameList->currentText().toStdString(), "NO GAMES FOUND");
    m_dialog->Ui().m_btnAutoPlayToggle->Toggle();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Switching on without a game must leave the mode off and the timer stopped.
    EXPECT_EQ(m_dialog->IsAutoMode(), 0);
    EXPECT_EQ(m_dialog->Ui().m_btnAutoPlayToggle->m_bOn, 0);
    EXPECT_FALSE(m_dialog->Ui().m_timerTurn->isActive());
    EXPECT_EQ(Status(), " No games found");
}

TEST_F(AutoPlaySim, AutomaticModePlaysTurnAfterTurnAgainstTheOpponent)
{
    // The opponent takes 3000 ms to move.
    DealTable("", 3000);
    m_dialog->Ui().m_btnAutoPlayToggle->Toggle();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->BoardOrigin().Origin(), tl::kOrigin);  // located when switched on
    m_dialog->Ui().m_timerTurn->stop();
    // Every scan must read the table as it is at that moment.
    int scans = 0;
    // Each scan is checked against the table at that moment, not against the deal.
    m_onTrace = [&](const std::string& line) {
        if (line.rfind("{\"scan\"", 0) != 0)
            return;
        ++scans;
        auto expected = std::make_unique<CQwertyBoard>();
        m_table->FillBoard(*expected);
        EXPECT_EQ(m_dialog->Board().m_aLetter, expected->m_aLetter) << "scan " << scans;
        EXPECT_EQ(m_dialog->Ui().m_edtLetters->text().toStdString(), m_table->RackText()) << "scan " << scans;
    };
    for (int tick = 0; tick < 40 && Accepted() < 3; ++tick) {
        Tick();
        // Sleeping a turn period between ticks lets the opponent's delay pass.
        m_sim.SleepMs(CGridlarkDlg::kTurnMs);
    }
    EXPECT_EQ(Accepted(), 3);
    EXPECT_EQ(Refused(), 0);
    // One scan per accepted move, and no scan on the opponent's turns.
    EXPECT_EQ(scans, 3);
    EXPECT_EQ(m_dialog->IsAutoMode(), 1);
}

// A window manager that passes each press on late delivers the release of a submit click
// wherever the pointer went next; with no wait after the submit, the pointer went straight
// back, the game never took the click and every later attempt met the tiles left lying.
class HeldPressAutoPlay : public AutoPlaySim
{
protected:
    // Set in the constructor, because SetUp reads it.
    HeldPressAutoPlay() { m_nSubmitWaitMs = 0; }
};

TEST_F(HeldPressAutoPlay, EverySubmitIsTakenWhenTheWindowManagerHoldsPresses)
{
    DealTable("", 300);
    // Presses are held for 200 ms.
    m_sim.HoldPresses(200);
    int refusedAttempts = 0;
    m_onTrace = [&](const std::string& line) {
        // Counts attempt lines that report a refusal.
        refusedAttempts += line.rfind("{\"attempt\"", 0) == 0 && line.find("\"accepted\": false") != std::string::npos;
    };
    m_dialog->Ui().m_btnAutoPlayToggle->Toggle();
    QCoreApplication::processEvents();
    m_dialog->Ui().m_timerTurn->stop();
    // Stops early if automatic mode switches itself off.
    for (int tick = 0; tick < 40 && Accepted() < 3 && m_dialog->IsAutoMode(); ++tick) {
        Tick();
        m_sim.SleepMs(CGridlarkDlg::kTurnMs);
    }
    EXPECT_EQ(Accepted(), 3);
    EXPECT_EQ(refusedAttempts, 0);
    EXPECT_TRUE(m_table->State().pending.empty());
    EXPECT_EQ(m_dialog->IsAutoMode(), 1);
}

// The program's window over the table, wherever the user left it: the watcher must still see
// the game, and play.
TEST_F(AutoPlaySim, AutomaticModePlaysWhereverTheDialogLiesOverTheTable)
{
    struct Cover
    {
        const char* name;
        ImagePoint fromBoard;  // the dialog's client area, from the board origin on the screen
    };
    const Cover covers[] = {
        {"the board's top-left corner and both prompt probes", {-200, -100}},
        {"the turn probe and the submit control", {340, 200}},
        {"the label the board is located from", {300, -120}},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        DealTable("", 3000);
        const ImagePoint board = Screen(tl::kOrigin);
        // The dialog's client is placed at this offset from the board on the screen.
        m_sim.MoveClient(m_dialogWindow, {board.x + cover.fromBoard.x, board.y + cover.fromBoard.y});
        // A light face, as a menu bar shows: red and blue above 200 read as a game prompt.
        CxImage face;
        face.Create(kDialogClient.Width(), kDialogClient.Height(), 24);
        FillRect(face, 0, 0, face.Width(), face.Height(), {240, 240, 240});
        m_sim.SetPicture(m_dialogWindow, face);
        // Topmost, so raising the game cannot uncover what the dialog covers.
        ASSERT_TRUE(m_sim.SetTopmost(m_dialogWindow, true));
        m_dialog->Ui().m_btnAutoPlayToggle->Toggle();
        QCoreApplication::processEvents();
        m_dialog->Ui().m_timerTurn->stop();

        for (int tick = 0; tick < 20 && Accepted() < 1; ++tick) {
            Tick();
            m_sim.SleepMs(CGridlarkDlg::kTurnMs);
        }
        EXPECT_EQ(Accepted(), 1);
        EXPECT_EQ(m_dialog->BoardOrigin().Origin(), tl::kOrigin);
        DesktopRect frame, screen = m_sim.DesktopSize();
        ASSERT_TRUE(m_sim.WindowRect(m_dialogWindow, frame));
        // After the play, none of the probes lies under the dialog's frame, so it moved off them.
        for (ImagePoint probe : {pg::kPrompt1.probe, pg::kPrompt2.probe, pg::kTurnProbe, pg::kSubmit}) {
            probe = {board.x + probe.x, board.y + probe.y};
            EXPECT_FALSE(probe.x >= frame.left && probe.x < frame.right && probe.y >= frame.top && probe.y < frame.bottom)
                << probe.x << "," << probe.y;
        }
        // The whole frame stays within the desktop's width.
        EXPECT_TRUE(frame.left >= screen.left && frame.right <= screen.right) << "whole on the desktop";
        SwitchAutoMode(false);
    }
}

// Presses and releases of the left button balance, and none of the buttons is pressed from the
// index on.
void ExpectNoPressFrom(const RecordingPointer& pointer, std::size_t from,
                       unsigned buttons = kPointerLeftDown | kPointerRightDown)
{
    EXPECT_FALSE(pointer.LeftHeld());
    for (std::size_t i = from; i < pointer.events.size(); ++i)
        EXPECT_EQ(pointer.events[i].flags & buttons, 0u) << "event " << i;
}

TEST_F(AutoPlaySim, AskingToCloseEndsTheTurnAtItsNextStep)
{
    struct Way
    {
        const char* name;
        void (*ask)(CGridlarkDlg& dialog);
    };
    const Way ways[] = {
        {"Escape",
         [](CGridlarkDlg& dialog) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&dialog, &escape);
         }},
        {"the window's close button", [](CGridlarkDlg& dialog) { dialog.close(); }},
        {"Exit", [](CGridlarkDlg& dialog) { dialog.Ui().m_actExit->trigger(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        DealTable("tearinos");
        m_dialog->show();
        SwitchAutoMode(true);
        std::int64_t askedAt = -1;
        std::size_t eventsThen = 0;
        // Asked once the first tile lies on its cell.
        m_pointer->onEvent = [&](const RecordingPointer::Event& event) {
            if (askedAt >= 0 || !(event.flags & kPointerLeftUp))
                return;
            askedAt = m_sim.NowMs();
            eventsThen = m_pointer->events.size();
            // Asked from inside the pointer callback, in the middle of the turn.
            way.ask(*m_dialog);
        };
        Tick();
        m_pointer->onEvent = nullptr;
        ASSERT_GE(askedAt, 0);
        // The turn ends within 2000 ms of virtual time after the request.
        EXPECT_LT(m_sim.NowMs() - askedAt, 2000);
        // The tile laid is taken back (right-clicked), nothing else is pressed.
        ExpectNoPressFrom(*m_pointer, eventsThen, kPointerLeftDown);
        EXPECT_TRUE(m_table->State().pending.empty());
        EXPECT_EQ(Accepted(), 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_FALSE(m_dialog->Ui().m_timerTurn->isActive());
        // A fresh dialog for the next way.
        TearDown();
        // Cleared because SetUp requires the dialog to start with no messages.
        m_messages.clear();
        SetUp();
    }
}

TEST_F(AutoPlaySim, AGameThatClosesDuringAPlayEndsItWithoutAStrayClickAndIsWatchedFor)
{
    DealTable("tearinos");
    SwitchAutoMode(true);
    std::size_t eventsThen = 0;
    m_pointer->onEvent = [&](const RecordingPointer::Event& event) {
        // eventsThen being 0 means the game is closed only once, at the first left release.
        if (eventsThen == 0 && (event.flags & kPointerLeftUp)) {
            eventsThen = m_pointer->events.size();
            m_sim.Close(m_game);
        }
    };
    Tick();
    m_pointer->onEvent = nullptr;
    ASSERT_GT(eventsThen, 0u);
    // No button press at all after the close.
    ExpectNoPressFrom(*m_pointer, eventsThen);
    EXPECT_EQ(Status(), "Either the selected game is closed or no longer valid");
    QCoreApplication::processEvents();
    // Automatic mode stays on after the game closes.
    EXPECT_EQ(m_dialog->IsAutoMode(), 1);

    m_dialog->RefreshGameList();
    // The next tick reports that it is watching for a new table.
    Tick();
    EXPECT_EQ(Status(), " The game has closed, watching for a new table");
    // A new table is found and played.
    m_game = kNoWindow;
    DealTable("", 3000);
    // At most 10 ticks to find the new table and play one move.
    for (int tick = 0; tick < 10 && Accepted() < 1; ++tick) {
        Tick();
        m_sim.SleepMs(CGridlarkDlg::kTurnMs);
    }
    EXPECT_EQ(Accepted(), 1);
}

}  // namespace
