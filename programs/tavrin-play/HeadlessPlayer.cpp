#include "programs/tavrin-play/HeadlessPlayer.h"

#include <algorithm>
#include <string>

#include "platform/GameList.h"

CHeadlessPlayer::CHeadlessPlayer(const DesktopServices& desktop, SearchSetup& search, const PlayOptions& options,
                                 CConsoleHost& host)
    : m_desktop(desktop), m_options(options), m_host(host), m_runner(desktop, host, *search.board, *search.results)
{
    m_runner.settings.clickDelayMs = options.clickDelayMs;
    m_runner.settings.alwaysPlayAgain = options.playAgain;
}

int CHeadlessPlayer::Run()
{
    if (!FindGame()) {
        m_host.SetStatus(m_options.title.empty() ? Padded("No games found")
                                                 : StatusText("No game window's title holds \"" + m_options.title + "\""));
        return 1;
    }
    return m_options.turns == 0 ? PlayTurn() : PlayTurns();
}

bool CHeadlessPlayer::FindGame()
{
    const GameListEntry entry = RefreshGameList(m_desktop.windows, m_options.title);
    if (entry.m_hGameWnd == kNoWindow)
        return false;
    if (entry.m_hGameWnd != m_host.Game()) {
        m_host.SetStatus("Game: " + entry.m_strComboItem);
        ReportOtherGames(entry.m_hGameWnd);
    }
    m_host.SetGame(entry.m_hGameWnd);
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

int CHeadlessPlayer::PlayTurn()
{
    // The current turn, without waiting for it: scan, solve and, unless only shown, play.
    m_runner.BeginTurn();
    for (;;) {
        const TurnProgress progress = m_runner.Step();
        if (progress == TurnProgress::StepNow) {
            if (m_runner.State() == TurnState::Playing && m_options.dryRun)
                return 0;
            continue;
        }
        if (progress == TurnProgress::StepLater) {
            WaitFor(m_runner.NextStepInMs());
            continue;
        }
        if (progress == TurnProgress::Refused)
            m_host.SetStatus("The game took none of the moves tried");
        return progress == TurnProgress::Played ? 0 : 1;
    }
}

int CHeadlessPlayer::PlayTurns()
{
    int played = 0;
    while (played < m_options.turns) {
        // A play hears a stop at its next step and takes its tiles back first; a scan reads
        // the raised game and puts the windows back.
        if (m_host.StopRequested() && !m_runner.Busy())
            return 1;
        switch (m_runner.Step()) {
        case TurnProgress::StepNow:
            if (m_runner.State() == TurnState::Playing && m_options.dryRun)
                return 0;
            continue;
        case TurnProgress::StepLater:
            WaitFor(m_runner.NextStepInMs());
            continue;
        case TurnProgress::Played:
            ++played;
            m_host.SetStatus("Turn " + std::to_string(played) + " of " + std::to_string(m_options.turns) + " played");
            continue;
        case TurnProgress::GameGone:
            // Watching for a new table, as automatic mode does.
            FindGame();
            break;
        case TurnProgress::LookLater:
            break;
        case TurnProgress::Refused:
            m_host.SetStatus("The game took none of the moves tried");
            return 1;
        case TurnProgress::NoMove:
        case TurnProgress::Stopped:
        case TurnProgress::Scanned:
            // The solve or the play has said why (and where the tiles are).
            return 1;
        }
        WaitFor(kLookEveryMs);
    }
    return 0;
}

void CHeadlessPlayer::WaitFor(int ms)
{
    // A play's pauses are kept whole: it hears the stop itself and takes its tiles back with
    // the pauses a click needs, within its own limit; a scan's pause is short.
    for (int left = ms; left > 0 && (m_runner.Busy() || !m_host.StopRequested()); left -= kStopSliceMs)
        m_desktop.clock.SleepMs(std::min(left, kStopSliceMs));
}
