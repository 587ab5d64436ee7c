#include "table/TableArt.h"

#include "table/PixelFont.h"

namespace table_art {

namespace {


// Each glyph is nudged a pixel or two from its place so that the 5 x 5 sample spot of every
// letter shows ink in a pattern that no earlier letter shows there (the reading takes the first
// patch that matches), and never the bare tile of the blank.
constexpr ImagePoint kBoardGlyph{4, 3};
constexpr ImagePoint kBoardNudge[26] = {
    {0, 0}, {-1, -1}, {0, 0}, {0, 0}, {-1, -1}, {1, -1}, {-1, -1}, {1, -1}, {0, 0},
    {0, 0}, {0, 0}, {-1, -1}, {0, 0}, {0, 0}, {1, -1}, {1, -1}, {-1, 0}, {0, 0},
    {-1, 0}, {-1, -1}, {-2, 1}, {-1, -1}, {-2, -1}, {0, 0}, {0, 0}, {0, 0},
};
constexpr ImagePoint kRackGlyph{6, 4};
constexpr ImagePoint kRackNudge[26] = {
    {0, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {3, -2}, {-1, -1}, {0, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, -1}, {1, -1}, {1, -1}, {-1, 1}, {-2, -2}, {-1, -1},
    {-1, 1}, {-1, -1}, {-2, -2}, {2, -2}, {-2, 0}, {0, -1}, {-1, -1}, {-1, -1},
};

ImagePoint GlyphAt(ImagePoint base, const ImagePoint (&nudge)[26], char letter)
{
    if (letter < 'a' || letter > 'z')
        return base;
    const ImagePoint offset = nudge[letter - 'a'];
    return {base.x + offset.x, base.y + offset.y};
}

// Outline in ink, bevel on the top and left inside it, body, then the letter in ink.
void DrawTile(CxImage& image, int x, int y, int width, int height, TileColour tileColour, char letter, ImagePoint glyphAt,
              int scaleX, int scaleY)
{
    const int colour = ColourNumber(tileColour);
    FillRect(image, x, y, width, height, kTileInk[colour]);
    FillRect(image, x + 1, y + 1, width - 2, height - 2, kTileBevel[colour]);
    FillRect(image, x + 2, y + 2, width - 3, height - 3, kTileBody[colour]);
    if (letter != ' ' && letter != '?') {
        const char text[2] = {static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter), 0};
        pixel_font::DrawText(image, x + glyphAt.x, y + glyphAt.y, text, kTileInk[colour], scaleX, scaleY);
    }
}

}  // namespace

void DrawEmptyCell(CxImage& image, int x, int y, bool bonus)
{
    FillRect(image, x, y, kBoardTileWidth + 1, kBoardTileHeight + 1, kGridLine);
    FillRect(image, x, y, kBoardTileWidth, kBoardTileHeight, kBoardGround);
    if (bonus) {
        FillRect(image, x + 2, y + 2, kBoardTileWidth - 4, kBoardTileHeight - 4, kBonus);
        FillRect(image, x + 10, y + 5, 2, 10, kBonusMark);
        FillRect(image, x + 6, y + 9, 10, 2, kBonusMark);
    }
}

void DrawBoardTile(CxImage& image, int x, int y, char letter, TileColour colour)
{
    FillRect(image, x, y, kBoardTileWidth + 1, kBoardTileHeight + 1, kGridLine);
    DrawTile(image, x, y, kBoardTileWidth, kBoardTileHeight, colour, letter, GlyphAt(kBoardGlyph, kBoardNudge, letter), 3, 2);
}

void DrawRackTile(CxImage& image, int x, int y, char letter, TileColour colour)
{
    DrawTile(image, x, y, 32, 28, colour, letter, GlyphAt(kRackGlyph, kRackNudge, letter), 4, 3);
}

void DrawOptionsLabel(CxImage& image, int x, int y)
{
    FillRect(image, x, y, 48, 13, kHeader);
    pixel_font::DrawText(image, x + 3, y + 3, "Options", kLabelInk);
    // An underline, as a link is drawn.
    FillRect(image, x + 3, y + 11, 41, 1, kLabelInk);
}

void DrawButton(CxImage& image, int x, int y, int width, int height, Rgb face, Rgb ink, const char* text)
{
    FillRect(image, x, y, width, height, ink);
    FillRect(image, x + 1, y + 1, width - 2, height - 2, face);
    pixel_font::DrawTextCentred(image, x + width / 2, y + height / 2, text, ink);
}

}  // namespace table_art
