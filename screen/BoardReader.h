#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/TileColour.h"
#include "screen/BoardPlacement.h"
#include "screen/CxImage.h"

// The reading of a located board that either reads every cell and rack slot for sure or says
// which it could not read. Each cell is compared whole, after the capture is brought back to
// zoom 1 and its colours to the reference ones, with every picture it may show: the empty cell
// and the bonus square with their grid lines, and each tile; a cell is accepted only when it
// is close to one picture and clearly closer to it than to any other.

// The reference sheets: bitmap 200, one row per tile colour, cells of 23 x 21 in the columns
// of BoardSheetColumn; bitmap 201, one row per colour, rack slots of 32 x 28: the bare rack
// ground, a..z, then the blank tile.
enum BoardSheetColumn
{
    kSheetEmpty = 0,
    kSheetBonus = 1,
    kSheetBareTile = 2,
    kSheetFirstLetter = 3,  // a..z
    kSheetFrame = 29,
    kSheetHidden = 30,
    kBoardSheetColumns = 31,
};
constexpr int kRackSheetGround = 0;
constexpr int kRackSheetBlank = 27;
constexpr int kRackSheetColumns = 28;

struct ReadingSheets
{
    CxImage label;  // bitmap 132
    CxImage board;  // bitmap 200
    CxImage rack;   // bitmap 201
};

struct BoardReading
{
    std::optional<TileColour> playerColour;  // none when the player's colour spot could not be read
    bool boardShown = false;
    std::array<char, 225> letter{};   // ' ' for an empty cell
    std::array<TileColour, 225> colour{};  // the tile's colour; the player's for an empty cell
    std::array<char, 225> bonus{};    // 1 for a bonus square
    std::string rack;                 // one character per tile, left to right; '?' a blank
    std::string slots;                // one per rack slot: a letter, '?', ' ' empty, '#' unreadable
    // What could not be read, in reading order: "row R col C" (from 1), "rack slot N" (from
    // 1), "the player's colour", "the board's colours".
    std::vector<std::string> unreadable;
};

// False when anything could not be read (reading.unreadable says what).
bool ReadPlacedBoard(const CxImage& image, const BoardPlacement& placement, const ReadingSheets& sheets,
                     BoardReading& reading);
