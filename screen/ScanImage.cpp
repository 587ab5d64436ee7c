#include "screen/ScanImage.h"

#include "board/QwertyBoard.h"
#include "screen/FindTemplate.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"

bool ScanClientImage(const CxImage& client, const ReferenceBitmaps& references, CQwertyBoard& board,
                     ScanReading& reading)
{
    ImagePoint origin;
    if (!LocateBoardInClient(client, references.label, origin))
        return false;
    board.Clear();
    CxImage capture;
    CopyRegion(client, origin.x, origin.y, board_geometry::kCaptureWidth, board_geometry::kCaptureHeight, capture);

    reading.origin = origin;
    reading.playerColour = DetectPlayerColour(client, origin);
    board.m_nPlayerColour = reading.playerColour;
    reading.boardShown = IsBoardShown(capture);
    if (reading.boardShown)
        ReadBoard(capture, references.boardPatches, board);
    else
        board.m_aColour.fill(reading.playerColour);
    reading.rack = ReadRack(capture, references.rackPatches, reading.playerColour);
    return true;
}
