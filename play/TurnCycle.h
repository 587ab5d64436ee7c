#pragma once

#include "play/PlayHost.h"
#include "platform/Desktop.h"
#include "screen/BoardPlacement.h"

// What automatic mode remembers between its looks at the game.
struct WatchState
{
    WindowHandle located = kNoWindow;  // the window whose board was located at the origin
    bool dialogJustMoved = false;
    bool gameJustRaised = false;
    int promptPauseMs = 0;  // after PromptAnswered: the game's time to answer, before the next look
};

// What one look at the game found.
enum class TurnLook
{
    GameGone,        // no game window: the caller finds the next table
    BoardHidden,     // no board located yet (the dialog moved if it lay over the search area)
    DialogMoved,     // the dialog moved off a watched pixel: look again on the next tick
    GameRaised,      // another window lay over the game: raised, look again on the next tick
    PromptAnswered,  // a prompt of the game was clicked: look again after its pause
    OpponentsTurn,
    PlayersTurn,     // scan, solve and play now
    Unreadable,      // the turn probe could not be read
};

// One look of automatic mode at the game window, as the window's turn timer and the command-line
// player both take it: the game raised when another window lies over it, the board located at
// origin (again at every look, since a page can move under its window: where it cannot be
// found, the last place stands), the dialog moved off the pixels it reads, the game's prompts
// answered (only with alwaysPlayAgain), then the turn probe read. Status lines go through the
// host; nothing is scanned or played here.
TurnLook LookAtGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                    WatchState& state, bool alwaysPlayAgain);
