/*
 * Clears what stands between automatic mode and the board's pixels, and answers the game's
 * prompts. It clicks in-game prompts and the game's prompt windows, tests the turn pixel's green
 * channel, and keeps the dialog and other windows off what is read. WatchedArea is the shared
 * geometry: with a board placement, the screen box from the board corner to the farthest probe;
 * without one, the quarter the board is located from. MoveDialogOffWatchedPixels and
 * GameCoveredByOtherWindow both test a window frame against that area. Clicks return their pause
 * rather than waiting, so the caller does the waiting.
 */
#include "play/TurnWatcher.h"

#include <algorithm>
#include <string>

#include "play/PlayGeometry.h"
#include "platform/DesktopInput.h"
#include "platform/GameSite.h"
#include "platform/WindowCapture.h"
#include "screen/FindTemplate.h"

namespace pg = play_geometry;

namespace {

// Pauses in ms handed back after a click: the waiting-for-players window (k 3) gets the longer
// one, and every other prompt gets the shorter.
constexpr int kPromptPauseMs = 10000;
constexpr int kWaitingForPlayersPauseMs = 20000;

// Green is not tested; only red and blue must both exceed 200.
bool IsPromptPixel(Rgb colour)
{
    return colour.red > 200 && colour.blue > 200;
}

// Half-open: a rect from 0 to 10 holds x 9 but not x 10.
bool Contains(const DesktopRect& rect, ImagePoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Strict comparisons, so rects that only touch (a.right == b.left) do not overlap.
bool Overlap(const DesktopRect& a, const DesktopRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The click; the game's time to answer it is the caller's to wait, as every wait of a turn.
int ClickPrompt(const DesktopServices& desktop, IPlayHost& host, ImagePoint screen, const char* status, int pauseMs)
{
    host.SetStatus(status);
    ClickAt(desktop, screen);
    return pauseMs;
}

}  // namespace

// Inclusive on both ends: green 0 or 100 and above reads as the opponent's turn, while 50 reads as
// the player's.
bool IsPlayersTurn(int green)
{
    return green >= 1 && green <= 99;
}

// Scans the captured client area top to bottom, left to right, and returns the first pure white
// pixel in client coordinates. skip is tested in screen coordinates by adding the client origin,
// so pixels under that rect are passed over. It returns false when the capture fails or nothing is
// white.
bool FindWhitePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, ImagePoint& point,
                    const DesktopRect* skip)
{
    CxImage client;
    ImagePoint onScreen{0, 0};
    if (!CaptureClientArea(windows, capture, window, client) || !windows.ClientToScreen(window, onScreen))
        return false;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            if (skip && Contains(*skip, {onScreen.x + x, onScreen.y + y}))
                continue;
            const Rgb colour = PixelAt(client, x, y);
            if (colour.red == 255 && colour.green == 255 && colour.blue == 255) {
                point = {x, y};
                return true;
            }
        }
    return false;
}

// Prompts 1 and 2 are drawn in the game, probed and clicked at board-relative points. Prompts 3
// and 4 are separate windows found by exact title and clicked on their first white pixel. The
// result is the pause to wait, or 0 when nothing was clicked, which also covers any k outside 1 to
// 4 and every k without alwaysPlayAgain.
int HandleGamePrompt(int k, const DesktopServices& desktop, IPlayHost& host, WindowHandle game, const BoardPlacement& origin,
                     bool alwaysPlayAgain)
{
    if (!alwaysPlayAgain)
        return 0;
    if (k == 1 || k == 2) {
        const pg::InGamePrompt& prompt = k == 1 ? pg::kPrompt1 : pg::kPrompt2;
        const ImagePoint probe = pg::Offset(origin, prompt.probe);
        Rgb colour;
        // An unreadable probe or a colour that is not the prompt's returns 0, so the caller goes
        // on to the next k.
        if (!ReadGamePixel(desktop.windows, desktop.capture, game, probe.x, probe.y, colour) || !IsPromptPixel(colour))
            return 0;
        ImagePoint click = pg::Offset(origin, prompt.click);
        if (!desktop.windows.ClientToScreen(game, click))
            return 0;
        return ClickPrompt(desktop, host, click, "Waiting .", kPromptPauseMs);
    }
    if (k != 3 && k != 4)
        return 0;
    const std::string title(k == 3 ? game_site::kWaitingForPlayersTitle : game_site::kPlayAgainTitle);
    const WindowHandle window = desktop.windows.FindByExactTitle(title);
    DesktopRect dialog;
    const bool dialogKnown = desktop.windows.WindowRect(host.DialogWindow(), dialog);
    ImagePoint white;
    // The white pixel of the dialog's own frame is skipped when that frame is known. The pixel
    // found is a client point of the prompt window, converted in place to the screen point ClickAt
    // needs.
    if (window == kNoWindow
        || !FindWhitePixel(desktop.windows, desktop.capture, window, white, dialogKnown ? &dialog : nullptr)
        || !desktop.windows.ClientToScreen(window, white))
        return 0;
    return ClickPrompt(desktop, host, white, k == 3 ? "Waiting .." : "Waiting ...",
                       k == 3 ? kWaitingForPlayersPauseMs : kPromptPauseMs);
}

