/*
 * Keeps the played game window and the automatic mode, and drives the turn runner one step at a
 * time. The host's timers call Step, which turns the runner's progress into when the next step
 * runs. When a trace is set, it reports how long each automatic turn took.
 */
#include "control/GameTurns.h"

#include <utility>

#include "platform/WindowCapture.h"

CGameTurns::CGameTurns(const DesktopServices& desktop, ITurnHost& host, CQwertyBoard& board,
                       CBoardCombinationBag& results, Trace trace)
    : m_desktop(desktop), m_runner(desktop, host, board, results), m_trace(std::move(trace))
{
}

GameListEntry CGameTurns::RefreshGame()
{
    GameListEntry entry = RefreshGameList(m_desktop.windows);
    m_hGameWnd = entry.m_hGameWnd;
    return entry;
}

AutoModeSwitch CGameTurns::SwitchAutoMode()
{
    // Every switch, on or off, restarts the runner. When switched on, the board is located in the
    // current game window, and the runner is given that window only if locating succeeds.
    m_bAutoMode = m_bAutoMode ? 0 : 1;
    m_runner.Restart();
    if (!m_bAutoMode)
        return {};
    m_runner.SetLocated(kNoWindow);
    if (m_hGameWnd != kNoWindow && LocateBoard(m_desktop, m_hGameWnd, m_runner.Origin()))
        m_runner.SetLocated(m_hGameWnd);
    return {true, m_hGameWnd == kNoWindow};
}

bool CGameTurns::StartScan()
{
    if (!m_runner.StartScan())
        return false;
    m_turnStartMs.reset();
    return true;
}

bool CGameTurns::StartPlay()
{
    if (!m_runner.StartPlay())
        return false;
    m_turnStartMs.reset();
    return true;
}

bool CGameTurns::TurnUnderway() const
{
    // A play is under way only in the playing state.
    return m_runner.State() != TurnState::Looking;
}

bool CGameTurns::WantsLook(bool stepPending, bool busy) const
{
    return !stepPending && !busy && !m_bCloseRequested && m_bAutoMode;
}

NextStep CGameTurns::Step()
{
    if (!m_runner.RunsToItsEnd() && (m_bCloseRequested || !m_bAutoMode))
        return {};
    const bool underway = m_runner.State() != TurnState::Looking;
    // This is set on each step taken while looking, so a turn is timed from the look that found
    // it. StartScan and StartPlay clear it, which keeps commanded scans and plays out of the
    // trace.
    if (!underway)
        m_turnStartMs = m_desktop.clock.NowMs();
    switch (m_runner.Step()) {
    case TurnProgress::StepNow:
        return {NextStep::Now, 0};
    case TurnProgress::StepLater:
        return {NextStep::Later, m_desktop.clock.TimerDelayMs(m_runner.NextStepInMs())};
    default:
        break;
    }
    // A game gone is found again by the game list; any other end of a turn waits for the
    // next tick.
    if (underway && m_turnStartMs && m_trace)
        m_trace("{\"turn\": " + std::to_string(m_desktop.clock.NowMs() - *m_turnStartMs) + "}");
    return {};
}

bool CGameTurns::DeferClose(bool busy)
{
    if (busy)
        m_bCloseRequested = true;
    return busy;
}
