#include "play/GameScan.h"

#include <cstdio>

#include "board/QwertyBoard.h"
#include "platform/DesktopInput.h"
#include "platform/WindowCapture.h"
#include "screen/BoardReader.h"
#include "screen/RecognitionGeometry.h"
#include "screen/ScanImage.h"
#include "screen/ScanReport.h"

namespace bg = board_geometry;

namespace {

const char* const kNoCaptureText = "The game window could not be captured";

void Report(IPlayHost& host, std::string* why, const StatusText& text)
{
    host.SetStatus(text);
    if (why)
        *why = text.text;
}

bool IsGame(const DesktopServices& desktop, WindowHandle game)
{
    return game != kNoWindow && desktop.windows.IsWindow(game);
}

}  // namespace

std::string ScanCompletionText(std::int64_t ms)
{
    if (ms < 0)
        ms = 0;
    char millis[8];
    std::snprintf(millis, sizeof millis, "%03d", static_cast<int>(ms % 1000));
    return "Scanning completion time: " + std::to_string(ms / 1000) + "." + millis + " seconds";
}

void MoveDialogOffBoard(IWindowService& windows, WindowHandle dialog, WindowHandle game, const BoardPlacement& origin)
{
    DesktopRect r;
    ImagePoint p = origin.Origin();
    if (!windows.WindowRect(dialog, r) || !windows.ClientToScreen(game, p))
        return;
    const int width = origin.Length(bg::kCaptureWidth), height = origin.Length(bg::kCaptureHeight);
    const bool overlaps = r.right >= p.x && r.left <= p.x + width - 1 && r.bottom >= p.y && r.top <= p.y + height - 1;
    const ImagePoint beside{p.x - r.Width(), p.y};
    // A dialog already beside the board (it touches it) stays: a move to where it is would only
    // keep the window manager and the scan waiting for each other. Best effort otherwise: a
    // dialog that stays where it is hides nothing the scan has already read.
    if (overlaps && !(ImagePoint{r.left, r.top} == beside))
        (void)windows.MoveWindow(dialog, beside);
}

bool BeginScan(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, std::string* why)
{
    if (!IsGame(desktop, game)) {
        Report(host, why, Padded(kGameNotValidText));
        return false;
    }
    host.SetStatus(Padded("Scanning..."));
    desktop.cursor.SetCursor(CursorShape::Wait);
    // Raising is best effort: a window left over the board makes the reading fail with its
    // reason, never read wrong.
    (void)desktop.windows.SetTopmost(game, true);
    return true;
}

ScanOutcome ScanGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                     CQwertyBoard& board, std::string* why)
{
    const std::int64_t start = desktop.clock.NowMs();
    if (!BeginScan(desktop, host, game, why))
        return ScanOutcome::NoGame;
    PauseWithWaitCursor(desktop.cursor, desktop.clock, kScanRaisePauseMs);
    return FinishScan(desktop, host, game, origin, board, start, why);
}

ScanOutcome FinishScan(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                       CQwertyBoard& board, std::int64_t startMs, std::string* why)
{
    if (!IsGame(desktop, game)) {
        desktop.cursor.SetCursor(CursorShape::Arrow);
        Report(host, why, Padded(kGameNotValidText));
        return ScanOutcome::NoGame;
    }
    // One capture of the whole client area while the game is on top; a failed capture ends
    // the scan rather than being read.
    CxImage client;
    ReferenceBitmaps references;
    const bool captured = CaptureClientArea(desktop.windows, desktop.capture, game, client);
    const bool loaded = desktop.loadBitmap && LoadReferenceBitmaps(desktop.loadBitmap, references);
    ScanReading reading;
    BoardReading cells;
    const ScanStatus status = captured && loaded ? ReadClientImage(client, references, reading, cells) : ScanStatus::NoBoard;
    if (status == ScanStatus::Read) {
        host.ClearBoard();
        ApplyReading(cells, board);
        host.SetRack(cells.rack);
        board.InvalidateAll();
        origin = reading.placement;
    }
    if (status != ScanStatus::NoBoard)
        MoveDialogOffBoard(desktop.windows, host.DialogWindow(), game, reading.placement);

    // Restoring the Z-order is best effort: a window that has gone has no place to keep.
    (void)desktop.windows.SetTopmost(game, false);
    (void)desktop.windows.BringToTop(host.DialogWindow());
    desktop.cursor.SetCursor(CursorShape::Arrow);
    host.SetStatus(Padded(ScanCompletionText(desktop.clock.NowMs() - startMs)));
    if (!captured) {
        Report(host, why, Padded(kNoCaptureText));
        return ScanOutcome::NoBoard;
    }
    switch (status) {
    case ScanStatus::Read:
        return ScanOutcome::Read;
    case ScanStatus::NoBoard:
        Report(host, why, ScanFailureText(status, reading));
        return ScanOutcome::NoBoard;
    case ScanStatus::OutsidePicture:
    case ScanStatus::Unreadable:
        break;
    }
    Report(host, why, Padded(ScanFailureText(status, reading)));
    return ScanOutcome::Unreadable;
}
