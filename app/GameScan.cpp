/*
 * Scans a game window into the board model. ScanGame checks that the window exists, raises it,
 * waits, locates the board and times the whole scan. ReadLocatedBoard clears the board, captures
 * its area, moves the dialog aside, reads the colour spot and then the cells and rack. The status
 * line ends on the timing, or on the no-board text when the board was not found.
 */
#include "app/GameScan.h"

#include <cstdio>

#include "board/QwertyBoard.h"
#include "platform/DesktopInput.h"
#include "platform/WindowCapture.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"

namespace bg = board_geometry;

namespace {

constexpr int kRaisePauseMs = 500;

const char* const kNoGameText = " Either the selected game is closed or no longer valid";
const char* const kNoBoardText = "The selected game has no qwerty board";

// The reading once the board is located.
void ReadLocatedBoard(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, ImagePoint origin,
                      CQwertyBoard& board)
{
    host.ClearBoard();
    CxImage capture;
    // The board area is copied before the dialog is moved aside.
    CaptureClientRegion(desktop.windows, desktop.capture, game,
                        {origin.x, origin.y, origin.x + bg::kCaptureWidth, origin.y + bg::kCaptureHeight}, capture);
    MoveDialogOffBoard(desktop.windows, host.DialogWindow(), game, origin);

    // The colour spot is read live, after the dialog has moved out of the way.
    Rgb spot;
    ReadGamePixel(desktop.windows, desktop.capture, game, origin.x + bg::kPlayerColourSpot.x,
                  origin.y + bg::kPlayerColourSpot.y, spot);
    board.m_nPlayerColour = PlayerColourOf(spot);

    CxImage boardPatches, rackPatches;
    // Without a loader both patch images stay empty.
    if (desktop.loadBitmap) {
        desktop.loadBitmap(bg::kBoardPatchBitmapId, boardPatches);
        desktop.loadBitmap(bg::kRackPatchBitmapId, rackPatches);
    }
    // With no board on show, every cell takes the player's colour; the rack is read either way.
    if (IsBoardShown(capture))
        ReadBoard(capture, boardPatches, board);
    else
        board.m_aColour.fill(board.m_nPlayerColour);
    host.SetRack(ReadRack(capture, rackPatches, board.m_nPlayerColour));
    board.InvalidateAll();
}

}  // namespace

std::string ScanCompletionText(std::int64_t ms)
{
    // Negative times print as zero. Example: 12345 gives " Scanning completion time: 12.345
    // seconds" and 7 gives "0.007".
    if (ms < 0)
        ms = 0;
    char millis[8];
    std::snprintf(millis, sizeof millis, "%03d", static_cast<int>(ms % 1000));
    return " Scanning completion time: " + std::to_string(ms / 1000) + "." + millis + " seconds";
}

void MoveDialogOffBoard(IWindowService& windows, WindowHandle dialog, WindowHandle game, ImagePoint origin)
{
    DesktopRect r;
    ImagePoint p = origin;
    // When either rectangle cannot be had, the dialog stays put.
    if (!windows.WindowRect(dialog, r) || !windows.ClientToScreen(game, p))
        return;
    // Inclusive edges: the board spans p.x to p.x + kCaptureWidth - 1, so a dialog merely touching
    // it counts.
    const bool overlaps = r.right >= p.x && r.left <= p.x + bg::kCaptureWidth - 1 && r.bottom >= p.y
        && r.top <= p.y + bg::kCaptureHeight - 1;
    if (overlaps)
        windows.MoveWindow(dialog, {p.x - r.Width(), p.y});
}

ScanOutcome ScanGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, ImagePoint& origin,
                     CQwertyBoard& board)
{
    if (game == kNoWindow || !desktop.windows.IsWindow(game)) {
        host.SetStatus(kNoGameText);
        return ScanOutcome::NoGame;
    }
    host.SetStatus(" Scanning...");
    // The timing includes the 500 ms pause after raising the game.
    const std::int64_t start = desktop.clock.NowMs();
    desktop.cursor.SetCursor(CursorShape::Wait);
    desktop.windows.SetTopmost(game, true);
    PauseWithWaitCursor(desktop.cursor, desktop.clock, kRaisePauseMs);

    const bool located = LocateBoard(desktop, game, origin) != 0;
    if (located)
        ReadLocatedBoard(desktop, host, game, origin, board);

    // The topmost state is undone and the dialog raised whether or not the board was found.
    desktop.windows.SetTopmost(game, false);
    desktop.windows.BringToTop(host.DialogWindow());
    desktop.cursor.SetCursor(CursorShape::Arrow);
    host.SetStatus(ScanCompletionText(desktop.clock.NowMs() - start));
    if (!located) {
        // Overwrites the timing just shown.
        host.SetStatus(kNoBoardText);
        return ScanOutcome::NoBoard;
    }
    return ScanOutcome::Read;
}
