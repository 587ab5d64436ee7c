/*
 * Helpers for the turn watcher. IsPlayersTurn maps a probed green value to a turn, and
 * FindWhitePixel finds the first pure white pixel of a window's client area. When
 * always-play-again is on, HandleGamePrompt answers one of four prompt kinds: kinds 1 and 2 appear
 * inside the game and are detected and clicked at fixed offsets from the board. Kinds 3 and 4 are
 * separate windows found by exact title and clicked at their first white pixel. Each answer is a
 * click followed by a wait with dots on the status line.
 */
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
    // Red and blue both above 200; green is not looked at.
    return colour.red > 200 && colour.blue > 200;
}

void ClickAndWait(const DesktopServices& desktop, IPlayHost& host, ImagePoint screen, const char* status, int ms)
{
    host.SetStatus(status);
    ClickAt(desktop, screen);
    PauseWithWaitCursor(desktop.cursor, desktop.clock, ms);
}

}  // namespace

bool IsPlayersTurn(int green)
{
    // Inclusive: 0 and anything from 100 up are not the player's turn.
    return green >= 1 && green <= 99;
}

bool FindWhitePixel(IWindowService& windows, IScreenCapture& capture, WindowHandle window, ImagePoint& point)
{
    CxImage client;
    if (!CaptureClientArea(windows, capture, window, client))
        return false;
    // Row by row from the top left, so the first white pixel is the topmost, then leftmost.
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const Rgb colour = PixelAt(client, x, y);
            if (colour.red == 255 && colour.green == 255 && colour.blue == 255) {
                point = {x, y};
                return true;
            }
        }
    return false;
}

bool HandleGamePrompt(int k, const DesktopServices& desktop, IPlayHost& host, WindowHandle game, const BoardPlacement& origin,
                      bool alwaysPlayAgain)
{
    // Nothing is answered unless the option is on.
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
    // Kinds other than 1 to 4 are ignored.
    if (k != 3 && k != 4)
        return false;
    const std::string title(k == 3 ? game_site::kWaitingForPlayersTitle : game_site::kPlayAgainTitle);
    const WindowHandle window = desktop.windows.FindByExactTitle(title);
    ImagePoint white;
    if (window == kNoWindow || !FindWhitePixel(desktop.windows, desktop.capture, window, white)
        || !desktop.windows.ClientToScreen(window, white))
        return false;
    // Kind 3 waits 20 s, kind 4 10 s, with two or three dots on the status line.
    ClickAndWait(desktop, host, white, k == 3 ? "Waiting .." : "Waiting ...",
                 k == 3 ? kWaitingForPlayersPauseMs : kPromptPauseMs);
    return true;
}