namespace {

// What the watcher reads, on the screen: with a located board the area from the board's
// top-left corner to the last probe, and whether frame holds one of the probes; without, the
// quarter the board is located from, and whether frame overlaps it.
bool WatchedArea(IWindowService& windows, WindowHandle game, const BoardPlacement* board, const DesktopRect& frame,
                 DesktopRect& area, bool& covered)
{
    DesktopRect client;
    ImagePoint clientTopLeft{0, 0};
    if (!windows.ClientRect(game, client) || !windows.ClientToScreen(game, clientTopLeft))
        return false;
    covered = false;
    if (board) {
        ImagePoint corner = pg::Offset(*board, {0, 0});
        if (!windows.ClientToScreen(game, corner))
            return false;
        // The area starts as the 1-by-1 corner and grows to hold each probe, with +1 because right
        // and bottom are exclusive. At zoom 1 with origin (100, 200) and the client at screen (0,
        // 0), kSubmit lands at (511, 571) and is the farthest, so area becomes {100, 200, 512,
        // 572}.
        area = {corner.x, corner.y, corner.x + 1, corner.y + 1};
        for (const ImagePoint& from : {pg::kPrompt1.probe, pg::kPrompt2.probe, pg::kTurnProbe, pg::kSubmit}) {
            ImagePoint probe = pg::Offset(*board, from);
            if (!windows.ClientToScreen(game, probe))
                return false;
            // Here covering means the frame holds a probe point itself; overlapping the box
            // between probes is not enough.
            covered = covered || Contains(frame, probe);
            area.right = std::max(area.right, probe.x + 1);
            area.bottom = std::max(area.bottom, probe.y + 1);
        }
        return true;
    }
    // Without a board, the quarter's client coordinates are shifted by the client's screen origin,
    // and any overlap counts as covering.
    const ClientRegion quarter = QuadrantRegion(client.Width(), client.Height(), kLabelQuadrant);
    area = {clientTopLeft.x + quarter.left, clientTopLeft.y + quarter.top, clientTopLeft.x + quarter.right,
            clientTopLeft.y + quarter.bottom};
    covered = Overlap(frame, area);
    return true;
}

}  // namespace

bool MoveDialogOffWatchedPixels(IWindowService& windows, WindowHandle dialog, WindowHandle game,
                                const BoardPlacement* board)
{
    DesktopRect frame, area;
    bool covered = false;
    if (!windows.WindowRect(dialog, frame) || !WatchedArea(windows, game, board, frame, area, covered) || !covered)
        return false;
    // Beside the area, its top level with the area's: on its left, as the scan puts it, unless
    // only the right side keeps the whole window on the desktop.
    const DesktopRect desktop = windows.DesktopSize();
    // The area's left edge minus the dialog's width. With area.left 100 and a frame 300 wide, to.x
    // is -200. If the desktop starts at 0 and 512 + 300 fits on the right, the dialog goes to x
    // 512 instead; if neither side fits, it stays on the left.
    ImagePoint to{area.left - frame.Width(), area.top};
    if (to.x < desktop.left && area.right + frame.Width() <= desktop.right)
        to.x = area.right;
    return windows.MoveWindow(dialog, to);
}

bool GameCoveredByOtherWindow(IWindowService& windows, WindowHandle dialog, WindowHandle game,
                              const BoardPlacement* board)
{
    // Reaching the game in the list ends the walk with false, so only windows listed before it are
    // tested. Unlike the dialog's test, any overlap of the watched area counts here.
    for (const WindowHandle window : windows.TopLevelWindows()) {
        if (window == game)
            return false;
        if (window == dialog || !windows.IsVisible(window) || windows.IsMinimised(window))
            continue;
        // The game's own prompt windows belong over it.
        const std::string title = windows.Title(window);
        if (title == game_site::kPlayAgainTitle || title == game_site::kWaitingForPlayersTitle)
            continue;
        DesktopRect frame, area;
        bool covered = false;
        if (windows.WindowRect(window, frame) && WatchedArea(windows, game, board, frame, area, covered)
            && Overlap(frame, area))
            return true;
    }
    return false;
}

bool RaiseGameIfCovered(IWindowService& windows, WindowHandle dialog, WindowHandle game, const BoardPlacement* board)
{
    if (!GameCoveredByOtherWindow(windows, dialog, game, board))
        return false;
    (void)windows.BringToTop(game);
    (void)windows.BringToTop(dialog);
    // True whenever a covering window was found, even if a raise failed. The game goes up first
    // and then the dialog, so the dialog ends above the game.
    return true;
}
