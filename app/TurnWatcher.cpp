#include "app/TurnWatcher.h"

#include <string>

#include "app/PlayGeometry.h"
#include "platform/DesktopInput.h"
#include "platform/GameSite.h"
#include "platform/WindowCapture.h"

namespace pg = play_geometry;

namespace {

constexpr int kPromptPauseMs = 10000;
constexpr int kWaitingForPlayersPauseMs = 20000;

bool IsPromptPixel(Rgb colour)
{
    return colour.red > 200 && colour.blue > 200;
}

bool Contains(const DesktopRect& rect, ImagePoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool Overlap(const DesktopRect& a, const DesktopRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The wait serves events, so that a close or the switch is heard within it.
void ClickAndWait(const DesktopServices& desktop, IPlayHost& host, ImagePoint screen, const char* status, int ms)
{
    host.SetStatus(status);
    ClickAt(desktop, screen);
    const CursorShape before = desktop.cursor.SetCursor(CursorShape::Wait);
    WaitPumping(desktop.clock, desktop.pump, ms, [&host] { return host.StopRequested() || !host.IsAutoMode(); });
    desktop.cursor.SetCursor(before);
}

}  // namespace

bool IsPlayersTurn(int green)
{
    return green >= 1 && green <= 99;
}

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

bool HandleGamePrompt(int k, const DesktopServices& desktop, IPlayHost& host, WindowHandle game, ImagePoint origin,
                      bool alwaysPlayAgain)
{
    if (!alwaysPlayAgain)
        return false;
    if (k == 1 || k == 2) {
        const pg::InGamePrompt& prompt = k == 1 ? pg::kPrompt1 : pg::kPrompt2;
        const ImagePoint probe = pg::Offset(origin, prompt.probe);
        Rgb colour;
        if (!ReadGamePixel(desktop.windows, desktop.capture, game, probe.x, probe.y, colour) || !IsPromptPixel(colour))
            return false;
        ImagePoint click = pg::Offset(origin, prompt.click);
        desktop.windows.ClientToScreen(game, click);
        ClickAndWait(desktop, host, click, "Waiting .", kPromptPauseMs);
        return true;
    }
    if (k != 3 && k != 4)
        return false;
    const std::string title(k == 3 ? game_site::kWaitingForPlayersTitle : game_site::kPlayAgainTitle);
    const WindowHandle window = desktop.windows.FindByExactTitle(title);
    DesktopRect dialog;
    const bool dialogKnown = desktop.windows.WindowRect(host.DialogWindow(), dialog);
    ImagePoint white;
    if (window == kNoWindow
        || !FindWhitePixel(desktop.windows, desktop.capture, window, white, dialogKnown ? &dialog : nullptr)
        || !desktop.windows.ClientToScreen(window, white))
        return false;
    ClickAndWait(desktop, host, white, k == 3 ? "Waiting .." : "Waiting ...",
                 k == 3 ? kWaitingForPlayersPauseMs : kPromptPauseMs);
    return true;
}

bool MoveDialogOffWatchedPixels(IWindowService& windows, WindowHandle dialog, WindowHandle game,
                                const ImagePoint* origin)
{
    DesktopRect frame, client;
    ImagePoint anchor = origin ? *origin : ImagePoint{0, 0};
    if (!windows.WindowRect(dialog, frame) || !windows.ClientRect(game, client)
        || !windows.ClientToScreen(game, anchor))
        return false;
    bool covered = false;
    if (origin) {
        for (const ImagePoint& from : {pg::kPrompt1.probe, pg::kPrompt2.probe, pg::kTurnProbe, pg::kSubmit}) {
            ImagePoint probe = pg::Offset(*origin, from);
            covered = covered || (windows.ClientToScreen(game, probe) && Contains(frame, probe));
        }
    } else {
        covered = Overlap(frame, {anchor.x, anchor.y, anchor.x + client.Width(), anchor.y + client.Height()});
    }
    return covered && windows.MoveWindow(dialog, {anchor.x - frame.Width(), anchor.y});
}
