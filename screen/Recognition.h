#pragma once

#include <optional>
#include <string>

#include "board/TileColour.h"

#include "screen/CxImage.h"
#include "screen/ImagePixels.h"

class CQwertyBoard;

// Every colour test of the reading, over a board capture (359 x 395, (0, 0) at the board
// origin) and the reference patches of bitmaps 156 and 130.

// Each component within 10.
bool ComponentsMatch(Rgb a, Rgb b);

// (x, y) is a cell's top-left corner in the board capture.
bool HasBoardTile(const CxImage& capture, int x, int y);
// Asked only for cells without a tile.
bool IsBonusSquare(const CxImage& capture, int x, int y);
bool IsBoardShown(const CxImage& capture);

struct BoardTileClass
{
    char letter = ' ';
    std::optional<TileColour> colour;  // none when no patch matched
};
// cell: the 23 x 21 cell picture; the first of the 78 patches that matches wins.
BoardTileClass ClassifyBoardTile(const CxImage& cell, const CxImage& boardPatches);
// tile: the 32 x 28 tile picture; a letter, '?' for the blank tile, ' ' when nothing matches.
char ClassifyRackTile(const CxImage& tile, const CxImage& rackPatches, TileColour playerColour);

// The rack reading accepts a left neighbour of exactly 200 for pink; the auto-play rack
// search does not.
enum class RackEdgeRule { Read, Search };
bool IsRackTileEdge(int cur, int prev, TileColour playerColour, RackEdgeRule rule = RackEdgeRule::Read);

// The player's colour from the pixel of the player-colour spot.
TileColour PlayerColourOf(Rgb spot);
// client: a capture of the whole client area; origin: the board origin in it.
TileColour DetectPlayerColour(const CxImage& client, ImagePoint origin);

// All 225 cells into the board's letter, colour and bonus grids; empty cells and tiles that
// match no patch get board.m_nPlayerColour.
void ReadBoard(const CxImage& capture, const CxImage& boardPatches, CQwertyBoard& board);
// One character per tile edge found on the rack line, left to right.
std::string ReadRack(const CxImage& capture, const CxImage& rackPatches, TileColour playerColour);
