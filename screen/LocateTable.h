#pragma once

#include "screen/BoardPlacement.h"
#include "screen/CxImage.h"

// Finds the game table in a capture at any zoom from 0.75 to 2.0 and anywhere in it: the
// "Options" label by its look (a light label in a plain dark band) and by correlation with the
// reference label over the zooms, then the board's place and zoom to a fraction of a pixel
// from the edges of the rack ground strip.
enum class LocateOutcome
{
    NotFound,
    OutsidePicture,  // the label is there, the board is not wholly inside the capture
    EdgesHidden,     // the label is there, the board's edges are not (something lies over them)
    Found,
};

constexpr double kMinZoom = 0.75;
constexpr double kMaxZoom = 2.0;

// placement is set for all but NotFound (from the label alone when not Found: its zoom, or 1
// when that is within 2% of it).
LocateOutcome LocateTable(const CxImage& image, const CxImage& label, BoardPlacement& placement);
