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
        if (look != TurnLook::PlayersTurn)
            return TurnProgress::LookLater;
        m_state = TurnState::Scanning;
        return TurnProgress::StepNow;
    }
    case TurnState::Scanning:
        // Nothing is solved or played on a reading that cannot be trusted.
        m_state = Scan() == ScanOutcome::Read ? TurnState::Solving : TurnState::Looking;
        return m_state == TurnState::Solving ? TurnProgress::StepNow : TurnProgress::LookLater;
    case TurnState::Solving:
        m_state = Solve() ? TurnState::Playing : TurnState::Looking;
        return m_state == TurnState::Playing ? TurnProgress::StepNow : TurnProgress::NoMove;
    case TurnState::Playing:
        break;
    }
    const PlayOutcome outcome = Play();
    m_state = TurnState::Looking;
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
        break;
    }
    return TurnProgress::Refused;
}

ScanOutcome CTurnRunner::Scan()
{
    m_host.DropResults();
    const WindowHandle game = m_host.Game();
    const std::int64_t start = m_desktop.clock.NowMs();
    std::string why;
    const ScanOutcome outcome = ScanGame(m_desktop, m_host, game, m_origin, m_board, &why);
    if (outcome == ScanOutcome::Read) {
        m_unreadScans = 0;
        m_watch.located = game;
        m_host.OnScanRead(m_desktop.clock.NowMs() - start);
        return outcome;
    }
    ++m_unreadScans;
    // A turn of automatic mode tries again at the next look; a passing pointer is no news, a
    // lasting cause is.
    if (m_state == TurnState::Scanning)
        m_host.SetStatus(Padded(m_unreadScans >= kUnreadScansToReport
                                    ? "Automatic mode waits for a board it can read: " + why
                                    : std::string("Waiting for a clear view of the board")));
    return outcome;
}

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

PlayOutcome CTurnRunner::Play()
{
    const WindowHandle game = m_host.Game();
    if (game == kNoWindow || !m_desktop.windows.IsWindow(game)) {
        m_host.SetStatus(kGameNotValidText);
        m_host.OnPlayEnded(PlayOutcome::GameGone);
        return PlayOutcome::GameGone;
    }
    if (!m_host.SelectedResult())
        return PlayOutcome::NothingPlaced;
    CAutoPlayer::Settings play;
    play.game = game;
    play.origin = m_origin;
    play.playerColour = m_board.m_nPlayerColour;
    play.clickDelayMs = settings.clickDelayMs;
    play.submitWaitMs = settings.submitWaitMs;
    CAutoPlayer player(m_desktop, m_host, play);
    player.onAttempt = [this](const CBoardCombination& record, bool accepted) { m_host.OnAttempt(record, accepted); };
    m_playing = true;
    const PlayOutcome outcome = player.Run();
    m_playing = false;
    m_host.OnPlayEnded(outcome);
    return outcome;
}
