#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "play/AutoPlay.h"
#include "play/GameScan.h"
#include "play/PlayHost.h"
#include "play/TurnCycle.h"

class CBoardCombination;
class CBoardCombinationBag;
class CQwertyBoard;

// What a host of whole turns adds to the play host: the game it plays, the rack it solves,
// where the moves of a solve are listed, and what it hears of each step.
class ITurnHost : public IPlayHost
{
public:
    // The game window to play; kNoWindow for none. Asked at every step: the host finds the
    // next table when one has gone.
    virtual WindowHandle Game() = 0;
    virtual std::string Rack() = 0;
    // The results and their selection emptied: the records point into the board a scan clears.
    virtual void DropResults() = 0;
    virtual void OnSolveStarted() {}
    // The moves of the solve listed by the host's filters and ranking, best first, the first
    // one selected.
    virtual void ListResults() = 0;
    virtual void OnScanRead(std::int64_t /*ms*/) {}
    virtual void OnAttempt(const CBoardCombination& /*record*/, bool /*accepted*/) {}
    // A play that found its game has ended, however.
    virtual void OnPlayEnded(PlayOutcome /*outcome*/) {}
};

enum class TurnState
{
    Looking,  // watching the game for the player's turn
    Scanning,
    Solving,
    Playing,
};

// What the host does after a step.
enum class TurnProgress
{
    StepNow,    // the next state is ready: step again once events are served
    StepLater,  // a step waits (a play's pauses, the game's time after a prompt): step again
                // after NextStepInMs, serving events meanwhile
    LookLater,  // look again after the host's interval
    GameGone,   // the game window went away: find the next table, then look later
    Played,     // a move was submitted
    NoMove,     // the solve left nothing to play
    Refused,    // the game took none of the moves tried
    Stopped,    // the user took the mouse, or the program is closing
    Scanned,    // the scan command's scan has ended (said on the status line)
};

struct TurnSettings
{
    int clickDelayMs = 0;
    int submitWaitMs = CAutoPlayer::kSubmitWaitMs;
    bool alwaysPlayAgain = false;
};

// A player's turns as one state machine: look at the game until it is the player's turn,
// scan, solve, play, and look again. Each Step runs one state and says what the host does
// next; the window drives it from its timer, the command-line player from its loop, and the
// window's buttons run the scan and the solve on their own and start a play. Nothing here
// waits or serves events: a play is a run of steps (its pauses and the waits after its clicks
// are the host's to wait), so that a close or a switch of automatic mode between them is heard.
class CTurnRunner
{
public:
    // Scans in a row that read nothing before automatic mode says why it waits.
    static constexpr int kUnreadScansToReport = 3;

    CTurnRunner(const DesktopServices& desktop, ITurnHost& host, CQwertyBoard& board, CBoardCombinationBag& results);

    TurnState State() const { return m_state; }
    // Back to watching: automatic mode was switched, or the turn is abandoned. A play under way
    // plays on to its end (it hears the switch itself) and a scan waiting for the raised game
    // reads it (and goes no further), then they watch.
    void Restart()
    {
        if (m_state != TurnState::Playing && !m_scanStartMs)
            m_state = TurnState::Looking;
    }
    // Straight to the scan, as a turn that need not wait for the game.
    void BeginTurn() { m_state = TurnState::Scanning; }
    TurnProgress Step();
    // After StepLater: how long the host waits before the next step.
    int NextStepInMs() const { return m_nextStepMs; }

    // The commands. The scan command: the scan runs by the next steps (a pause lets the raised
    // game come to the front), the last of which says Scanned; a scan that reads the board
    // remembers where it lies for the play. False when a turn is already under way.
    bool StartScan();
    // The outcome of the last scan.
    ScanOutcome LastScan() const { return m_lastScan; }
    // False when the rack cannot be searched or nothing is selected after the listing.
    bool Solve();
    // The play command: the selected move is played by the next steps (the first of them
    // ends it at once when there is nothing to play). False when a turn is already under way.
    bool StartPlay();
    // A play is on: its steps are under way, and nothing that changes the board or the results
    // may start meanwhile.
    bool Playing() const { return m_player != nullptr; }
    // A play, or a scan waiting for the raised game: nothing that changes the board or the
    // results may start meanwhile.
    bool Busy() const { return Playing() || m_scanStartMs.has_value(); }
    // A play, a scan begun or the scan command's scan runs to its end whatever automatic mode
    // says; only then is a switch of the mode or a close heard.
    bool RunsToItsEnd() const { return m_state == TurnState::Playing || m_scanStartMs || m_scanCommand; }

    // Where the board lies: found by a scan, looked for again at every look.
    BoardPlacement& Origin() { return m_origin; }
    // The board of this game window lies at Origin (automatic mode was switched on over it).
    void SetLocated(WindowHandle game) { m_watch.located = game; }

    TurnSettings settings;

private:
    TurnProgress StepScan();
    TurnProgress EndScan(ScanOutcome outcome, const std::string& why);
    TurnProgress StepPlay();
    // The player for the selected move; false (with the outcome said) when there is none.
    bool BeginPlay(PlayOutcome& outcome);
    TurnProgress EndPlay(PlayOutcome outcome);

    const DesktopServices& m_desktop;
    ITurnHost& m_host;
    CQwertyBoard& m_board;
    CBoardCombinationBag& m_results;
    TurnState m_state = TurnState::Looking;
    BoardPlacement m_origin;
    WatchState m_watch;
    int m_unreadScans = 0;
    // The scan under way: when it began (none between scans), the game it reads, and whether
    // it is the scan command's.
    std::optional<std::int64_t> m_scanStartMs;
    WindowHandle m_scanGame = kNoWindow;
    bool m_scanCommand = false;
    ScanOutcome m_lastScan = ScanOutcome::NoGame;
    int m_nextStepMs = 0;
    // Declared before the run, which refers to it: destroyed after it.
    std::unique_ptr<CAutoPlayer> m_player;
    Stepped<PlayOutcome> m_play;
};
