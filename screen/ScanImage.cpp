#include "screen/ScanImage.h"

#include "board/QwertyBoard.h"
#include "screen/BoardReader.h"
#include "screen/LocateTable.h"
#include "screen/RecognitionGeometry.h"

bool LoadReferenceBitmaps(const std::function<bool(int, CxImage&)>& loader, ReferenceBitmaps& references)
{
    return loader && loader(132, references.label)
        && loader(board_geometry::kBoardPatchBitmapId, references.boardPatches)
        && loader(board_geometry::kRackPatchBitmapId, references.rackPatches)
        && loader(kBoardSheetBitmapId, references.boardSheet) && loader(kRackSheetBitmapId, references.rackSheet);
}

ScanStatus ScanClientImage(const CxImage& client, const ReferenceBitmaps& references, CQwertyBoard& board,
                           ScanReading& reading)
{
    BoardPlacement placement;
    const LocateOutcome located = LocateTable(client, references.label, placement);
    if (located == LocateOutcome::NotFound)
        return ScanStatus::NoBoard;
    reading.placement = placement;
    reading.origin = placement.Origin();
    if (located == LocateOutcome::OutsidePicture)
        return ScanStatus::OutsidePicture;

    BoardReading read;
    const ReadingSheets sheets{references.label, references.boardSheet, references.rackSheet};
    const bool complete = ReadPlacedBoard(client, placement, sheets, read);
    reading.playerColour = read.playerColour;
    reading.boardShown = read.boardShown;
    reading.rack = read.rack;
    reading.unreadable = read.unreadable;
    if (!complete)
        return ScanStatus::Unreadable;

    board.Clear();
    board.m_nPlayerColour = read.playerColour;
    for (std::size_t i = 0; i < read.letter.size(); ++i) {
        board.m_aLetter[i] = read.letter[i];
        board.m_aColour[i] = read.colour[i];
        board.m_aBonus[i] = read.bonus[i];
    }
    return ScanStatus::Read;
}
