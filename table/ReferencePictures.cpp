/*
 * Builds the reading's reference bitmaps by drawing tiles, cells and the label with the table's
 * own art routines. The results are either cut into small sample patches or laid side by side as
 * whole pictures in sheets. Patch bitmaps put one kPatchSize square per entry in a horizontal
 * strip. The rack patches and both sheets give each player colour its own band of rows, chosen by
 * ColourNumber, so a colour's band starts at its number times the band height.
 */
#include "table/ReferencePictures.h"

#include "screen/BoardReader.h"
#include "screen/ImagePixels.h"
#include "screen/RecognitionGeometry.h"
#include "table/TableArt.h"

namespace bg = board_geometry;

namespace {

// Copies the kPatchSize square whose top-left corner is spot in picture into slot patch of
// patches, starting at row bandRow; patch 3 lands at x = 3 * kPatchSize.
void CopyPatch(const CxImage& picture, ImagePoint spot, CxImage& patches, int patch, int bandRow)
{
    for (int j = 0; j < bg::kPatchSize; ++j)
        for (int i = 0; i < bg::kPatchSize; ++i)
            SetPixelAt(patches, bg::kPatchSize * patch + i, bandRow + j, PixelAt(picture, spot.x + i, spot.y + j));
}

}  // namespace

CxImage MakeOptionsLabelBitmap()
{
    CxImage label;
    label.Create(48, 13, 24);
    table_art::DrawOptionsLabel(label, 0, 0);
    return label;
}

CxImage MakeBoardPatchBitmap()
{
    CxImage patches;
    patches.Create(bg::kPatchSize * bg::kBoardPatches, bg::kPatchSize, 24);
    CxImage cell;
    cell.Create(bg::kCellWidth, bg::kCellHeight, 24);
    // One scratch cell is redrawn for each patch, and k runs through every letter of one colour
    // before the next. So k = 27 with 26 letters is 'b' in colour index 1, cut at 'b''s own sample
    // spot.
    for (int k = 0; k < bg::kBoardPatches; ++k) {
        const int letter = k % bg::kLetters;
        table_art::DrawBoardTile(cell, 0, 0, static_cast<char>('a' + letter), kAllTileColours[k / bg::kLetters]);
        CopyPatch(cell, bg::kBoardSpots[letter], patches, k, 0);
    }
    return patches;
}

CxImage MakeRackPatchBitmap()
{
    CxImage patches;
    patches.Create(bg::kPatchSize * bg::kRackPatches, bg::kPatchSize * bg::kColours, 24);
    CxImage tile;
    tile.Create(bg::kRackTileWidth, bg::kRackTileHeight, 24);
    // Each colour's patches fill the band at row kPatchSize * ColourNumber(colour); the index past
    // the letters is the blank, drawn as '?'.
    for (TileColour colour : kAllTileColours) {
        for (int k = 0; k < bg::kRackPatches; ++k) {
            table_art::DrawRackTile(tile, 0, 0, k < bg::kLetters ? static_cast<char>('a' + k) : '?', colour);
            CopyPatch(tile, bg::kRackSpots[k], patches, k, bg::kPatchSize * ColourNumber(colour));
        }
    }
    return patches;
}

CxImage MakeBoardSheetBitmap()
{
    const int w = bg::kCellWidth, h = bg::kCellHeight;
    CxImage sheet;
    sheet.Create(w * kBoardSheetColumns, h * bg::kColours, 24);
    for (TileColour colour : kAllTileColours) {
        const int y = h * ColourNumber(colour);
        table_art::DrawEmptyCell(sheet, w * kSheetEmpty, y, false);
        table_art::DrawEmptyCell(sheet, w * kSheetBonus, y, true);
        table_art::DrawBoardTile(sheet, w * kSheetBareTile, y, ' ', colour);
        for (int k = 0; k < bg::kLetters; ++k)
            table_art::DrawBoardTile(sheet, w * (kSheetFirstLetter + k), y, static_cast<char>('a' + k), colour);
        FillRect(sheet, w * kSheetFrame, y, w, h, table_art::kFrame);
        FillRect(sheet, w * kSheetHidden, y, w, h, table_art::kHidden);
    }
    return sheet;
}

CxImage MakeRackSheetBitmap()
{
    const int w = bg::kRackTileWidth, h = bg::kRackTileHeight;
    CxImage sheet;
    sheet.Create(w * kRackSheetColumns, h * bg::kColours, 24);
    // Filled first so that column 0, which no tile is drawn into, and any pixels the tiles leave
    // uncovered read as rack ground.
    FillRect(sheet, 0, 0, sheet.Width(), sheet.Height(), table_art::kRackGround);
    for (TileColour colour : kAllTileColours) {
        const int y = h * ColourNumber(colour);
        for (int k = 0; k < bg::kLetters; ++k)
            table_art::DrawRackTile(sheet, w * (1 + k), y, static_cast<char>('a' + k), colour);
        table_art::DrawRackTile(sheet, w * kRackSheetBlank, y, '?', colour);
    }
    return sheet;
}
