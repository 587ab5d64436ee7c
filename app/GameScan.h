#pragma once

#include <cstdint>
#include <string>

#include "app/PlayHost.h"
#include "platform/Desktop.h"

class CQwertyBoard;

enum class ScanOutcome
{
    NoGame,   // no game window, or it has gone
    NoBoard,  // the "Options" label was not found
    Read,
};

// The status line after a scan of that many milliseconds: " Scanning completion time: S.mmm seconds".
std::string ScanCompletionText(std::int64_t ms);

// Moves the dialog out of the way when its window rectangle overlaps or touches the board
// area (359 x 395 from the origin): its right edge to the board's left edge, its top level
// with the board's top. Otherwise it stays.
void MoveDialogOffBoard(IWindowService& windows, WindowHandle dialog, WindowHandle game, ImagePoint origin);

// The scan after the results were emptied: raises the game, locates the board, clears the
// board (through the host), copies the board area, moves the dialog off the board, reads the
// player's colour, the cells and the rack, restores the Z-order and reports on the status
// line. The board, the rack and origin change only when the board was located.
ScanOutcome ScanGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, ImagePoint& origin,
                     CQwertyBoard& board);
