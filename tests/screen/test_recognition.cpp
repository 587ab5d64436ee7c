/*
 * Tests the pixel rules used to read the game screen: colour tolerance, probes at fixed offsets,
 * rack edge rules per tile colour, player colour from one spot, and letter lookup against patch
 * images. Probes cover tiles, bonus squares and whether the board is shown. Board and rack reading
 * are then checked end to end on synthetic captures. Patches are 5 x 5 squares, the board's
 * grouped by colour in runs of 26, and the first patch within tolerance wins.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/QwertyBoard.h"
#include "screen/Recognition.h"
#include "screen/RecognitionGeometry.h"

namespace bg = board_geometry;

namespace {

CxImage Filled(int width, int height, Rgb colour)
{
    CxImage image;
    image.Create(width, height, 24);
    FillRect(image, 0, 0, width, height, colour);
    return image;
}

TEST(Recognition, ComponentsMatchWithinTen)
{
    // Each component may differ by up to 10 either way: 110 and 90 pass, while 111 or 89 in any
    // single component fails.
    const Rgb base{100, 100, 100};
    EXPECT_TRUE(ComponentsMatch(base, {110, 90, 110}));
    for (const Rgb off : {Rgb{111, 100, 100}, Rgb{100, 89, 100}, Rgb{100, 100, 111}})
        EXPECT_FALSE(ComponentsMatch(base, off));
}

TEST(Recognition, PixelThresholdsOfTileBonusAndBoard)
{
    CxImage capture = Filled(bg::kCaptureWidth, bg::kCaptureHeight, {200, 200, 200});
    // Cells are 23 wide and 21 high: corner (0, 0) is (7, 8), and (14, 14) is 7 + 14 * 23, 8 + 14
    // * 21 = (329, 302).
    const ImagePoint last = bg::CellCorner(14, 14);
    ASSERT_EQ(last, (ImagePoint{329, 302}));
    ASSERT_EQ(bg::CellCorner(0, 0), (ImagePoint{7, 8}));
    EXPECT_FALSE(HasBoardTile(capture, last.x, last.y));
    // The tile probe is corner + (1, 19); with red and blue 0, green 100 is not a tile and 99 is.
    SetPixelAt(capture, 330, 321, {0, 100, 0});
    EXPECT_FALSE(HasBoardTile(capture, last.x, last.y));
    SetPixelAt(capture, 330, 321, {0, 99, 0});
    EXPECT_TRUE(HasBoardTile(capture, last.x, last.y));

    struct Case
    {
        Rgb pixel;
        bool bonus;
    } const bonusCases[] = {
        {{101, 99, 19}, true}, {{100, 99, 19}, false}, {{101, 100, 19}, false}, {{101, 99, 20}, false}};
    // The bonus probe is corner + (2, 10): red must be over 100, green under 100 and blue under
    // 20, and each bound is tested at its edge.
    for (const Case& c : bonusCases) {
        SetPixelAt(capture, 331, 312, c.pixel);
        EXPECT_EQ(IsBonusSquare(capture, last.x, last.y), c.bonus) << int(c.pixel.red) << "," << int(c.pixel.green);
    }

    // The board-shown probe is at (75, 245): red 101 with green and blue 0 counts as shown, while
    // red 100 with both at 255 does not.
    SetPixelAt(capture, 75, 245, {101, 0, 0});
    EXPECT_TRUE(IsBoardShown(capture));
    SetPixelAt(capture, 75, 245, {100, 255, 255});
    EXPECT_FALSE(IsBoardShown(capture));
}

TEST(Recognition, RackEdgeRulesOfBothVariants)
{
    struct Case
    {
        int cur, prev;
        TileColour colour;
        bool read, search;
    } const cases[] = {
        {49, 51, TileColour::Blue, true, true},     {49, 50, TileColour::Blue, false, false},
        {50, 255, TileColour::Blue, false, false},  {199, 201, TileColour::Red, true, true},
        {199, 200, TileColour::Red, false, false},  {200, 255, TileColour::Red, false, false},
        {121, 200, TileColour::Pink, true, false},  {199, 201, TileColour::Pink, true, true},
        {150, 119, TileColour::Pink, true, true},   {150, 120, TileColour::Pink, false, false},
        {120, 255, TileColour::Pink, false, false}, {200, 255, TileColour::Pink, false, false},
    };
    // The cases fix these rules. Blue needs a current value below 50 and a previous one above 50;
    // red is the same around 200. Pink needs a current value of 121 to 199 with a previous one
    // under 120 or over 200. The Read rule also accepts a previous value of exactly 200, as
    // 121/200 shows.
    for (const Case& c : cases) {
        const int colour = ColourNumber(c.colour);
        EXPECT_EQ(IsRackTileEdge(c.cur, c.prev, c.colour), c.read) << c.cur << "/" << c.prev << "/" << colour;
        EXPECT_EQ(IsRackTileEdge(c.cur, c.prev, c.colour, RackEdgeRule::Search), c.search)
            << c.cur << "/" << c.prev << "/" << colour;
    }
}

TEST(Recognition, PlayerColourFromTheSpot)
{
    struct Case
    {
        Rgb spot;
        TileColour colour;
    } const cases[] = {
        {{101, 101, 99}, TileColour::Blue}, {{101, 99, 101}, TileColour::Pink}, {{255, 40, 40}, TileColour::Red},
        {{100, 200, 0}, TileColour::Red},   {{200, 100, 0}, TileColour::Red},   {{200, 0, 100}, TileColour::Red},
        {{0, 0, 0}, TileColour::Red},
    };
    // {101, 101, 99} reads blue and {101, 99, 101} pink, while every other listed spot, black
    // included, reads red.
    for (const Case& c : cases)
        EXPECT_EQ(PlayerColourOf(c.spot), c.colour);
    CxImage client = Filled(200, 100, {0, 0, 0});
    // The colour spot sits 68 right of and 31 above the given origin, so (10, 40) probes (78, 9).
    SetPixelAt(client, 10 + 68, 40 - 31, {230, 80, 200});
    EXPECT_EQ(DetectPlayerColour(client, {10, 40}), TileColour::Pink);
}

// Patches of one unused colour, with chosen patches set to a colour of their own.
CxImage Patches(int count, int bands)
{
    return Filled(5 * count, 5 * bands, {1, 2, 3});
}

void SetPatch(CxImage& patches, int k, int bandRow, Rgb colour)
{
    // bandRow is a pixel row, not a band index, which is why colour 2's rack band below is written
    // at row 10.
    FillRect(patches, 5 * k, bandRow, 5, 5, colour);
}

TEST(Recognition, BoardTilesTakeTheFirstMatchingPatch)
{
    CxImage patches = Patches(bg::kBoardPatches, 1);
    const Rgb ink{50, 60, 70};
    SetPatch(patches, 26 + 3, 0, ink);        // d of colour 1
    SetPatch(patches, 52 + 3, 0, {55, 65, 75});  // d of colour 2, also within the tolerance
    CxImage cell = Filled(bg::kCellWidth, bg::kCellHeight, {240, 240, 240});
    // The spot is 10 off ink in every component and 5 off colour 2's patch; both match, so the
    // earlier patch, colour 1, wins and reads as Red.
    FillRect(cell, bg::kBoardSpots[3].x, bg::kBoardSpots[3].y, 5, 5, {60, 70, 80});
    const BoardTileClass found = ClassifyBoardTile(cell, patches);
    EXPECT_EQ(found.letter, 'd');
    EXPECT_EQ(found.colour, TileColour::Red);

    SetPixelAt(cell, bg::kBoardSpots[3].x + 4, bg::kBoardSpots[3].y + 4, {71, 70, 80});  // 21 off ink, 16 off the other
    EXPECT_EQ(ClassifyBoardTile(cell, patches).letter, ' ');
    // With no patch in tolerance the letter is a space and no colour is set.
    EXPECT_FALSE(ClassifyBoardTile(cell, patches).colour.has_value());
}

TEST(Recognition, ReadBoardKeepsTileColoursAndNeverMarksATileAsBonus)
{
    CxImage patches = Patches(bg::kBoardPatches, 1);
    SetPatch(patches, 26 + 10, 0, {20, 20, 20});  // k of colour 1
    CxImage capture = Filled(bg::kCaptureWidth, bg::kCaptureHeight, {200, 200, 200});
    const ImagePoint tile = bg::CellCorner(3, 4);
    // Bonus colours inside a tile must not make that cell a bonus.
    FillRect(capture, tile.x, tile.y, 23, 21, {20, 20, 20});  // dark: a tile, and a bonus pixel's colours
    SetPixelAt(capture, tile.x + 2, tile.y + 10, {150, 50, 10});
    const ImagePoint bonus = bg::CellCorner(0, 0);
    SetPixelAt(capture, bonus.x + 2, bonus.y + 10, {150, 50, 10});
    const ImagePoint unknown = bg::CellCorner(14, 14);
    // A dark pixel at the tile probe marks cell (14, 14) as holding a tile even though no patch
    // matches it.
    SetPixelAt(capture, unknown.x + 1, unknown.y + 19, {0, 0, 0});

    auto board = std::make_unique<CQwertyBoard>();
    board->m_nPlayerColour = TileColour::Blue;
    board->m_aLetter.fill('x');
    // Pre-filling every field shows what ReadBoard writes: bonus stays 1 at cell 0, where the
    // probe saw bonus colours, and becomes 0 at cell 1, and empty cells take the player's colour.
    board->m_aBonus.fill(1);
    ReadBoard(capture, patches, *board);
    const int tileIndex = CQwertyBoard::CellIndex(3, 4);
    EXPECT_EQ(board->m_aLetter[tileIndex], 'k');
    EXPECT_EQ(board->m_aColour[tileIndex], TileColour::Red);
    EXPECT_EQ(board->m_aBonus[tileIndex], 0);
    EXPECT_EQ(board->m_aBonus[0], 1);
    EXPECT_EQ(board->m_aLetter[0], ' ');
    EXPECT_EQ(board->m_aColour[0], TileColour::Blue);
    EXPECT_EQ(board->m_aLetter[224], ' ');  // a tile that matches nothing reads as empty
    EXPECT_EQ(board->m_aColour[224], TileColour::Blue);
    EXPECT_EQ(board->m_aBonus[224], 0);
    EXPECT_EQ(board->m_aBonus[1], 0);
}

TEST(Recognition, ReadRackLeftToRightWithTheBlank)
{
    CxImage patches = Patches(bg::kRackPatches, 3);
    // Band 0 starts at pixel row 0 and holds the blue player's rack patches, where index 26 is the
    // blank, read as '?'.
    const int band = 5 * 0;
    SetPatch(patches, 26, band, {10, 200, 10});   // the blank
    SetPatch(patches, 4, band, {10, 10, 200});    // e
    SetPatch(patches, 19, band, {200, 200, 10});  // t
    CxImage capture = Filled(bg::kCaptureWidth, bg::kCaptureHeight, {230, 230, 230});
    const struct
    {
        int x, spot;
        Rgb colour;
    } tiles[] = {{6, 26, {10, 200, 10}}, {60, 4, {10, 10, 200}}, {100, 19, {200, 200, 10}}, {300, 0, {120, 0, 0}}};
    // Tiles are 32 x 28 on the rack line; the one at x 300 has a spot colour no patch holds and
    // reads as a space.
    for (const auto& t : tiles) {
        FillRect(capture, t.x, bg::kRackLine, 32, 28, {20, 20, 90});
        FillRect(capture, t.x + bg::kRackSpots[t.spot].x, bg::kRackLine + bg::kRackSpots[t.spot].y, 5, 5, t.colour);
    }
    EXPECT_EQ(ReadRack(capture, patches, TileColour::Blue), "?et ");
    EXPECT_EQ(ReadRack(capture, patches, TileColour::Red), "    ");  // edges too for red, whose band holds no such patch

    // Colour 2: a left neighbour of exactly 200 still makes an edge when the rack is read.
    CxImage pink = Filled(bg::kCaptureWidth, bg::kCaptureHeight, {200, 200, 200});
    CxImage pinkPatches = Patches(bg::kRackPatches, 3);
    // Row 10 is where the pink player's rack patches start.
    SetPatch(pinkPatches, 4, 10, {10, 10, 200});
    FillRect(pink, 40, bg::kRackLine, 32, 28, {150, 20, 100});
    FillRect(pink, 40 + bg::kRackSpots[4].x, bg::kRackLine + bg::kRackSpots[4].y, 5, 5, {10, 10, 200});
    EXPECT_EQ(ReadRack(pink, pinkPatches, TileColour::Pink), "e");
}

}  // namespace
