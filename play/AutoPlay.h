#pragma once

#include <array>
#include <functional>

#include "board/TileColour.h"
#include "play/PlayHost.h"
#include "play/Stepped.h"
#include "platform/Desktop.h"
#include "screen/BoardPlacement.h"
#include "screen/CxImage.h"

class CBoardCombination;

// How one run of auto-play ended.
enum class PlayOutcome
{
    Submitted,       // an attempt was accepted and submitted
    Refused,         // refused with automatic mode off: the tiles were taken back
    ListExhausted,   // automatic mode: every row from the selected one on was refused
    Stopped,         // the user moved the pointer, or a tile was not on the rack: laid tiles stay
    NoDropHighlight, // the game never showed where to drop a tile
    NothingPlaced,   // the result lays no new tile
    GameGone,        // the game window went away: a point could not be converted or read
    BoardMoved,      // the board is no longer where the scan found it: what was laid is taken back
    Closing,         // the program was asked to close: laid tiles were taken back
};

// A tile search on the game's rack.
enum class RackSearch
{
    Found,
    Missing,
    Unreadable,  // the rack could not be captured
};

enum class DragResult
{
    Dropped,
    UserMoved,       // released where the user took the pointer
    NoDropHighlight, // released after the limit without the game's highlight
    GameGone,        // released: the game window went away
    Closing,         // released: the program was asked to close
};

// One run of the play command over the result the dialog has selected: every new tile is
// found on the game's rack, dragged onto its cell (a blank gets its letter from the
// chooser), then the submit control says whether the game takes the placement: submitted,
// or taken back and, in automatic mode, the next row tried. The user stops it by moving the
// pointer more than 10 pixels from where it was put (the tiles laid stay: the user has the
// mouse), or by closing the program (the tiles laid are taken back first, so that the next scan
// does not read them as the board's); a game window that goes away ends it too. No run ends with
// a mouse button held down. The run is stepped: its host resumes it after each pause from its
// own loop or timer, so the program stays responsive and a close is heard between two steps.
class CAutoPlayer
{
public:
    static constexpr int kDropHighlightLimitMs = 10000;
    static constexpr int kSubmitWaitMs = 15000;
    // A close takes back the tiles laid within this; what is left after it stays.
    static constexpr int kCloseTakeBackLimitMs = 3000;

    struct Settings
    {
        WindowHandle game = kNoWindow;
        BoardPlacement origin;  // the board origin and the zoom it was found at
        TileColour playerColour = TileColour::Blue;
        int clickDelayMs = 0;
        // After a submit in automatic mode, time for the game to pass the turn on.
        int submitWaitMs = kSubmitWaitMs;
    };

    CAutoPlayer(const DesktopServices& desktop, IPlayHost& host, const Settings& settings);

    // The run after the checks of the game window and the selection. The player outlives it.
    Stepped<PlayOutcome> Run();

    // Told after every attempt that placed tiles: the record and whether the game took it.
    std::function<void(const CBoardCombination& record, bool accepted)> onAttempt;

private:
    enum class Attempt
    {
        Again,  // a refused row was followed by the next one
        Done,
    };
    using PlacedCells = std::array<ImagePoint, 16>;

    // A tile of the letter on the rack: lower case, that letter; upper case, the blank. The
    // grab point is a client point; the first match from the left wins.
    [[nodiscard]] RackSearch FindRackTile(char letter, ImagePoint& grab);
    // Drags from one screen point to another and waits for the game's drop highlight.
    Stepped<DragResult> DragTile(ImagePoint from, ImagePoint to);
    // Moves there and clicks after the click's pause.
    Stepped<void> Click(ImagePoint screen, bool right = false);

    Stepped<Attempt> PlayRecord(const CBoardCombination& record, PlayOutcome& outcome);
    // The board still lies where the scan found it: the game's page can move under its window
    // (a browser's bar appears above it), and no step is taken at a place that is no longer
    // the board's. now: where it lies now, when it was found.
    Stepped<bool> BoardStillThere(BoardPlacement& now);
    // The tiles laid so far taken back at the board's new place; the run ends with BoardMoved.
    Stepped<Attempt> BoardMoved(const PlacedCells& cells, int count, const BoardPlacement& now, bool found,
                                PlayOutcome& outcome);
    // Places one new tile; false when the run must stop.
    Stepped<bool> PlaceTile(char letter, ImagePoint cell, PlayOutcome& outcome);
    Stepped<Attempt> Submit(const CBoardCombination& record, const PlacedCells& cells, int count, PlayOutcome& outcome);
    // Right-clicks the laid cells of an attempt, as the game takes a tile back. On a close the
    // last laid goes first (a blank still waiting for its letter holds the others), with no
    // click delay and within kCloseTakeBackLimitMs. False, with the outcome, when the user took
    // the mouse or the game went away meanwhile.
    Stepped<bool> TakeBack(const PlacedCells& cells, int count, bool closing, PlayOutcome& outcome);
    // The status line of a run that ended early, saying where its tiles are.
    void ReportStop(PlayOutcome outcome);
    // Keeps the pointer on the submit control until the control shows that the game took the
    // click (or a limit passes): a window manager that holds a press back delivers the release
    // where the pointer is by then, and a release elsewhere is no click. True when the game
    // took it.
    Stepped<bool> AwaitSubmitTaken();
    // After a submit in automatic mode: the game's time to pass the turn on, cut short by a
    // close or the game's end.
    Stepped<void> AwaitTurnPassed();
    // FindRackTile on a zoomed game: the rack slots read whole.
    RackSearch FindZoomedRackTile(char letter, ImagePoint& grab);
    // The pointer is more than 10 pixels from where the program put it; automatic mode is
    // switched off then.
    bool UserMoved(ImagePoint screen);
    void SwitchAutoModeOff();
    // False when the game window has gone; the run then ends.
    bool ToScreen(ImagePoint client, ImagePoint& screen);
    bool ReadSubmitProbe(Rgb& colour);
    // The program was asked to close: the run ends at its next step.
    bool Closing() { return m_host.StopRequested(); }

    const DesktopServices& m_desktop;
    IPlayHost& m_host;
    Settings m_settings;
    CxImage m_rackPatches;
    bool m_bBoardHidden = false;  // a BoardMoved end: the board could not be found at all
    bool m_bUserTookMouse = false;
    // Tiles of the last attempt left on the game's board, as far as the run knows.
    bool m_bTilesLeft = false;
    bool m_bTookBack = false;  // a close took tiles back
};
