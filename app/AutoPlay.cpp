/*
 * Plays a solver result into the game window by synthesised pointer input. Run keeps taking the
 * host's selected result, and PlayRecord walks its cells. For each empty cell, PlaceTile finds the
 * tile in the rack by reading the screen, DragTile drags it until the game shows its drop
 * highlight, and a blank gets its letter from the chooser. Submit then reads the submit button's
 * pixel and either clicks it or takes the tiles back, selecting the next row in auto mode.
 * Whenever the pointer is not where the program left it, play stops and auto mode goes off; the
 * outcome travels back by reference.
 */
#include "app/AutoPlay.h"

#include <cctype>
#include <cmath>

#include "app/PlayGeometry.h"
#include "board/QwertyBoard.h"
#include "platform/DesktopInput.h"
#include "platform/WindowCapture.h"
#include "screen/BoardReader.h"
#include "screen/FindTemplate.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"
#include "solver/BoardCombination.h"

namespace pg = play_geometry;

namespace {

constexpr int kPressPauseMs = 500;
constexpr int kHoldPauseMs = 300;
constexpr int kStepPauseMs = 10;
constexpr int kSteps = 20;
// The stepping ends by itself; this only bounds it on a desktop of absurd proportions.
constexpr int kMaxSteps = 4 * kSteps;
// How long the held tile waits between two readings of the drop-probe pixel.
constexpr int kProbeEveryMs = 500;
constexpr int kAfterDropMs = 500;
constexpr int kBeforeChooserMs = 100;
constexpr int kAfterChooserMs = 500;
constexpr int kRecoveryPauseMs = 200;
// Failed rack searches allowed per tile; each failure first clicks the two fixed recovery points.
constexpr int kTileSearches = 6;
constexpr int kNextRowPauseMs = 200;
// Green value of the submit-button pixel at or above which the play counts as refused; below it
// the play counts as accepted.
constexpr int kSubmitRefusedGreen = 100;
constexpr int kSubmitTakenProbeMs = 100;
constexpr int kSubmitTakenLimitMs = 3000;
const char* const kNoDropHighlightText = " The game did not take the tile, autoplay is stopped";

bool IsUpper(char ch)
{
    // The cast keeps negative char values away from std::isupper, where they are undefined. An
    // upper-case letter stands for a blank played as that letter.
    return std::isupper(static_cast<unsigned char>(ch)) != 0;
}

}  // namespace

CAutoPlayer::CAutoPlayer(const DesktopServices& desktop, IPlayHost& host, const Settings& settings)
    : m_desktop(desktop), m_host(host), m_settings(settings)
{
    // Without a loader the rack patches stay empty.
    if (m_desktop.loadBitmap)
        m_desktop.loadBitmap(board_geometry::kRackPatchBitmapId, m_rackPatches);
}

ImagePoint CAutoPlayer::ToScreen(ImagePoint client)
{
    m_desktop.windows.ClientToScreen(m_settings.game, client);
    return client;
}

void CAutoPlayer::Pause(int ms)
{
    PauseWithWaitCursor(m_desktop.cursor, m_desktop.clock, ms);
}

void CAutoPlayer::SwitchAutoModeOff()
{
    // ToggleAutoMode flips the mode, so it is called only while the mode is on.
    if (m_host.IsAutoMode())
        m_host.ToggleAutoMode();
}

bool CAutoPlayer::UserMoved(ImagePoint screen)
{
    // Any pointer position other than screen counts as the user taking over.
    if (!CursorMoved(m_desktop.pointer, screen))
        return false;
    SwitchAutoModeOff();
    return true;
}

PlayOutcome CAutoPlayer::Run()
{
    m_host.SetStatus(" Playing...");
    // Returned unchanged when no result is selected at all.
    PlayOutcome outcome = PlayOutcome::NothingPlaced;
    // The loop repeats only on Attempt::Again, which Submit gives after a refused play when auto
    // mode has selected a next row; the next pass plays that new selection.
    while (const CBoardCombination* record = m_host.SelectedResult()) {
        const ImagePoint saved = m_desktop.pointer.Position();
        const Attempt next = PlayRecord(*record, outcome);
        // Every attempt, however it ended, finishes with ClickAt at the position the pointer had
        // before it.
        ClickAt(m_desktop, saved, true);
        if (next == Attempt::Done)
            break;
    }
    // Reported after the loop, so it replaces whatever status the attempt left.
    if (outcome == PlayOutcome::NoDropHighlight)
        m_host.SetStatus(kNoDropHighlightText);
    return outcome;
}

