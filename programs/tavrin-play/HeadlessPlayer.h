#pragma once

#include <ostream>

#include "platform/Desktop.h"
#include "programs/tavrin-play/ConsoleHost.h"
#include "programs/tavrin-play/PlayOptions.h"
#include "screen/BoardPlacement.h"
#include "solver/SearchSetup.h"

// The game played from the command line, on the play logic the window's automatic mode uses:
// the game window found, its board read, the moves found and the best one that passes the
// filters played with the mouse; with turns, each of the player's turns waited for.
class CHeadlessPlayer
{
public:
    static constexpr int kLookEveryMs = 1000;

    CHeadlessPlayer(const DesktopServices& desktop, SearchSetup& search, const PlayOptions& options, CConsoleHost& host);

    // Plays as the options ask; the process's exit status (0 done, 1 not done).
    int Run();

private:
    enum class TurnResult
    {
        Played,
        Shown,     // a dry run: the move was only shown
        NoBoard,   // nothing was read (the reason is on the status line)
        NoMove,
        Refused,   // the game took none of the moves tried
        GameGone,
        Stopped,   // the user moved the mouse or asked the program to end
    };

    // Finds the game window (the one whose title holds --title, when given) and names it, and
    // the other game windows that --title could choose, when it is new.
    bool FindGame();
    void ReportOtherGames(WindowHandle chosen);
    TurnResult PlayTurn();
    // Finds the moves and selects the best that passes the filters; false when there is none.
    bool Solve();
    TurnResult PlaySelected();
    int PlayTurns();

    const DesktopServices& m_desktop;
    SearchSetup& m_search;
    const PlayOptions& m_options;
    CConsoleHost& m_host;
    WindowHandle m_game = kNoWindow;
    BoardPlacement m_origin;
};
