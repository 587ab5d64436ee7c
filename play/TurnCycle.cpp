#include "play/TurnCycle.h"

#include "play/PlayGeometry.h"
#include "play/TurnWatcher.h"
#include "platform/DesktopInput.h"
#include "platform/WindowCapture.h"

namespace {

constexpr int kPromptCount = 4;
// The windows' own prompts need no board origin.
constexpr int kFirstWindowPrompt = 3;
const char* const kGameClosedText = "The game has closed, watching for a new table";
const char* const kGameRaisedText = "Another window lay over the game: the game was raised";

bool LocateWatchedBoard(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                        WatchState& state)
{
    if (LocateBoard(desktop, game, origin)) {
        state.located = game;
        return true;
    }
    // Covered for a moment (a prompt over the board, a bubble of the browser): the last place
    // stands until the board is seen elsewhere.
    if (state.located == game)
        return true;
    state.located = kNoWindow;
    // The dialog may lie over the board; moved, it shows the board to the next look.
    MoveDialogOffWatchedPixels(desktop.windows, host.DialogWindow(), game, nullptr);
    return false;
}

}  // namespace

TurnLook LookAtGame(const DesktopServices& desktop, IPlayHost& host, WindowHandle game, BoardPlacement& origin,
                    WatchState& state, bool alwaysPlayAgain)
{
    if (game == kNoWindow || !desktop.windows.IsWindow(game)) {
        state.located = kNoWindow;
        host.SetStatus(Padded(kGameClosedText));
        return TurnLook::GameGone;
    }
    // Once only, so that a window that stays on top (or a desktop that refuses the raise) does
    // not keep the game from being read.
    const bool known = state.located == game;
    if (!state.gameJustRaised && RaiseGameIfCovered(desktop.windows, host.DialogWindow(), game, known ? &origin : nullptr)) {
        state.gameJustRaised = true;
        host.SetStatus(Padded(kGameRaisedText));
        return TurnLook::GameRaised;
    }
    state.gameJustRaised = false;
    const bool located = LocateWatchedBoard(desktop, host, game, origin, state);
    // Pixels just uncovered are read on the next look, once the game has drawn them.
    if (located && !state.dialogJustMoved
        && MoveDialogOffWatchedPixels(desktop.windows, host.DialogWindow(), game, &origin)) {
        state.dialogJustMoved = true;
        return TurnLook::DialogMoved;
    }
    state.dialogJustMoved = false;
    for (int k = located ? 1 : kFirstWindowPrompt; k <= kPromptCount; ++k)
        if ((state.promptPauseMs = HandleGamePrompt(k, desktop, host, game, origin, alwaysPlayAgain)) > 0)
            return TurnLook::PromptAnswered;
    if (!located)
        return TurnLook::BoardHidden;
    const ImagePoint probe = play_geometry::Offset(origin, play_geometry::kTurnProbe);
    Rgb colour;
    if (!ReadGamePixel(desktop.windows, desktop.capture, game, probe.x, probe.y, colour))
        return TurnLook::Unreadable;
    if (!IsPlayersTurn(colour.green)) {
        host.SetStatus(Padded("Opponents turn"));
        return TurnLook::OpponentsTurn;
    }
    return TurnLook::PlayersTurn;
}
