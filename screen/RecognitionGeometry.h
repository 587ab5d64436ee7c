#pragma once

#include <array>

#include "screen/ImagePixels.h"

// Where the game's pixels are, relative to the board origin (the board capture's top-left).
namespace board_geometry {

constexpr int kCaptureWidth = 359;
constexpr int kCaptureHeight = 395;

constexpr int kCellLeft = 7;
constexpr int kCellTop = 8;
constexpr int kCellWidth = 23;
constexpr int kCellHeight = 21;
constexpr ImagePoint CellCorner(int row, int col) { return {kCellLeft + kCellWidth * col, kCellTop + kCellHeight * row}; }

constexpr ImagePoint kTilePixel{1, 19};   // from the cell corner
constexpr ImagePoint kBonusPixel{2, 10};  // from the cell corner
constexpr ImagePoint kBoardShownPixel{75, 245};
constexpr ImagePoint kPlayerColourSpot{68, -31};

constexpr int kRackLine = 357;
constexpr int kRackFirstX = 6;
constexpr int kRackLastX = 336;
constexpr int kRackTileWidth = 32;
constexpr int kRackTileHeight = 28;

// The "Options" label, and the strip of rack ground above the tiles whose ends and top edge
// fix the board's place and zoom.
constexpr ImagePoint kLabelTopLeft{489, -53};
constexpr int kLabelWidth = 48;
constexpr int kLabelHeight = 13;
constexpr int kRackGroundTop = 352;
constexpr int kRackGroundLeft = 2;
constexpr int kRackGroundRight = 357;
constexpr int kRackSlots = 8;
constexpr int kRackSlotStride = 36;

constexpr int kPatchSize = 5;
constexpr int kLetters = 26;
constexpr int kColours = 3;
constexpr int kBoardPatches = kLetters * kColours;  // bitmap 156: 390 x 5
constexpr int kRackPatches = kLetters + 1;          // bitmap 130: 135 x 15, the blank last

// Top-left corners of the 5 x 5 sample spot of each letter inside the 23 x 21 cell picture.
constexpr std::array<ImagePoint, kLetters> kBoardSpots{{
    {11, 8}, {13, 7}, {14, 11}, {6, 10}, {13, 8}, {13, 8}, {15, 9}, {13, 8}, {9, 2},
    {11, 2}, {10, 7}, {7, 13}, {13, 7}, {12, 9}, {5, 4}, {13, 9}, {9, 13}, {12, 9},
    {5, 11}, {9, 2}, {12, 13}, {9, 13}, {9, 2}, {8, 7}, {9, 8}, {6, 13},
}};

// The same inside the 32 x 28 rack tile picture; the blank tile last.
constexpr std::array<ImagePoint, kRackPatches> kRackSpots{{
    {13, 3}, {18, 11}, {21, 16}, {20, 10}, {20, 11}, {20, 11}, {14, 12}, {19, 11}, {13, 2},
    {16, 2}, {13, 9}, {9, 2}, {20, 9}, {19, 15}, {5, 8}, {18, 12}, {16, 20}, {18, 12},
    {8, 5}, {14, 3}, {6, 3}, {4, 3}, {9, 21}, {14, 15}, {16, 11}, {10, 19}, {3, 14},
}};

}  // namespace board_geometry
