/*
 * Plays the host's selected results into the game window by driving the pointer. Run takes each
 * selected result in turn. PlayRecord walks that result's cells, and PlaceTile finds each needed
 * letter on the rack, either from a strip at scale 1 or from a full reading when zoomed. DragTile
 * drags the tile with the button held until the drop highlight shows. Submit then reads the submit
 * point's green to click it, or right-clicks the tiles back and moves to the next row in automatic
 * mode. Every step is a Stepped coroutine awaiting Wait and checks for a close, a user's mouse
 * move, the game window and the board's place. The outcome it sets becomes status text in
 * ReportStop.
 */
#include "play/AutoPlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "play/PlayGeometry.h"
#include "play/TurnWatcher.h"
#include "board/QwertyBoard.h"
#include "platform/DesktopInput.h"
#include "platform/WindowCapture.h"
#include "screen/BoardReader.h"
#include "screen/FindTemplate.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"
#include "board/BoardCombination.h"

namespace pg = play_geometry;

namespace {

// The pointer rests on the tile this long before the press, and for kHoldPauseMs after it.
constexpr int kPressPauseMs = 500;
constexpr int kHoldPauseMs = 300;
constexpr int kStepPauseMs = 10;
// The drag path is cut into this many equal integer steps.
constexpr int kSteps = 20;
// The stepping ends by itself; this only bounds it on a desktop of absurd proportions.
constexpr int kMaxSteps = 4 * kSteps;
// While the button is held on the target, the drop probe is read at this interval.
constexpr int kProbeEveryMs = 500;
constexpr int kAfterDropMs = 500;
constexpr int kBeforeChooserMs = 100;
constexpr int kAfterChooserMs = 500;
constexpr int kRecoveryPauseMs = 200;
// Searches that find the letter missing, each followed by two recovery clicks, before the play
// stops.
constexpr int kTileSearches = 6;
constexpr int kNextRowPauseMs = 200;
// Below this green the submit point means the move can be submitted; at or above it, after the
// click, the game has taken the move.
constexpr int kSubmitRefusedGreen = 100;
constexpr int kSubmitTakenProbeMs = 100;
constexpr int kSubmitTakenLimitMs = 3000;
// A board not found is looked for again this long (a window just raised repaints, a browser's
// bubble goes) before the play stops.
constexpr int kBoardLookLimitMs = 1500;
constexpr int kBoardLookEveryMs = 100;
// How often the wait after a submit looks for a close or the game's end.
constexpr int kTurnPassedLookMs = 100;
const char* const kNoDropHighlightText = "The game did not take the tile, autoplay is stopped";

const char* const kBoardMovedText = "The board moved in the game window: nothing more was played there, scan again";
const char* const kBoardHiddenText = "The board can no longer be seen in the game window: nothing more was played, scan again";

bool IsUpper(char ch)
{
    // The cast keeps std::isupper defined for chars with the high bit set.
    return std::isupper(static_cast<unsigned char>(ch)) != 0;
}

PlayOutcome OutcomeOf(DragResult drag)
{
    // Dropped is not a failure; callers map only other results, and Dropped falls through to
    // Stopped.
    switch (drag) {
    case DragResult::UserMoved: return PlayOutcome::Stopped;
    case DragResult::NoDropHighlight: return PlayOutcome::NoDropHighlight;
    case DragResult::GameGone: return PlayOutcome::GameGone;
    case DragResult::Closing: return PlayOutcome::Closing;
    case DragResult::Dropped: break;
    }
    return PlayOutcome::Stopped;
}

// The left button from its press until it is let go, on every way out of a drag (a run destroyed
// between its steps included). The release goes where the pointer is then.
class LeftButtonHold
{
public:
    LeftButtonHold(IPointer& pointer, ImagePoint press, ImagePoint release) : m_pointer(pointer), m_release(release)
    {
        // The press is sent at construction, so the hold and the object's life coincide.
        m_pointer.Send(kPointerLeftDown, press);
    }
    ~LeftButtonHold() { Release(); }
    LeftButtonHold(const LeftButtonHold&) = delete;
    LeftButtonHold& operator=(const LeftButtonHold&) = delete;

