#pragma once

#include <string>

#include "screen/CxImage.h"
#include "screen/ImagePixels.h"

class CQwertyBoard;

// The three reference pictures the reading needs.
struct ReferenceBitmaps
{
    CxImage label;         // 132
    CxImage boardPatches;  // 156
    CxImage rackPatches;   // 130
};

struct ScanReading
{
    ImagePoint origin;
    int playerColour = 0;
    bool boardShown = false;
    std::string rack;
};

// The scan over a capture of a game window's client area: locate the board by the label,
// clear the board, read the player's colour, the cells (when the board is shown) and the
// rack. False when the label is not found; the board is then untouched.
bool ScanClientImage(const CxImage& client, const ReferenceBitmaps& references, CQwertyBoard& board,
                     ScanReading& reading);
