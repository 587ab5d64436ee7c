/*
 * Turns a capture of a game's client area into a reading and, when that reading is complete, into
 * a board. ReadClientImage first locates the table at whatever zoom it is shown. Only a board
 * wholly inside the picture with visible edges goes on to have its cells and rack read.
 * ScanClientImage joins the two steps so the board changes only on a full read. The reference
 * pictures must be loaded through LoadReferenceBitmaps beforehand.
 */
#include "screen/ScanImage.h"

#include "board/QwertyBoard.h"
#include "screen/BoardReader.h"
#include "screen/LocateTable.h"
#include "screen/RecognitionGeometry.h"

bool LoadReferenceBitmaps(const std::function<bool(BitmapId, CxImage&)>& loader, ReferenceBitmaps& references)
{
    // The && chain stops at the first picture that fails to load, so later ones are not tried. An
    // empty loader gives false without any call.
    return loader && loader(BitmapId::OptionsLabel, references.label)
        && loader(BitmapId::BoardPatches, references.boardPatches)
        && loader(BitmapId::RackPatches, references.rackPatches)
        && loader(BitmapId::BoardSheet, references.boardSheet) && loader(BitmapId::RackSheet, references.rackSheet);
}

ScanStatus ReadClientImage(const CxImage& client, const ReferenceBitmaps& references, ScanReading& reading,
                           BoardReading& cells)
{
    BoardPlacement placement;
    const LocateOutcome located = LocateTable(client, references.label, placement);
    if (located == LocateOutcome::NotFound)
        return ScanStatus::NoBoard;
    // Placement and origin are stored before the outside check, so an OutsidePicture result can
    // still report the zoom it found. A NotFound result leaves the reading untouched.
    reading.placement = placement;
    reading.origin = placement.Origin();
    if (located == LocateOutcome::OutsidePicture)
        return ScanStatus::OutsidePicture;
    if (located == LocateOutcome::EdgesHidden) {
        reading.unreadable = {"the board's edges"};
        return ScanStatus::Unreadable;
    }

    const ReadingSheets sheets{references.label, references.boardSheet, references.rackSheet};
    // The reading's colour, rack and unreadable list are copied even when incomplete, so a failure
    // report can list what could not be read.
    const bool complete = ReadPlacedBoard(client, placement, sheets, cells);
    reading.playerColour = cells.playerColour;
    reading.boardShown = cells.boardShown;
    reading.rack = cells.rack;
    reading.unreadable = cells.unreadable;
    return complete ? ScanStatus::Read : ScanStatus::Unreadable;
}

void ApplyReading(const BoardReading& cells, CQwertyBoard& board)
{
    board.Clear();
    // Only a complete reading is applied, and it has read the player's colour.
    board.m_nPlayerColour = cells.playerColour.value_or(board.m_nPlayerColour);
    // The index runs over cells.letter, so colour, bonus and the board's arrays are read at the
    // same indices and must be at least as long.
    for (std::size_t i = 0; i < cells.letter.size(); ++i) {
        board.m_aLetter[i] = cells.letter[i];
        board.m_aColour[i] = cells.colour[i];
        board.m_aBonus[i] = cells.bonus[i];
    }
}

ScanStatus ScanClientImage(const CxImage& client, const ReferenceBitmaps& references, CQwertyBoard& board,
                           ScanReading& reading)
{
    BoardReading cells;
    const ScanStatus status = ReadClientImage(client, references, reading, cells);
    // Only Read changes the board; every other status leaves it as it was.
    if (status == ScanStatus::Read)
        ApplyReading(cells, board);
    return status;
}
