#pragma once

#include "app/PlayHost.h"
#include "platform/Desktop.h"
#include "screen/BoardPlacement.h"

// The turn probe's green: 1 to 99 is the player's turn, 0 or 100 and above the opponent's.
bool IsPlayersTurn(int green);

// The first pure white pixel of the window's client area, rows from the top, pixels from the
// left, in client coordinates; false when there is none or the area is empty.
bool FindWhitePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, ImagePoint& point);

// Answers the game's prompts between games: 1 and 2 are panels inside the game window, 3 the
// "Waiting for Player(s)" window, 4 the "Play Again?" window. True when it clicked (and then
// paused for the game); always false when alwaysPlayAgain is off or k is out of range.
bool HandleGamePrompt(int k, const DesktopServices& desktop, IPlayHost& host, WindowHandle game, const BoardPlacement& origin,
                      bool alwaysPlayAgain);
