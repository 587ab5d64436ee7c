#pragma once

#include "board/TileColour.h"
#include "screen/ImagePixels.h"

// The table's pictures of single things: cells, tiles, the "Options" label. Everything the
// reading compares is drawn here, so the reference bitmaps come from the very same code.
namespace table_art {

constexpr Rgb kTileBody[3] = {{70, 120, 225}, {235, 100, 50}, {240, 150, 205}};
constexpr Rgb kTileBevel[3] = {{130, 170, 245}, {250, 160, 120}, {250, 200, 230}};
// The ink doubles as the tile's outline; its red sets the rack edge of each colour.
constexpr Rgb kTileInk[3] = {{10, 20, 70}, {90, 20, 0}, {150, 20, 100}};
constexpr Rgb kBoardGround{228, 218, 186};
constexpr Rgb kGridLine{196, 180, 140};
constexpr Rgb kBonus{205, 50, 10};
constexpr Rgb kBonusMark{245, 150, 60};
constexpr Rgb kFrame{92, 62, 40};
constexpr Rgb kRackGround{235, 225, 200};
constexpr Rgb kHeader{22, 34, 96};
constexpr Rgb kLabelInk{232, 236, 248};
constexpr Rgb kPanel{60, 70, 90};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kHidden{30, 30, 40};
// Player badges at the colour spot: read as colours 0, 1 and 2.
constexpr Rgb kBadge[3] = {{230, 190, 60}, {230, 80, 40}, {220, 70, 200}};

constexpr int kBoardTileWidth = 22;
constexpr int kBoardTileHeight = 20;

// A cell picture at its corner: 22 x 20 of ground (or bonus mark) plus the grid line right
// and below.
void DrawEmptyCell(CxImage& image, int x, int y, bool bonus);
// A tile lying on the board at a cell corner; letter ' ' draws a blank tile.
void DrawBoardTile(CxImage& image, int x, int y, char letter, TileColour colour);
// A 32 x 28 tile standing on the rack; letter '?' draws the blank tile.
void DrawRackTile(CxImage& image, int x, int y, char letter, TileColour colour);
// The 48 x 13 label, light lettering on the header's dark blue.
void DrawOptionsLabel(CxImage& image, int x, int y);
// A flat button with a one-pixel outline and centred text.
void DrawButton(CxImage& image, int x, int y, int width, int height, Rgb face, Rgb ink, const char* text);

}  // namespace table_art