    void Release()
    {
        // Release runs once: an explicit release after the drop makes the destructor's call do
        // nothing.
        if (!m_bHeld)
            return;
        m_bHeld = false;
        m_pointer.Send(kPointerLeftUp, m_release);
    }

private:
    IPointer& m_pointer;
    ImagePoint m_release;
    bool m_bHeld = true;
};

// The wait cursor for a whole run, however it ends.
class WaitCursor
{
public:
    // SetCursor returns the shape it replaces, which the destructor restores.
    explicit WaitCursor(ICursor& cursor) : m_cursor(cursor), m_before(cursor.SetCursor(CursorShape::Wait)) {}
    ~WaitCursor() { m_cursor.SetCursor(m_before); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ICursor& m_cursor;
    CursorShape m_before;
};

}  // namespace

CAutoPlayer::CAutoPlayer(const DesktopServices& desktop, IPlayHost& host, const Settings& settings)
    : m_desktop(desktop), m_host(host), m_settings(settings)
{
    // Loaded once; without loadBitmap the patches stay empty.
    if (m_desktop.loadBitmap)
        m_desktop.loadBitmap(BitmapId::RackPatches, m_rackPatches);
}

bool CAutoPlayer::ToScreen(ImagePoint client, ImagePoint& screen)
{
    // ClientToScreen converts in place; screen is assigned only on success, so it is left
    // untouched on failure.
    if (!m_desktop.windows.ClientToScreen(m_settings.game, client))
        return false;
    screen = client;
    return true;
}

bool CAutoPlayer::ReadSubmitProbe(Rgb& colour)
{
    const ImagePoint probe = pg::Offset(m_settings.origin, pg::kSubmit);
    return ReadGamePixel(m_desktop.windows, m_desktop.capture, m_settings.game, probe.x, probe.y, colour);
}

Stepped<void> CAutoPlayer::Click(ImagePoint screen, bool right)
{
    // Move, pause, then click, so the game sees the pointer over the point before the click.
    m_desktop.pointer.Send(kPointerMove, screen);
    co_await Wait{kClickPauseMs};
    SendClick(m_desktop.pointer, screen, right);
}

void CAutoPlayer::SwitchAutoModeOff()
{
    // Toggles only when on, so calling it again changes nothing.
    if (m_host.IsAutoMode())
        m_host.ToggleAutoMode();
}

bool CAutoPlayer::UserMoved(ImagePoint screen)
{
    // m_bUserTookMouse stays set for the rest of the run and picks the status text.
    if (!CursorMoved(m_desktop.pointer, screen))
        return false;
    m_bUserTookMouse = true;
    SwitchAutoModeOff();
    return true;
}

Stepped<PlayOutcome> CAutoPlayer::Run()
{
    // Held for the whole coroutine, so the cursor comes back however the run ends, destruction
    // between steps included.
    const WaitCursor busy(m_desktop.cursor);
    m_host.SetStatus(Padded("Playing..."));
    // Drags go to whatever lies on top: a window that came over the game since the scan goes
    // under it again (best effort; the board is looked for before every step anyway).
    (void)RaiseGameIfCovered(m_desktop.windows, m_host.DialogWindow(), m_settings.game, &m_settings.origin);
    PlayOutcome outcome = PlayOutcome::NothingPlaced;
    // Attempt::Again follows only SelectNextRow, so the next pass reads the newly selected row.
    while (const CBoardCombination* record = m_host.SelectedResult()) {
        if (Closing()) {
            outcome = PlayOutcome::Closing;
            break;
        }
        // The pointer goes back where it was before each result is played.
        const ImagePoint saved = m_desktop.pointer.Position();
        const Attempt next = co_await PlayRecord(*record, outcome);
        m_desktop.pointer.Send(kPointerMove, saved);
        if (next == Attempt::Done)
            break;
    }
    ReportStop(outcome);
    co_return outcome;
}

void CAutoPlayer::ReportStop(PlayOutcome outcome)
{
    // Suffix added when tiles the game still holds are left on the board.
    const char* tiles = m_bTilesLeft ? ", the tiles laid stay on the board" : "";
    switch (outcome) {
    case PlayOutcome::NoDropHighlight:
        m_host.SetStatus(Padded(kNoDropHighlightText));
        break;
    case PlayOutcome::GameGone:
        m_host.SetStatus(kGameNotValidText);
        break;
    case PlayOutcome::BoardMoved:
        m_host.SetStatus(Padded(m_bBoardHidden ? kBoardHiddenText : kBoardMovedText));
        break;
    case PlayOutcome::Stopped:
        m_host.SetStatus(Padded(std::string(m_bUserTookMouse ? "Stopped by the mouse" : "Stopped, a tile is not on the rack")
                                + tiles));
        break;
    case PlayOutcome::Closing:
        m_host.SetStatus(Padded(std::string("Stopped")
                                + (m_bTilesLeft ? tiles : m_bTookBack ? ", the tiles laid were taken back" : "")));
        break;
    // These need no stop message here.
    case PlayOutcome::Submitted:
    case PlayOutcome::Refused:
    case PlayOutcome::ListExhausted:
    case PlayOutcome::NothingPlaced:
        break;
    }
}

Stepped<CAutoPlayer::Attempt> CAutoPlayer::PlayRecord(const CBoardCombination& record, PlayOutcome& outcome)
{
    // Cells not laid stay at ImagePoint{}, which TakeBack and BoardMoved skip.
    PlacedCells cells{};
    int count = 0;
    bool placed = false;
    m_bTilesLeft = false;
    int r = record.m_nRow, c = record.m_nCol;
    ImagePoint target = pg::CellTarget(m_settings.origin, r, c);
    // Stops at the board's edge, at the end of the array or at the end of the line; only ' '
    // positions get a tile, others just advance.
    for (int p = 0; r < CQwertyBoard::kSize && c < CQwertyBoard::kSize && p < static_cast<int>(cells.size())
         && record.m_szLine[p] != '\0';
         ++p) {
        BoardPlacement now;
        // The board is checked before each tile; now.scale > 0 means it was found elsewhere rather
        // than not at all.
        if (record.m_szLine[p] == ' ' && !co_await BoardStillThere(now))
            co_return co_await BoardMoved(cells, count, now, now.scale > 0, outcome);
        // count covers every position up to this one, the unplaced ones included as zero cells.
        count = p + 1;
        if (record.m_szLine[p] == ' ') {
            // Counted before the drag, which a close may end with the tile let go on its cell.
            cells[static_cast<std::size_t>(p)] = target;
            const bool goOn = co_await PlaceTile(record.m_szWord[p], target, outcome);
            // On a close, tiles already let go are taken back last first before the run ends.
            if (!goOn && outcome == PlayOutcome::Closing) {
                if (m_bTilesLeft)
                    co_await TakeBack(cells, count, true, outcome);
                co_return Attempt::Done;
            }
            // The pause follows each placement, a failed one included.
            co_await Wait{m_settings.clickDelayMs};
            if (!goOn)
                co_return Attempt::Done;
            placed = true;
        }
        if (record.m_bVertical)
            ++r;
        else
            ++c;
        target = pg::CellTarget(m_settings.origin, r, c);
    }
    // A result that lays no tile would be tried for ever.
    if (!placed) {
        outcome = PlayOutcome::NothingPlaced;
        co_return Attempt::Done;
    }
    // All tiles are down; the submit decides what happens next.
    co_return co_await Submit(record, cells, count, outcome);
}

Stepped<bool> CAutoPlayer::PlaceTile(char letter, ImagePoint cell, PlayOutcome& outcome)
{
    ImagePoint target;
    // The target's screen point is computed once for every search.
    if (!ToScreen(cell, target)) {
        outcome = PlayOutcome::GameGone;
        co_return false;
    }
    // failed counts only Missing searches; a break with failed below the limit means the game
    // could not be read, reported as GameGone. Six Missing in a row end in Stopped with automatic
    // mode off.
    int failed = 0;
    while (failed < kTileSearches) {
        // A close asked for since the last step is heard before the next press.
        if (Closing()) {
            outcome = PlayOutcome::Closing;
            co_return false;
        }
        ImagePoint grab;
        const RackSearch search = FindRackTile(letter, grab);
        if (search == RackSearch::Missing) {
            ImagePoint first, second;
            // Two clicks at fixed points before the rack is searched again.
            if (!ToScreen(pg::Fixed(m_settings.origin, pg::kRecoveryFirst), first)
                || !ToScreen(pg::Fixed(m_settings.origin, pg::kRecoverySecond), second))
                break;
            co_await Click(first);
            co_await Wait{kRecoveryPauseMs};
            co_await Click(second);
            co_await Wait{kRecoveryPauseMs};
            ++failed;
            continue;
        }
        if (search == RackSearch::Unreadable || !ToScreen(grab, grab))
            break;
        const DragResult drag = co_await DragTile(grab, target);
        // A tile held when a close comes is let go on its cell.
        if (drag == DragResult::Closing || drag == DragResult::Dropped)
            m_bTilesLeft = true;
        if (drag != DragResult::Dropped) {
            outcome = OutcomeOf(drag);
            co_return false;
        }
        // A pointer no longer on the target after the drop means the user moved it.
        if (UserMoved(target)) {
            outcome = PlayOutcome::Stopped;
            co_return false;
        }
        ImagePoint key;
        // An upper-case letter is a blank: its letter is picked in the chooser; without a chooser
        // point nothing is clicked.
        if (IsUpper(letter) && pg::ChooserPoint(m_settings.origin, letter, key)) {
            co_await Wait{kBeforeChooserMs};
            if (!ToScreen(key, key))
                break;
            co_await Click(key);
            if (UserMoved(key)) {
                outcome = PlayOutcome::Stopped;
                co_return false;
            }
            co_await Wait{kAfterChooserMs};
        }
        co_return true;
    }
    if (failed < kTileSearches) {
        outcome = PlayOutcome::GameGone;
        co_return false;
    }
    SwitchAutoModeOff();
    outcome = PlayOutcome::Stopped;
    co_return false;
}

Stepped<CAutoPlayer::Attempt> CAutoPlayer::Submit(const CBoardCombination& record, const PlacedCells& cells, int count,
                                                  PlayOutcome& outcome)
{
    // A close before the submit takes the tiles back, last first.
    if (Closing()) {
        co_await TakeBack(cells, count, true, outcome);
        co_return Attempt::Done;
    }
    BoardPlacement now;
    if (!co_await BoardStillThere(now))
        co_return co_await BoardMoved(cells, count, now, now.scale > 0, outcome);
    Rgb probe;
    if (!ReadSubmitProbe(probe)) {
        outcome = PlayOutcome::GameGone;
        co_return Attempt::Done;
    }
    // Read before the click: a low green means the game would take the move.
    const bool accepted = probe.green < kSubmitRefusedGreen;
    if (onAttempt)
        onAttempt(record, accepted);
    if (accepted) {
        ImagePoint submit;
        if (!ToScreen(pg::Offset(m_settings.origin, pg::kSubmit), submit)) {
            outcome = PlayOutcome::GameGone;
            co_return Attempt::Done;
        }
        co_await Click(submit);
        // From here the laid tiles belong to the submitted move.
        m_bTilesLeft = false;
        // Once the game has taken the move the mouse is the user's again: a move of it then
        // stops nothing (it may be the user switching automatic mode on).
        const bool taken = co_await AwaitSubmitTaken();
        // A mouse move counts as a stop only if the game never showed the move taken.
        outcome = !taken && UserMoved(submit) ? PlayOutcome::Stopped : PlayOutcome::Submitted;
        m_host.SetStatus("Waiting");
        if (m_host.IsAutoMode())
            co_await AwaitTurnPassed();
        m_host.SetStatus("");
        co_return Attempt::Done;
    }
    // Refused: the tiles go back in the order laid; false means TakeBack already set the outcome.
    if (!co_await TakeBack(cells, count, false, outcome))
        co_return Attempt::Done;
    // A close heard while the tiles went back ends the run now that they are back.
    if (Closing())
        outcome = PlayOutcome::Closing;
    else if (!m_host.IsAutoMode())
        outcome = PlayOutcome::Refused;
    else if (!m_host.SelectNextRow()) {
        m_host.ToggleAutoMode();
        m_host.SetStatus(Padded("A lot of unacceptable, autoplay is stopped"));
        outcome = PlayOutcome::ListExhausted;
    } else {
        co_await Wait{kNextRowPauseMs};
        co_return Attempt::Again;
    }
    co_return Attempt::Done;
}

Stepped<void> CAutoPlayer::AwaitTurnPassed()
{
    const std::int64_t start = m_desktop.clock.NowMs();
    for (;;) {
        // Sleeps at most 100 ms at a time, so a close or a vanished game is noticed within that.
        const std::int64_t left = m_settings.submitWaitMs - (m_desktop.clock.NowMs() - start);
        if (left <= 0 || Closing() || !m_desktop.windows.IsWindow(m_settings.game))
            co_return;
        co_await Wait{static_cast<int>(std::min<std::int64_t>(left, kTurnPassedLookMs))};
    }
}

Stepped<bool> CAutoPlayer::BoardStillThere(BoardPlacement& now)
{
    constexpr double kSamePlacePixels = 0.5;
    constexpr double kSameZoom = 0.005;
    // now starts as the scanned placement.
    now = m_settings.origin;
    const std::int64_t start = m_desktop.clock.NowMs();
    while (!LocateBoard(m_desktop, m_settings.game, now)) {
        if (m_desktop.clock.NowMs() - start >= kBoardLookLimitMs || Closing()) {
            // scale 0 marks the board as not found; callers test now.scale > 0.
            now.scale = 0;
            co_return false;
        }
        co_await Wait{kBoardLookEveryMs};
    }
    const BoardPlacement& then = m_settings.origin;
    // Same place within half a pixel and same zoom within 0.5%; x 100.0 then 100.4 matches, 100.6
    // does not.
    co_return std::abs(now.x - then.x) < kSamePlacePixels && std::abs(now.y - then.y) < kSamePlacePixels
        && std::abs(now.scale - then.scale) < kSameZoom;
}

Stepped<CAutoPlayer::Attempt> CAutoPlayer::BoardMoved(const PlacedCells& cells, int count, const BoardPlacement& now,
                                                      bool found, PlayOutcome& outcome)
{
    outcome = m_desktop.windows.IsWindow(m_settings.game) ? PlayOutcome::BoardMoved : PlayOutcome::GameGone;
    // Where the board cannot be seen (another window came over it), nothing is clicked at all.
    m_bBoardHidden = !found;
    if (!found)
        co_return Attempt::Done;
    PlacedCells moved{};
    for (int p = 0; p < count; ++p) {
        const ImagePoint old = cells[static_cast<std::size_t>(p)];
        // Each laid cell is mapped from the old placement to board coordinates and then to pixels
        // in the new one; empty cells stay empty.
        if (old != ImagePoint{})
            moved[static_cast<std::size_t>(p)] = now.Pixel(m_settings.origin.FromPixel(old));
    }
    // TakeBack may overwrite the outcome; when it succeeds, BoardMoved or GameGone is kept.
    const PlayOutcome why = outcome;
    if (co_await TakeBack(moved, count, false, outcome))
        outcome = why;
    co_return Attempt::Done;
}

Stepped<bool> CAutoPlayer::TakeBack(const PlacedCells& cells, int count, bool closing, PlayOutcome& outcome)
{
    const std::int64_t start = m_desktop.clock.NowMs();
    // On a close the last tile laid comes back first.
    const bool lastFirst = closing;
    for (int i = 0; i < count; ++i) {
        const ImagePoint cell = cells[static_cast<std::size_t>(lastFirst ? count - 1 - i : i)];
        if (cell == ImagePoint{})
            continue;
        // A close heard midway switches the rest to closing mode: no pause between clicks, and a
        // time limit.
        closing = closing || Closing();
        if (closing && m_desktop.clock.NowMs() - start >= kCloseTakeBackLimitMs) {
            outcome = PlayOutcome::Closing;
            co_return false;
        }
        ImagePoint screen;
        if (!ToScreen(cell, screen)) {
            outcome = PlayOutcome::GameGone;
            co_return false;
        }
        // A right click on a laid cell takes its tile back.
        co_await Click(screen, true);
        m_bTookBack = m_bTookBack || closing;
        if (UserMoved(screen)) {
            outcome = PlayOutcome::Stopped;
            co_return false;
        }
        if (!closing)
            co_await Wait{m_settings.clickDelayMs};
    }
    // Every laid tile is back on the rack.
    m_bTilesLeft = false;
    if (closing)
        outcome = PlayOutcome::Closing;
    co_return true;
}

Stepped<bool> CAutoPlayer::AwaitSubmitTaken()
{
    const std::int64_t start = m_desktop.clock.NowMs();
    for (;;) {
        Rgb probe;
        if (!ReadSubmitProbe(probe))
            co_return false;
        // The green rising to or past the threshold shows the game has taken the move.
        if (probe.green >= kSubmitRefusedGreen)
            co_return true;
        if (m_desktop.clock.NowMs() - start >= kSubmitTakenLimitMs || Closing())
            co_return false;
        co_await Wait{kSubmitTakenProbeMs};
    }
}

RackSearch CAutoPlayer::FindRackTile(char letter, ImagePoint& grab)
{
    // At any zoom but 1 (beyond 0.001) the rack is read from the whole client area.
    if (std::abs(m_settings.origin.scale - 1) > 1e-3)
        return FindZoomedRackTile(letter, grab);
    const ImagePoint origin = m_settings.origin.Origin();
    CxImage strip;
    if (!CaptureClientRegion(m_desktop.windows, m_desktop.capture, m_settings.game,
                             {origin.x, origin.y + pg::kRackLineY, origin.x + pg::kRackStripWidth,
                              origin.y + pg::kRackLineY + pg::kRackStripHeight},
                             strip))
        return RackSearch::Unreadable;
    const bool blank = IsUpper(letter);
    CxImage tile;
    // Scans row 0 of the strip for a tile's left edge, judged by the red channel of each pixel and
    // the one before it.
    for (int e = pg::kRackFirstEdge; e <= pg::kRackStripWidth; ++e) {
        const int cur = PixelAt(strip, e, 0).red;
        const int prev = PixelAt(strip, e - 1, 0).red;
        if (!IsRackTileEdge(cur, prev, m_settings.playerColour, RackEdgeRule::Search))
            continue;
        CopyRegion(strip, e, 0, board_geometry::kRackTileWidth, board_geometry::kRackTileHeight, tile);
        const char found = ClassifyRackTile(tile, m_rackPatches, m_settings.playerColour);
        // A blank is sought as '?' whatever letter it is to stand for.
        if ((blank && found == '?') || (!blank && found == letter)) {
            // The grab point lies at a fixed offset from the found edge.
            grab = {origin.x + e + pg::kGrabDx, origin.y + pg::kGrabY};
            return RackSearch::Found;
        }
    }
    return RackSearch::Missing;
}

RackSearch CAutoPlayer::FindZoomedRackTile(char letter, ImagePoint& grab)
{
    ReadingSheets sheets;
    CxImage client;
    if (!m_desktop.loadBitmap || !m_desktop.loadBitmap(BitmapId::OptionsLabel, sheets.label)
        || !m_desktop.loadBitmap(BitmapId::BoardSheet, sheets.board) || !m_desktop.loadBitmap(BitmapId::RackSheet, sheets.rack)
        || !CaptureClientArea(m_desktop.windows, m_desktop.capture, m_settings.game, client))
        return RackSearch::Unreadable;
    // Other places may be covered (the pointer lies on the board after a drop); the slots are
    // read one by one.
    BoardReading reading;
    ReadPlacedBoard(client, m_settings.origin, sheets, reading);
    const char wanted = IsUpper(letter) ? '?' : letter;
    const std::size_t slot = reading.slots.find(wanted);
    // A rack read for a different player colour than the scan's counts as missing.
    if (slot == std::string::npos || reading.playerColour != m_settings.playerColour)
        return RackSearch::Missing;
    // The slot index times the stride gives the tile's board x, which the placement turns into
    // pixels.
    grab = m_settings.origin.Pixel(
        {board_geometry::kRackFirstX + board_geometry::kRackSlotStride * static_cast<int>(slot) + pg::kGrabDx, pg::kGrabY});
    return RackSearch::Found;
}

Stepped<DragResult> CAutoPlayer::DragTile(ImagePoint from, ImagePoint to)
{
    // Without the game window there is nothing to drop on: nothing is pressed.
    ImagePoint probe = to;
    // Without the game window nothing is pressed.
    if (!m_desktop.windows.ScreenToClient(m_settings.game, probe))
        co_return DragResult::GameGone;
    probe = pg::DropProbe(m_settings.origin, probe);
    IPointer& pointer = m_desktop.pointer;
    int sx = from.x, sy = from.y;
    const int tx = to.x, ty = to.y;
    pointer.Send(kPointerMove, from);
    co_await Wait{kPressPauseMs};
    LeftButtonHold button(pointer, from, to);
    co_await Wait{kHoldPauseMs};

    // From (500,700) to (300,200): dx -10, dy -25, s -1; twenty steps reach (300,200) and the x
    // test ends the loop. A target below the start takes no steps, only the jump at the end.
    const int dx = (tx - sx) / kSteps, dy = (ty - sy) / kSteps;
    const int s = dx >= 0 ? 1 : -1;
    if (s * sx < s * tx) {
        for (int step = 0; step < kMaxSteps && sy > ty; ++step) {
            pointer.Send(kPointerMove | kPointerLeftDown, {sx, sy});
            co_await Wait{kStepPauseMs};
            sx += dx;
            sy += dy;
            if (Closing())
                co_return DragResult::Closing;
            if (s * sx >= s * tx)
                break;
        }
    }
    // The last move lands exactly on the target, with the button still held.
    pointer.Send(kPointerMove | kPointerLeftDown, to);

    IClock& clock = m_desktop.clock;
    const std::int64_t held = clock.NowMs();
    for (;;) {
        co_await Wait{kProbeEveryMs};
        if (Closing())
            co_return DragResult::Closing;
        Rgb colour;
        if (!ReadGamePixel(m_desktop.windows, m_desktop.capture, m_settings.game, probe.x, probe.y, colour))
            co_return DragResult::GameGone;
        // Red below 200 with green above 200 at the probe is taken as the drop highlight; only
        // then is the button let go.
        if (colour.red < 200 && colour.green > 200) {
            button.Release();
            co_await Wait{kAfterDropMs};
            co_return DragResult::Dropped;
        }
        if (UserMoved(to))
            co_return DragResult::UserMoved;
        // The button is released after kDropHighlightLimitMs without a highlight.
        if (clock.NowMs() - held >= kDropHighlightLimitMs) {
            // Unattended, the button must not stay down for ever.
            button.Release();
            SwitchAutoModeOff();
            co_return DragResult::NoDropHighlight;
        }
    }
}
