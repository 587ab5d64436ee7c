#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "platform/GameList.h"
#include "play/TurnRunner.h"

class CBoardCombinationBag;
class CQwertyBoard;

// When the host's single-shot step timer runs the next step.
struct NextStep
{
    enum Kind
    {
        Now,    // once the events queued meanwhile are served
        Later,  // after delayMs
        None,   // the turn or the play has ended: the host's tick starts the next look
    };
    Kind kind = None;
    int delayMs = 0;
};

// What a switch of automatic mode did.
struct AutoModeSwitch
{
    bool on = false;
    // Switched on with no game to play: the host flips its switch back, which turns the
    // mode off again.
    bool noGame = false;
};

// The game and its turns: which game window is played, automatic mode, the turn runner that
// scans, solves and plays, and a close asked for while a play runs. The window's buttons, its
// game list timer and its turn and step timers forward to it.
class CGameTurns
{
public:
    using Trace = std::function<void(const std::string& line)>;

    CGameTurns(const DesktopServices& desktop, ITurnHost& host, CQwertyBoard& board, CBoardCombinationBag& results,
               Trace trace = {});

    CTurnRunner& Runner() { return m_runner; }
    const CTurnRunner& Runner() const { return m_runner; }

    // The game window found now, which the turns play from here on.
    GameListEntry RefreshGame();
    WindowHandle Game() const { return m_hGameWnd; }

    bool IsAutoMode() const { return m_bAutoMode != 0; }
    // Switched on over a game, its board is located once so that the first look finds it.
    AutoModeSwitch SwitchAutoMode();
    // The scan command: the scan runs by the next steps. False when a turn is already under way.
    bool StartScan();
    // The play command: the selected move is played by the next steps. False when a turn is
    // already under way.
    bool StartPlay();
    // Between the player's turn seen and the play's end.
    bool TurnUnderway() const;
    // The turn timer's tick starts a look when nothing is under way or pending.
    bool WantsLook(bool stepPending, bool busy) const;
    // One step of the turn, the scan or the play under way. A play or a scan goes on to its
    // end, where a switch of the mode or a close is heard; any other step only while the mode
    // is on and no close waits.
    NextStep Step();

    // A close asked for while busy is deferred until the play ends: true when deferred.
    bool DeferClose(bool busy);
    bool CloseRequested() const { return m_bCloseRequested; }

private:
    const DesktopServices& m_desktop;
    CTurnRunner m_runner;
    Trace m_trace;
    WindowHandle m_hGameWnd = kNoWindow;
    int m_bAutoMode = 0;
    // When the turn of automatic mode under way began; none for a play of the play button.
    std::optional<std::int64_t> m_turnStartMs;
    bool m_bCloseRequested = false;
};
