#pragma once

#include "play/PlayHost.h"
#include "platform/Desktop.h"
#include "screen/BoardPlacement.h"

// The turn probe's green: 1 to 99 is the player's turn, 0 or 100 and above the opponent's.
bool IsPlayersTurn(int green);

// The first pure white pixel of the window's client area, rows from the top, pixels from the
// left, in client coordinates; false when there is none or the area is empty. Pixels inside
// skip (a screen rectangle: the program's own window lying over it) are passed over.
bool FindWhitePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, ImagePoint& point,
                    const DesktopRect* skip = nullptr);

// Answers the game's prompts between games: 1 and 2 are panels inside the game window, 3 the
// "Waiting for Player(s)" window, 4 the "Play Again?" window. When it clicked, the time in ms
// the game is given before the next look (the caller waits it); 0 when nothing was clicked,
// always when alwaysPlayAgain is off or k is out of range.
int HandleGamePrompt(int k, const DesktopServices& desktop, IPlayHost& host, WindowHandle game, const BoardPlacement& origin,
                      bool alwaysPlayAgain);

// The dialog lies over a pixel that the watcher or auto-play reads: with the board located
// (origin given), a prompt probe, the turn probe or the submit control; without, the quarter
// of the game's client area where the board is located from. It then moves beside them, its
// top level with theirs: on their left, as the scan puts it, or on their right when only that
// keeps it whole on the desktop. True when it moved.
bool MoveDialogOffWatchedPixels(IWindowService& windows, WindowHandle dialog, WindowHandle game,
                                const BoardPlacement* board);

// Another window (not the program's dialog, not one of the game's prompt windows) lies above the
// game window and over what the watcher reads (see MoveDialogOffWatchedPixels): the game's
// pixels there cannot be seen.
bool GameCoveredByOtherWindow(IWindowService& windows, WindowHandle dialog, WindowHandle game,
                              const BoardPlacement* board);
// When so, the game is raised with the dialog kept above it (best effort: what shows is read
// afterwards anyway); true when it was covered.
bool RaiseGameIfCovered(IWindowService& windows, WindowHandle dialog, WindowHandle game, const BoardPlacement* board);
