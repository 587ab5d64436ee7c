#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/TileColour.h"
#include "screen/BitmapId.h"
#include "screen/BoardPlacement.h"
#include "screen/CxImage.h"
#include "screen/ImagePixels.h"

class CQwertyBoard;

// The reference pictures the reading needs.
struct ReferenceBitmaps
{
    CxImage label;         // 132
    CxImage boardPatches;  // 156
    CxImage rackPatches;   // 130
    CxImage boardSheet;    // 200
    CxImage rackSheet;     // 201
};

// Loads every reference picture through loader(id, image); false when one is missing.
bool LoadReferenceBitmaps(const std::function<bool(BitmapId, CxImage&)>& loader, ReferenceBitmaps& references);

enum class ScanStatus
{
    NoBoard,         // no table in the picture
    OutsidePicture,  // a table, but its board is not wholly inside the picture
    Unreadable,      // the board was found, but not everything on it could be read for sure
    Read,
};

struct ScanReading
{
    ImagePoint origin;          // rounded, for callers that click at zoom 1
    BoardPlacement placement;   // exact place and zoom
    std::optional<TileColour> playerColour;  // none when it could not be read
    bool boardShown = false;
    std::string rack;
    std::vector<std::string> unreadable;  // what could not be read, for Unreadable
};

struct BoardReading;

// The scan over a capture of a game window's client area (or of a whole screen): locate the
// table at any zoom, read the player's colour, the cells (when the board is shown) and the
// rack into cells.
ScanStatus ReadClientImage(const CxImage& client, const ReferenceBitmaps& references, ScanReading& reading,
                           BoardReading& cells);
// The board cleared and filled with a complete reading.
void ApplyReading(const BoardReading& cells, CQwertyBoard& board);
// Both: the board is cleared and filled only for Read; otherwise it is left as it was.
ScanStatus ScanClientImage(const CxImage& client, const ReferenceBitmaps& references, CQwertyBoard& board,
                           ScanReading& reading);
