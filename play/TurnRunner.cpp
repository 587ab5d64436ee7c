/*
 * Drives whole turns as a state machine of Looking, Scanning, Solving and Playing, running one
 * state per Step. Looking hands a look to LookAtGame and moves on only on the player's turn.
 * Scanning takes two steps: BeginScan, then FinishScan after a pause, with m_scanStartMs marking
 * that the first step is done. Solving fills the results through the host. Playing builds a
 * CAutoPlayer whose coroutine run is advanced one wait at a time. EndScan and EndPlay reset their
 * run's state and return to Looking before saying what the host does next.
 */
#include "play/TurnRunner.h"

#include <algorithm>

#include "board/QwertyBoard.h"
#include "solver/BoardCombinationBag.h"
#include "solver/BoardSnapshot.h"
#include "solver/ResultText.h"

CTurnRunner::CTurnRunner(const DesktopServices& desktop, ITurnHost& host, CQwertyBoard& board,
                         CBoardCombinationBag& results)
    : m_desktop(desktop), m_host(host), m_board(board), m_results(results)
{
}

TurnProgress CTurnRunner::Step()
{
    switch (m_state) {
    case TurnState::Looking: {
        const TurnLook look = LookAtGame(m_desktop, m_host, m_host.Game(), m_origin, m_watch, settings.alwaysPlayAgain);
        if (look == TurnLook::GameGone)
            return TurnProgress::GameGone;
        if (look == TurnLook::PromptAnswered) {
            m_nextStepMs = m_watch.promptPauseMs;
            return TurnProgress::StepLater;
        }
        // A hidden board, the opponent's turn, a moved dialog, a raised game or an unreadable
        // probe all wait for the host's interval.
        if (look != TurnLook::PlayersTurn)
            return TurnProgress::LookLater;
        m_state = TurnState::Scanning;
        return TurnProgress::StepNow;
    }
    case TurnState::Scanning:
        return StepScan();
    case TurnState::Solving:
        // Solve fails when the rack cannot be searched or no row is selected. Either way the turn
        // goes back to watching and the host hears NoMove.
        m_state = Solve() ? TurnState::Playing : TurnState::Looking;
        return m_state == TurnState::Playing ? TurnProgress::StepNow : TurnProgress::NoMove;
    case TurnState::Playing:
        break;
    }
    return StepPlay();
}

// The first step finds no player and builds one; if BeginPlay refuses, the outcome it set ends the
// play at once. Each Advance runs the play to its next wait and hands that wait to the host. Once
// Advance returns false the run has ended, and its Result is the outcome.
TurnProgress CTurnRunner::StepPlay()
{
    PlayOutcome outcome = PlayOutcome::NothingPlaced;
    if (!m_player && !BeginPlay(outcome))
        return EndPlay(outcome);
    if (m_play.Advance()) {
        m_nextStepMs = m_play.WaitMs();
        return TurnProgress::StepLater;
    }
    return EndPlay(m_play.Result());
}

TurnProgress CTurnRunner::EndPlay(PlayOutcome outcome)
{
    // Taken before the player is reset below. The host hears the end only when a player was built
    // or the game window was missing, so a NothingPlaced with no player passes silently.
    const bool played = m_player != nullptr;
    // The run goes first, since its frames refer to the player. Destroying them releases whatever
    // they hold while the player still exists.
    m_play = {};
    m_player.reset();
    m_state = TurnState::Looking;
    if (played || outcome == PlayOutcome::GameGone)
        m_host.OnPlayEnded(outcome);
    switch (outcome) {
    case PlayOutcome::Submitted:
        return TurnProgress::Played;
    case PlayOutcome::GameGone:
        return TurnProgress::GameGone;
    case PlayOutcome::BoardMoved:
        return TurnProgress::LookLater;  // read again where it now lies
    case PlayOutcome::Stopped:
    case PlayOutcome::Closing:
        return TurnProgress::Stopped;
    case PlayOutcome::NothingPlaced:
        return TurnProgress::NoMove;
    case PlayOutcome::Refused:
    case PlayOutcome::ListExhausted:
    case PlayOutcome::NoDropHighlight:
        // These three fall through to Refused.
        break;
    }
    return TurnProgress::Refused;
}

// m_scanCommand makes EndScan answer Scanned and stop there, so a command's scan never goes on to
// solve or play.
bool CTurnRunner::StartScan()
{
    if (m_state != TurnState::Looking || m_player)
        return false;
    m_state = TurnState::Scanning;
    m_scanCommand = true;
    return true;
}

