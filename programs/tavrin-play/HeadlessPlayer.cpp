#include "programs/tavrin-play/HeadlessPlayer.h"

#include <chrono>
#include <string>

#include "play/AutoPlay.h"
#include "play/GameScan.h"
#include "play/TurnCycle.h"
#include "platform/GameList.h"
#include "solver/ResultText.h"

namespace {

// Rows and columns counted from 1, as a person counts them and as tavrin-scan names places.
std::string MoveText(const CBoardCombination& record)
{
    return "Move: " + DisplayWord(record) + " at row " + std::to_string(record.m_nRow + 1) + ", column "
        + std::to_string(record.m_nCol + 1) + (record.m_bVertical ? " down" : " across") + ", "
        + std::to_string(record.Total()) + " points";
}

}  // namespace

CHeadlessPlayer::CHeadlessPlayer(const DesktopServices& desktop, SearchSetup& search, const PlayOptions& options,
                                 CConsoleHost& host)
    : m_desktop(desktop), m_search(search), m_options(options), m_host(host)
{
}

int CHeadlessPlayer::Run()
{
    if (!FindGame()) {
        m_host.SetStatus(m_options.title.empty() ? " No games found"
                                                 : "No game window's title holds \"" + m_options.title + "\"");
        return 1;
    }
    if (m_options.turns == 0) {
        const TurnResult result = PlayTurn();
        return result == TurnResult::Played || result == TurnResult::Shown ? 0 : 1;
    }
    return PlayTurns();
}

bool CHeadlessPlayer::FindGame()
{
    const GameListEntry entry = RefreshGameList(m_desktop.windows, m_options.title);
    if (entry.m_hGameWnd == kNoWindow)
        return false;
    if (entry.m_hGameWnd != m_game) {
        m_host.SetStatus("Game: " + entry.m_strComboItem);
        ReportOtherGames(entry.m_hGameWnd);
    }
    m_game = entry.m_hGameWnd;
    return true;
}

void CHeadlessPlayer::ReportOtherGames(WindowHandle chosen)
{
    std::string others;
    for (WindowHandle window : FindGameWindows(m_desktop.windows, m_options.title))
        if (window != chosen)
            others += (others.empty() ? "\"" : ", \"") + m_desktop.windows.Title(window) + "\"";
    if (!others.empty())
        m_host.SetStatus("Other game windows: " + others + "; --title TEXT plays the one whose title holds TEXT");
}

int CHeadlessPlayer::PlayTurns()
{
    WatchState watch;
    int played = 0;
    while (played < m_options.turns) {
        if (m_host.StopRequested())
            return 1;
        const TurnLook look = LookAtGame(m_desktop, m_host, m_game, m_origin, watch, m_options.playAgain);
        if (look == TurnLook::GameGone) {
            // Watching for a new table, as automatic mode does.
            FindGame();
        } else if (look == TurnLook::PlayersTurn) {
            switch (PlayTurn()) {
            case TurnResult::Played:
                ++played;
                m_host.SetStatus("Turn " + std::to_string(played) + " of " + std::to_string(m_options.turns) + " played");
                continue;
            case TurnResult::Shown:
                return 0;
            case TurnResult::NoBoard:
            case TurnResult::GameGone:
                break;  // looked at again on the next tick
            case TurnResult::NoMove:
            case TurnResult::Refused:
            case TurnResult::Stopped:
                return 1;
            }
        }
        m_desktop.clock.SleepMs(kLookEveryMs);
    }
    return 0;
}

CHeadlessPlayer::TurnResult CHeadlessPlayer::PlayTurn()
{
    // The records point into the board that the scan clears.
    m_host.ClearBoard();
    if (ScanGame(m_desktop, m_host, m_game, m_origin, *m_search.board) != ScanOutcome::Read)
        return TurnResult::NoBoard;
    if (!Solve())
        return TurnResult::NoMove;
    if (m_options.dryRun)
        return TurnResult::Shown;
    return PlaySelected();
}

bool CHeadlessPlayer::Solve()
{
    m_host.SetStatus(" Solving...");
    const auto started = std::chrono::steady_clock::now();
    CBoardCombinationBag& results = *m_search.results;
    results.Reset();
    if (!results.Search(BoardSnapshot::FromBoard(*m_search.board), m_host.Rack().c_str())) {
        m_host.SetStatus("The rack \"" + m_host.Rack() + "\" cannot be searched");
        return false;
    }
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    m_host.SetStatus(FoundStatusText(results.m_nFound, elapsedMs));
    const ListFilters& f = m_options.filters;
    m_host.SetListed(ListedSlotsByScore(results, f.cellFilter, f.lengthFilter, f.selectedRow, f.selectedCol));
    const CBoardCombination* best = m_host.SelectedResult();
    if (!best) {
        m_host.SetStatus(results.m_nFound > 0 ? "No move passes the filters" : "No move can be played");
        return false;
    }
    m_host.SetStatus(MoveText(*best));
    return true;
}

CHeadlessPlayer::TurnResult CHeadlessPlayer::PlaySelected()
{
    CAutoPlayer::Settings settings;
    settings.game = m_game;
    settings.origin = m_origin;
    settings.playerColour = m_search.board->m_nPlayerColour;
    settings.clickDelayMs = m_options.clickDelayMs;
    // A refused move is taken back and the next one tried, as automatic mode does.
    m_host.SetAutoMode(true);
    CAutoPlayer player(m_desktop, m_host, settings);
    player.onAttempt = [this](const CBoardCombination& record, bool accepted) {
        m_host.SetStatus((accepted ? "Accepted: " : "Refused: ") + DisplayWord(record));
    };
    switch (player.Run()) {
    case PlayOutcome::Submitted:
        return TurnResult::Played;
    case PlayOutcome::GameGone:
        return TurnResult::GameGone;
    case PlayOutcome::BoardMoved:
        return TurnResult::NoBoard;  // read again where it now lies
    case PlayOutcome::Stopped:
    case PlayOutcome::Closing:
        // The play has said why and where its tiles are.
        return TurnResult::Stopped;
    case PlayOutcome::Refused:
    case PlayOutcome::ListExhausted:
    case PlayOutcome::NoDropHighlight:
    case PlayOutcome::NothingPlaced:
        break;
    }
    m_host.SetStatus("The game took none of the moves tried");
    return TurnResult::Refused;
}
