#pragma once

#include <cstdint>
#include <string>

#include "play/PlayHost.h"
#include "platform/Desktop.h"
#include "screen/BoardPlacement.h"

class CQwertyBoard;

enum class ScanOutcome
{
    NoGame,      // no game window, or it has gone
    NoBoard,     // the window shows no board (or could not be captured)
    Unreadable,  // a board, but not all of it could be read for sure (or it is partly off-screen)
    Read,
};

// How long a scan lets the raised game come to the front before it captures it.
constexpr int kScanRaisePauseMs = 500;

// The status line after a scan of that many milliseconds: "Scanning completion time: S.mmm seconds".
std::string ScanCompletionText(std::int64_t ms);

// Moves the dialog out of the way when its window rectangle overlaps or touches the board
// area (359 x 395 at zoom 1 from the origin): its right edge to the board's left edge, its top
// level with the board's top. Otherwise it stays.
void MoveDialogOffBoard(IWindowService& windows, WindowHandle dialog, WindowHandle game, const BoardPlacement& origin);

// The scan after the results were emptied: raises the game, captures its client area, locates
// the board at any zoom and reads the player's colour, the cells and the rack; only a complete
// reading clears the board (through the host) and fills it, and sets the rack and origin. Then
// moves the dialog off the board, restores the Z-order and reports on the status line: the
// completion time, or why nothing was read (no board; a board found at N% that could not be
// read, with the places named). Anything but Read leaves the board, rack and origin as they were.
// why, when given, gets the status line's reason for anything but Read. The pause after the
// raise is waited on the clock: for hosts without a loop of their own.
[[nodiscard]] ScanOutcome ScanGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                     CQwertyBoard& board, std::string* why = nullptr);

// The same in two halves around the pause, for hosts that serve events meanwhile. BeginScan
// says "Scanning...", shows the wait cursor and raises the game; false (said, with why) when
// there is no game. FinishScan, kScanRaisePauseMs later, does the rest (startMs: when the scan
// began), a game gone meanwhile included.
[[nodiscard]] bool BeginScan(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, std::string* why = nullptr);
[[nodiscard]] ScanOutcome FinishScan(const DesktopServices& desktop, IPlayHost& host, WindowHandle game,
                                     BoardPlacement& origin, CQwertyBoard& board, std::int64_t startMs,
                                     std::string* why = nullptr);