TurnProgress CTurnRunner::StepScan()
{
    std::string why;
    // First step: drop the results, since their records point into the board the scan clears. Then
    // fix the game to read and ask for kScanRaisePauseMs so the raised game can come to the front.
    if (!m_scanStartMs) {
        m_host.DropResults();
        m_scanGame = m_host.Game();
        // Taken before BeginScan, so the time reported to OnScanRead covers the raise and the
        // pause as well as the reading.
        const std::int64_t start = m_desktop.clock.NowMs();
        if (!BeginScan(m_desktop, m_host, m_scanGame, &why))
            return EndScan(ScanOutcome::NoGame, why);
        m_scanStartMs = start;
        m_nextStepMs = kScanRaisePauseMs;
        return TurnProgress::StepLater;
    }
    const std::int64_t start = *m_scanStartMs;
    // Cleared before reading, so Busy, Restart and RunsToItsEnd no longer see a scan waiting once
    // this step returns.
    m_scanStartMs.reset();
    const ScanOutcome outcome = FinishScan(m_desktop, m_host, m_scanGame, m_origin, m_board, start, &why);
    if (outcome == ScanOutcome::Read)
        m_host.OnScanRead(m_desktop.clock.NowMs() - start);
    return EndScan(outcome, why);
}

TurnProgress CTurnRunner::EndScan(ScanOutcome outcome, const std::string& why)
{
    m_lastScan = outcome;
    const bool command = m_scanCommand;
    m_scanCommand = false;
    m_state = TurnState::Looking;
    if (outcome == ScanOutcome::Read) {
        m_unreadScans = 0;
        // A read marks the scanned game as located. A later LookAtGame that cannot find the board
        // then keeps m_origin rather than forgetting it.
        m_watch.located = m_scanGame;
    } else {
        // Counts failures in a row; a read resets it to 0.
        ++m_unreadScans;
    }
    if (command)
        return TurnProgress::Scanned;
    // Nothing is solved or played on a reading that cannot be trusted, nor once automatic mode
    // was switched off or a close asked for while the scan waited.
    if (outcome == ScanOutcome::Read) {
        if (!m_host.IsAutoMode() || m_host.StopRequested())
            return TurnProgress::LookLater;
        m_state = TurnState::Solving;
        return TurnProgress::StepNow;
    }
    // A turn of automatic mode tries again at the next look; a passing pointer is no news, a
    // lasting cause is.
    m_host.SetStatus(Padded(m_unreadScans >= kUnreadScansToReport
                                ? "Automatic mode waits for a board it can read: " + why
                                : std::string("Waiting for a clear view of the board")));
    return TurnProgress::LookLater;
}

// Searches a snapshot of the board with the host's rack into freshly reset results. On success it
// reports the count found and the elapsed ms, then has the host list and select. The answer is
// whether a row ended up selected.
bool CTurnRunner::Solve()
{
    m_host.OnSolveStarted();
    m_host.SetStatus(Padded("Solving..."));
    const std::int64_t start = m_desktop.clock.NowMs();
    m_results.Reset();
    const std::string rack = m_host.Rack();
    if (!m_results.Search(BoardSnapshot::FromBoard(m_board), rack.c_str())) {
        m_host.SetStatus("The rack \"" + rack + "\" cannot be searched");
        return false;
    }
    m_host.SetStatus(Padded(FoundStatusText(m_results.m_nFound, m_desktop.clock.NowMs() - start)));
    m_host.ListResults();
    return m_host.SelectedResult() != nullptr;
}

// Only switches the state. The next Step reaches BeginPlay, which checks the game and the
// selection.
bool CTurnRunner::StartPlay()
{
    if (m_state != TurnState::Looking || m_player)
        return false;
    m_state = TurnState::Playing;
    return true;
}

// A missing game is said on the status line and ends as GameGone; no selection ends as
// NothingPlaced without a word. Run only creates the coroutine, which starts suspended, so nothing
// is played until StepPlay's first Advance. The onAttempt lambda captures this, which is why the
// runner owns the player.
bool CTurnRunner::BeginPlay(PlayOutcome& outcome)
{
    const WindowHandle game = m_host.Game();
    if (game == kNoWindow || !m_desktop.windows.IsWindow(game)) {
        m_host.SetStatus(kGameNotValidText);
        outcome = PlayOutcome::GameGone;
        return false;
    }
    if (!m_host.SelectedResult()) {
        outcome = PlayOutcome::NothingPlaced;
        return false;
    }
    CAutoPlayer::Settings play;
    play.game = game;
    play.origin = m_origin;
    play.playerColour = m_board.m_nPlayerColour;
    play.clickDelayMs = settings.clickDelayMs;
    play.submitWaitMs = settings.submitWaitMs;
    m_player = std::make_unique<CAutoPlayer>(m_desktop, m_host, play);
    m_player->onAttempt = [this](const CBoardCombination& record, bool accepted) { m_host.OnAttempt(record, accepted); };
    m_play = m_player->Run();
    return true;
}
