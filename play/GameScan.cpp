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

constexpr int kRaisePauseMs = 500;

const char* const kNoCaptureText = "The game window could not be captured";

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

ScanOutcome ScanGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                     CQwertyBoard& board, std::string* why)
{
    auto report = [&host, why](const StatusText& text) {
        host.SetStatus(text);
        if (why)
            *why = text.text;
    };
    if (game == kNoWindow || !desktop.windows.IsWindow(game)) {
        report(Padded(kGameNotValidText));
        return ScanOutcome::NoGame;
    }
    host.SetStatus(Padded("Scanning..."));
    const std::int64_t start = desktop.clock.NowMs();
    desktop.cursor.SetCursor(CursorShape::Wait);
    // Raising is best effort: a window left over the board makes the reading fail with its
    // reason, never read wrong.
    (void)desktop.windows.SetTopmost(game, true);
    PauseWithWaitCursor(desktop.cursor, desktop.clock, kRaisePauseMs);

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
    host.SetStatus(Padded(ScanCompletionText(desktop.clock.NowMs() - start)));
    if (!captured) {
        report(Padded(kNoCaptureText));
        return ScanOutcome::NoBoard;
    }
    switch (status) {
    case ScanStatus::Read:
        return ScanOutcome::Read;
    case ScanStatus::NoBoard:
        report(ScanFailureText(status, reading));
        return ScanOutcome::NoBoard;
    case ScanStatus::OutsidePicture:
    case ScanStatus::Unreadable:
        break;
    }
    report(Padded(ScanFailureText(status, reading)));
    return ScanOutcome::Unreadable;
}