CAutoPlayer::Attempt CAutoPlayer::PlayRecord(const CBoardCombination& record, PlayOutcome& outcome)
{
    // Client points of the cells given tiles, indexed by position along the line; entries for
    // cells the line already fills stay zero, and Submit skips them.
    PlacedCells cells{};
    int count = 0;
    bool placed = false;
    int r = record.m_nRow, c = record.m_nCol;
    ImagePoint target = pg::CellTarget(m_settings.origin, r, c);
    // Stops at the board edge, at the capacity of cells or at the end of the line. Example:
    // m_szLine "C  T" with m_szWord "CAST" places A and S at positions 1 and 2, leaves cells[0]
    // and cells[3] zero and gives count 4.
    for (int p = 0; r < CQwertyBoard::kSize && c < CQwertyBoard::kSize && p < static_cast<int>(cells.size())
         && record.m_szLine[p] != '\0';
         ++p) {
        count = p + 1;
        // A space marks an empty cell needing a rack tile; any other character is a tile already
        // on the board and is only stepped over.
        if (record.m_szLine[p] == ' ') {
            cells[static_cast<std::size_t>(p)] = target;
            const bool goOn = PlaceTile(record.m_szWord[p], target, outcome);
            // The click delay follows every tile, including one whose placement failed.
            Pause(m_settings.clickDelayMs);
            if (!goOn)
                return Attempt::Done;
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
        return Attempt::Done;
    }
    return Submit(record, cells, count, outcome);
}

bool CAutoPlayer::PlaceTile(char letter, ImagePoint cell, PlayOutcome& outcome)
{
    const ImagePoint target = ToScreen(cell);
    // failed grows only on a missed search; a found tile always leaves the loop, whether it was
    // placed or not.
    for (int failed = 0; failed < kTileSearches;) {
        ImagePoint grab;
        if (!FindRackTile(letter, grab)) {
            // A missed search clicks two fixed client points, 200 ms apart, before the rack is
            // read again.
            ClickAt(m_desktop, ToScreen(pg::Fixed(m_settings.origin, pg::kRecoveryFirst)));
            Pause(kRecoveryPauseMs);
            ClickAt(m_desktop, ToScreen(pg::Fixed(m_settings.origin, pg::kRecoverySecond)));
            Pause(kRecoveryPauseMs);
            ++failed;
            continue;
        }
        const DragResult drag = DragTile(ToScreen(grab), target);
        if (drag != DragResult::Dropped) {
            // An interrupted drag becomes Stopped; a drop the game never highlighted becomes
            // NoDropHighlight, which Run reports.
            outcome = drag == DragResult::UserMoved ? PlayOutcome::Stopped : PlayOutcome::NoDropHighlight;
            return false;
        }
        if (UserMoved(target)) {
            outcome = PlayOutcome::Stopped;
            return false;
        }
        ImagePoint key;
        // Only a blank goes through the chooser; when ChooserPoint has no key for the letter, the
        // tile stays as dropped.
        if (IsUpper(letter) && pg::ChooserPoint(m_settings.origin, letter, key)) {
            Pause(kBeforeChooserMs);
            key = ToScreen(key);
            ClickAt(m_desktop, key);
            if (UserMoved(key)) {
                outcome = PlayOutcome::Stopped;
                return false;
            }
            Pause(kAfterChooserMs);
        }
        return true;
    }
    // Every search missed, so auto mode goes off and play stops.
    SwitchAutoModeOff();
    outcome = PlayOutcome::Stopped;
    return false;
}

CAutoPlayer::Attempt CAutoPlayer::Submit(const CBoardCombination& record, const PlacedCells& cells, int count,
                                         PlayOutcome& outcome)
{
    Rgb probe;
    const ImagePoint submitProbe = pg::Offset(m_settings.origin, pg::kSubmit);
    ReadGamePixel(m_desktop.windows, m_desktop.capture, m_settings.game, submitProbe.x, submitProbe.y, probe);
    // Example: a reading with green 40 is accepted, one with green 150 is refused.
    const bool accepted = probe.green < kSubmitRefusedGreen;
    // When set, onAttempt hears of every checked result, accepted or not.
    if (onAttempt)
        onAttempt(record, accepted);
    if (accepted) {
        const ImagePoint submit = ToScreen(submitProbe);
        ClickAt(m_desktop, submit);
        AwaitSubmitTaken();
        outcome = UserMoved(submit) ? PlayOutcome::Stopped : PlayOutcome::Submitted;
        m_host.SetStatus("Waiting");
        // "Waiting" is shown and cleared even outside auto mode; only in auto mode is there a
        // pumped wait of submitWaitMs in between.
        if (m_host.IsAutoMode())
            WaitPumping(m_desktop.clock, m_desktop.pump, m_settings.submitWaitMs);
        m_host.SetStatus("");
        return Attempt::Done;
    }
    // A refused play is undone by right-clicking each tile this attempt laid, in placing order.
    for (int p = 0; p < count; ++p) {
        const ImagePoint cell = cells[static_cast<std::size_t>(p)];
        if (cell == ImagePoint{})
            continue;
        const ImagePoint screen = ToScreen(cell);
        RightClickAt(m_desktop, screen);
        if (UserMoved(screen)) {
            outcome = PlayOutcome::Stopped;
            return Attempt::Done;
        }
        Pause(m_settings.clickDelayMs);
    }
    // Outside auto mode a refusal ends play with the tiles already taken back.
    if (!m_host.IsAutoMode()) {
        outcome = PlayOutcome::Refused;
        return Attempt::Done;
    }
    if (!m_host.SelectNextRow()) {
        // Auto mode is known to be on here, so the toggle switches it off.
        m_host.ToggleAutoMode();
        m_host.SetStatus(" A lot of unacceptable, autoplay is stopped");
        outcome = PlayOutcome::ListExhausted;
        return Attempt::Done;
    }
    // Events are dispatched and a short pause taken before Again sends Run back to SelectedResult.
    DispatchPending(m_desktop.pump);
    Pause(kNextRowPauseMs);
    return Attempt::Again;
}

void CAutoPlayer::AwaitSubmitTaken()
{
    // Polls every 100 ms. Returns when the pixel cannot be read, when its green reaches
    // kSubmitRefusedGreen, or after 3000 ms, and reports nothing either way.
    const std::int64_t start = m_desktop.clock.NowMs();
    const ImagePoint submit = pg::Offset(m_settings.origin, pg::kSubmit);
    for (;;) {
        Rgb probe;
        if (!ReadGamePixel(m_desktop.windows, m_desktop.capture, m_settings.game, submit.x, submit.y, probe)
            || probe.green >= kSubmitRefusedGreen || m_desktop.clock.NowMs() - start >= kSubmitTakenLimitMs)
            return;
        Pause(kSubmitTakenProbeMs);
    }
}

bool CAutoPlayer::FindRackTile(char letter, ImagePoint& grab)
{
    // A scale more than 0.001 away from 1 goes through the full board reading, since the strip
    // search below uses unscaled pixel offsets.
    if (std::abs(m_settings.origin.scale - 1) > 1e-3)
        return FindZoomedRackTile(letter, grab);
    const ImagePoint origin = m_settings.origin.Origin();
    CxImage strip;
    if (!CaptureClientRegion(m_desktop.windows, m_desktop.capture, m_settings.game,
                             {origin.x, origin.y + pg::kRackLineY, origin.x + pg::kRackStripWidth,
                              origin.y + pg::kRackLineY + pg::kRackStripHeight},
                             strip))
        return false;
    const bool blank = IsUpper(letter);
    CxImage tile;
    // Columns are scanned left to right along the strip's top row. A column is a tile's left edge
    // when IsRackTileEdge accepts its red value against the previous column's; the first tile that
    // matches wins.
    for (int e = pg::kRackFirstEdge; e <= pg::kRackStripWidth; ++e) {
        const int cur = PixelAt(strip, e, 0).red;
        const int prev = PixelAt(strip, e - 1, 0).red;
        if (!IsRackTileEdge(cur, prev, m_settings.playerColour, RackEdgeRule::Search))
            continue;
        CopyRegion(strip, e, 0, board_geometry::kRackTileWidth, board_geometry::kRackTileHeight, tile);
        const char found = ClassifyRackTile(tile, m_rackPatches, m_settings.playerColour);
        // A blank is looked for as the '?' tile; any other letter must classify as itself.
        if ((blank && found == '?') || (!blank && found == letter)) {
            // Example: a tile edge at column 50 gives a grab point 61 pixels right of the origin
            // and 370 below it.
            grab = {origin.x + e + pg::kGrabDx, origin.y + pg::kGrabY};
            return true;
        }
    }
    return false;
}

bool CAutoPlayer::FindZoomedRackTile(char letter, ImagePoint& grab)
{
    ReadingSheets sheets;
    CxImage client;
    // The three sheets are loaded and the whole client area captured on every call; any failure
    // means no tile is found.
    if (!m_desktop.loadBitmap || !m_desktop.loadBitmap(kLabelBitmapId, sheets.label)
        || !m_desktop.loadBitmap(kBoardSheetBitmapId, sheets.board) || !m_desktop.loadBitmap(kRackSheetBitmapId, sheets.rack)
        || !CaptureClientArea(m_desktop.windows, m_desktop.capture, m_settings.game, client))
        return false;
    // Other places may be covered (the pointer lies on the board after a drop); the slots are
    // read one by one.
    BoardReading reading;
    ReadPlacedBoard(client, m_settings.origin, sheets, reading);
    const char wanted = IsUpper(letter) ? '?' : letter;
    // The first slot holding the wanted tile is used.
    const std::size_t slot = reading.slots.find(wanted);
    // A reading whose player colour differs from the settings is rejected too.
    if (slot == std::string::npos || reading.playerColour != m_settings.playerColour)
        return false;
    // Built in unscaled board coordinates and mapped to the client area by Pixel; slot 2 gives
    // kRackFirstX + 2 × kRackSlotStride + 11 across and 370 down before mapping.
    grab = m_settings.origin.Pixel(
        {board_geometry::kRackFirstX + board_geometry::kRackSlotStride * static_cast<int>(slot) + pg::kGrabDx, pg::kGrabY});
    return true;
}

DragResult CAutoPlayer::DragTile(ImagePoint from, ImagePoint to)
{
    IPointer& pointer = m_desktop.pointer;
    // The pointer rests on the tile for 500 ms before the press, then holds the button for 300 ms
    // before moving.
    const ImagePoint start = ToAbsoluteMouse(m_desktop.windows, from);
    const ImagePoint end = ToAbsoluteMouse(m_desktop.windows, to);
    int sx = start.x, sy = start.y;
    const int tx = end.x, ty = end.y;
    pointer.Send(kPointerMove, sx, sy);
    Pause(kPressPauseMs);
    pointer.Send(kPointerLeftDown, sx, sy);
    Pause(kHoldPauseMs);

    // Integer steps of one twentieth of the distance. Example: from (1000, 900) to (1400, 500)
    // each step moves 20 right and 20 up. The stepping runs only while the pointer is below the
    // target and short of it in x, and it stops once x reaches the target.
    const int dx = (tx - sx) / kSteps, dy = (ty - sy) / kSteps;
    const int s = dx >= 0 ? 1 : -1;
    if (s * sx < s * tx) {
        for (int step = 0; step < kMaxSteps && sy > ty; ++step) {
            pointer.Send(kPointerMove | kPointerLeftDown, sx, sy);
            Pause(kStepPauseMs);
            sx += dx;
            sy += dy;
            DispatchPending(m_desktop.pump);
            if (s * sx >= s * tx)
                break;
        }
    }
    // Whatever the stepping did, the pointer ends on the exact target with the button still down.
    pointer.Send(kPointerMove | kPointerLeftDown, tx, ty);

    ImagePoint probe = to;
    m_desktop.windows.ScreenToClient(m_settings.game, probe);
    probe = pg::DropProbe(m_settings.origin, probe);
    IClock& clock = m_desktop.clock;
    const std::int64_t held = clock.NowMs();
    std::int64_t noted = held;
    for (;;) {
        DispatchPending(m_desktop.pump);
        clock.SleepMs(1);
        // Spins on 1 ms sleeps while pumping events; the probe is read only after more than 500 ms
        // since the last reading.
        if (clock.NowMs() - noted <= kProbeEveryMs)
            continue;
        Rgb colour;
        ReadGamePixel(m_desktop.windows, m_desktop.capture, m_settings.game, probe.x, probe.y, colour);
        // The drop highlight is red below 200 with green above 200; only then is the button
        // released over the cell.
        if (colour.red < 200 && colour.green > 200) {
            pointer.Send(kPointerLeftUp, tx, ty);
            Pause(kAfterDropMs);
            return DragResult::Dropped;
        }
        if (UserMoved(to))
            return DragResult::UserMoved;
        // The limit counts from when the pointer reached the target, not from the press.
        if (clock.NowMs() - held >= kDropHighlightLimitMs) {
            // Unattended, the button must not stay down for ever.
            pointer.Send(kPointerLeftUp, tx, ty);
            SwitchAutoModeOff();
            return DragResult::NoDropHighlight;
        }
        noted = clock.NowMs();
    }
}
