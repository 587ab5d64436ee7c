#pragma once

#include "platform/Desktop.h"
#include "play/TurnRunner.h"
#include "programs/tavrin-play/ConsoleHost.h"
#include "programs/tavrin-play/PlayOptions.h"
#include "solver/SearchSetup.h"

// The game played from the command line by the turn runner the window's automatic mode uses:
// the game window found, its board read, the moves found and the best one that passes the
// filters played with the mouse; with turns, each of the player's turns waited for.
class CHeadlessPlayer
{
public:
    static constexpr int kLookEveryMs = 1000;
    // Waits between looks are slept in slices this long, so that a stop is heard within one.
    static constexpr int kStopSliceMs = 50;

    CHeadlessPlayer(const DesktopServices& desktop, SearchSetup& search, const PlayOptions& options, CConsoleHost& host);

    // Plays as the options ask; the process's exit status (0 done, 1 not done).
    int Run();

private:
    // Finds the game window (the one whose title holds --title, when given) and names it, and
    // the other game windows that --title could choose, when it is new.
    bool FindGame();
    void ReportOtherGames(WindowHandle chosen);
    int PlayTurn();
    int PlayTurns();
    void WaitFor(int ms);

    const DesktopServices& m_desktop;
    const PlayOptions& m_options;
    CConsoleHost& m_host;
    CTurnRunner m_runner;
};
