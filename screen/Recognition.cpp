/*
 * Reads a game board and rack from a capture by fixed-pixel colour tests and by matching small
 * reference patches. ReadBoard walks every cell. A tile pixel decides whether a cell holds a tile.
 * If it does, the cell is copied out and matched against the board patch strip. If not, the cell
 * is tested for a bonus square. ReadRack scans the rack line for tile edges by their red values,
 * copies each tile and matches it against the band of the rack strip that belongs to the player's
 * colour. The player's colour comes from one spot read by PlayerColourOf.
 */
#include "screen/Recognition.h"

#include <cstdlib>

#include "board/QwertyBoard.h"
#include "screen/RecognitionGeometry.h"

namespace bg = board_geometry;

namespace {

// Largest absolute difference per channel: (120, 50, 30) against (131, 50, 30) fails on red, which
// is off by 11.
constexpr int kTolerance = 10;

// Patch number patch sits at columns 5*patch .. 5*patch+4 and rows bandRow .. bandRow+4 of the
// strip. Patch 2, for example, reads columns 10–14. The first pixel out of tolerance ends the
// test.
bool PatchMatches(const CxImage& patches, int patch, int bandRow, const CxImage& picture, ImagePoint spot)
{
    for (int i = 0; i < bg::kPatchSize; ++i)
        for (int j = 0; j < bg::kPatchSize; ++j)
            if (!ComponentsMatch(PixelAt(patches, bg::kPatchSize * patch + i, bandRow + j),
                                 PixelAt(picture, spot.x + i, spot.y + j)))
                return false;
    return true;
}

}  // namespace

bool ComponentsMatch(Rgb a, Rgb b)
{
    return std::abs(a.red - b.red) <= kTolerance && std::abs(a.green - b.green) <= kTolerance
        && std::abs(a.blue - b.blue) <= kTolerance;
}

bool HasBoardTile(const CxImage& capture, int x, int y)
{
    // A green value below 100 at this pixel means a tile covers the cell.
    return PixelAt(capture, x + bg::kTilePixel.x, y + bg::kTilePixel.y).green < 100;
}

bool IsBonusSquare(const CxImage& capture, int x, int y)
{
    const Rgb pixel = PixelAt(capture, x + bg::kBonusPixel.x, y + bg::kBonusPixel.y);
    // Strong red, weak green and almost no blue mark a bonus square.
    return pixel.red > 100 && pixel.green < 100 && pixel.blue < 20;
}

bool IsBoardShown(const CxImage& capture)
{
    return PixelAt(capture, bg::kBoardShownPixel.x, bg::kBoardShownPixel.y).red > 100;
}

BoardTileClass ClassifyBoardTile(const CxImage& cell, const CxImage& boardPatches)
{
    // Patches run colour-major. For k = 29, the letter is 'd' (29 % 26 = 3) and the colour number
    // is 1, and the spot is kBoardSpots[3]. The same spot serves all three colours of a letter.
    for (int k = 0; k < bg::kBoardPatches; ++k) {
        if (PatchMatches(boardPatches, k, 0, cell, bg::kBoardSpots[k % bg::kLetters]))
            return {static_cast<char>('a' + k % bg::kLetters), TileColourOfNumber(k / bg::kLetters)};
    }
    return {};
}

char ClassifyRackTile(const CxImage& tile, const CxImage& rackPatches, TileColour playerColour)
{
    // The strip holds one 5-row band per colour number. Colour number 2, for example, reads rows
    // 10–14.
    const int bandRow = bg::kPatchSize * ColourNumber(playerColour);
    for (int k = 0; k < bg::kRackPatches; ++k) {
        if (PatchMatches(rackPatches, k, bandRow, tile, bg::kRackSpots[k]))
            return k < bg::kLetters ? static_cast<char>('a' + k) : '?';
    }
    return ' ';
}

bool IsRackTileEdge(int cur, int prev, TileColour playerColour, RackEdgeRule rule)
{
    switch (playerColour) {
    case TileColour::Blue:
        // An edge is a fall in red from the left neighbour prev to cur across a threshold. A value
        // of exactly 50 on either side is not an edge.
        return cur < 50 && prev > 50;
    case TileColour::Red:
        return cur < 200 && prev > 200;
    case TileColour::Pink: {
        const bool lightLeft = rule == RackEdgeRule::Read ? prev >= 200 : prev > 200;
        // With prev 200 and cur 150, Read finds an edge and Search does not.
        return cur >= 121 && cur <= 199 && (lightLeft || prev < 120);
    }
    }
    return false;
}

TileColour PlayerColourOf(Rgb spot)
{
    // Red and green high with blue low means blue, and red and blue high with green low means
    // pink. Everything else is red.
    if (spot.red > 100 && spot.green > 100 && spot.blue < 100)
        return TileColour::Blue;
    if (spot.red > 100 && spot.green < 100 && spot.blue > 100)
        return TileColour::Pink;
    return TileColour::Red;
}

TileColour DetectPlayerColour(const CxImage& client, ImagePoint origin)
{
    // The spot's y offset is negative, which puts it above the board. That is why this reads the
    // client capture and not the board capture.
    return PlayerColourOf(PixelAt(client, origin.x + bg::kPlayerColourSpot.x, origin.y + bg::kPlayerColourSpot.y));
}

void ReadBoard(const CxImage& capture, const CxImage& boardPatches, CQwertyBoard& board)
{
    CxImage cell;
    for (int row = 0; row < CQwertyBoard::kSize; ++row) {
        for (int col = 0; col < CQwertyBoard::kSize; ++col) {
            const ImagePoint corner = bg::CellCorner(row, col);
            const int index = CQwertyBoard::CellIndex(row, col);
            // The bonus is cleared first, so cells that hold a tile keep 0.
            board.m_aBonus[index] = 0;
            if (HasBoardTile(capture, corner.x, corner.y)) {
                CopyRegion(capture, corner.x, corner.y, bg::kCellWidth, bg::kCellHeight, cell);
                const BoardTileClass tile = ClassifyBoardTile(cell, boardPatches);
                board.m_aLetter[index] = tile.letter;
                // A tile that matches no patch takes the player's colour.
                board.m_aColour[index] = tile.colour.value_or(board.m_nPlayerColour);
            } else {
                board.m_aLetter[index] = ' ';
                board.m_aBonus[index] = IsBonusSquare(capture, corner.x, corner.y) ? 1 : 0;
                board.m_aColour[index] = board.m_nPlayerColour;
            }
        }
    }
}

std::string ReadRack(const CxImage& capture, const CxImage& rackPatches, TileColour playerColour)
{
    std::string rack;
    CxImage tile;
    // Each x is compared with the column to its left, so the first test also reads x = 5.
    for (int x = bg::kRackFirstX; x <= bg::kRackLastX; ++x) {
        const int cur = PixelAt(capture, x, bg::kRackLine).red;
        const int prev = PixelAt(capture, x - 1, bg::kRackLine).red;
        if (!IsRackTileEdge(cur, prev, playerColour))
            continue;
        CopyRegion(capture, x, bg::kRackLine, bg::kRackTileWidth, bg::kRackTileHeight, tile);
        // Every edge adds one character, including ' ' when no patch matches.
        rack += ClassifyRackTile(tile, rackPatches, playerColour);
    }
    return rack;
}
