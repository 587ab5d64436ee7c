/*
 * Checks that screen recognition reads back what table_art draws. It covers single board tiles and
 * empty cells in every colour, and rack tiles with their left edge. It then scans whole client
 * images drawn by CQwertyTable and compares them with the table's own state.
 * ExpectScanMatchesTable is the shared path: draw, scan into one board, fill a second board from
 * the table, then compare origin, player colour, rack text, board file text and colour arrays. It
 * covers many seeds, tiles pending on the board, and the start prompt where the board is hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "screen/Recognition.h"
#include "table/QwertyTable.h"
#include "table/TableArt.h"
#include "table/TableLayout.h"
#include "table/TableSession.h"
#include "TableFixture.h"

namespace bg = board_geometry;
namespace tl = table_layout;

namespace {

TEST(TableReadback, EveryBoardTileOfEveryColourReadsAsItself)
{
    const ReferenceBitmaps references = EmbeddedReferences();
    CxImage cell;
    // One 24-bit image the size of a cell is reused for every letter and colour. It is drawn at
    // (0,0), detected as a tile, and classified back to its own letter and colour.
    cell.Create(bg::kCellWidth, bg::kCellHeight, 24);
    for (TileColour colour : kAllTileColours)
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            table_art::DrawBoardTile(cell, 0, 0, letter, colour);
            ASSERT_TRUE(HasBoardTile(cell, 0, 0));
            const BoardTileClass found = ClassifyBoardTile(cell, references.boardPatches);
            EXPECT_EQ(found.letter, letter) << ColourNumber(colour);
            EXPECT_EQ(found.colour, colour) << letter;
        }
    // Empty cells, with and without a bonus, must read as no tile and give back their bonus
    // status.
    for (const bool bonus : {false, true}) {
        table_art::DrawEmptyCell(cell, 0, 0, bonus);
        EXPECT_FALSE(HasBoardTile(cell, 0, 0));
        EXPECT_EQ(IsBonusSquare(cell, 0, 0), bonus);
    }
}

TEST(TableReadback, EveryRackTileOfEveryPlayerColourReadsAsItselfAndStartsWithAnEdge)
{
    const ReferenceBitmaps references = EmbeddedReferences();
    CxImage strip;
    strip.Create(40, bg::kRackTileHeight, 24);
    for (TileColour colour : kAllTileColours)
        for (const char tile : std::string("abcdefghijklmnopqrstuvwxyz?")) {
            // The ground is refilled each time so no earlier tile remains. The tile drawn at x=4
            // is cut out and classified against the patches for its colour, '?' included.
            FillRect(strip, 0, 0, 40, bg::kRackTileHeight, table_art::kRackGround);
            table_art::DrawRackTile(strip, 4, 0, tile, colour);
            CxImage picture;
            CopyRegion(strip, 4, 0, bg::kRackTileWidth, bg::kRackTileHeight, picture);
            EXPECT_EQ(ClassifyRackTile(picture, references.rackPatches, colour), tile) << ColourNumber(colour);
            // Along row 0, each pixel's red is compared with its left neighbour's. Both edge rules
            // must fire at x=4 only.
            for (int x = 1; x < 40; ++x) {
                const int cur = PixelAt(strip, x, 0).red;
                const int prev = PixelAt(strip, x - 1, 0).red;
                // Both rules see the one edge at the tile's left side and nothing else.
                EXPECT_EQ(IsRackTileEdge(cur, prev, colour), x == 4) << tile << ColourNumber(colour) << " x " << x;
                EXPECT_EQ(IsRackTileEdge(cur, prev, colour, RackEdgeRule::Search), x == 4) << tile << ColourNumber(colour);
            }
        }
}

void ExpectScanMatchesTable(const CQwertyTable& table, const ReferenceBitmaps& references)
{
    CxImage client;
    table.Draw(client);
    auto scanned = std::make_unique<CQwertyBoard>();
    ScanReading reading;
    // The ASSERT leaves only this helper. The truth board comes from FillBoard, and the two boards
    // must give the same file text and the same colour array.
    ASSERT_EQ(ScanClientImage(client, references, *scanned, reading), ScanStatus::Read);
    auto truth = std::make_unique<CQwertyBoard>();
    table.FillBoard(*truth);
    EXPECT_EQ(reading.origin, tl::kOrigin);
    EXPECT_EQ(reading.playerColour, table.State().UserColour());
    EXPECT_EQ(reading.rack, table.RackText());
    EXPECT_EQ(BoardFileText(*scanned), BoardFileText(*truth));
    EXPECT_EQ(scanned->m_aColour, truth->m_aColour);
}

TEST(TableReadback, ScanGivesTheTrueStateOverManySeeds)
{
    const ReferenceBitmaps references = EmbeddedReferences();
    std::set<int> colours;
    int tilesSeen = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        // seed%2 alternates two and three players, and seed%10 plays 0 to 9 moves. Together the
        // seeds must show all three user colours and more than 100 tiles.
        CQwertyTable table(TableWords(), seed, 2 + static_cast<int>(seed % 2));
        PlayMoves(table, static_cast<int>(seed % 10));
        SCOPED_TRACE(seed);
        ExpectScanMatchesTable(table, references);
        colours.insert(ColourNumber(table.State().UserColour()));
        for (char ch : table.State().letter)
            tilesSeen += ch != ' ';
    }
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_GT(tilesSeen, 100);
}

TEST(TableReadback, TilesLaidThisTurnAndAHiddenBoardReadAsShown)
{
    const ReferenceBitmaps references = EmbeddedReferences();
    CQwertyTable table(TableWords(), 7);
    while (!table.State().IsUsersTurn())
        table.PlayOpponentTurn();
    // Two tiles dragged onto the board, one of them held over a cell while the picture is taken.
    table.LeftPress(tl::Client(tl::RackGrabPoint(0)));
    table.LeftRelease(tl::Client(tl::CellTarget(2, 3)));
    table.LeftPress(tl::Client(tl::RackGrabPoint(1)));
    table.LeftRelease(tl::Client(tl::CellTarget(9, 9)));
    // If a dragged blank opened the chooser, a click on it closes the choice before the scan.
    if (table.State().chooserFor >= 0)
        table.LeftClick(tl::Client({60, 140}));
    ExpectScanMatchesTable(table, references);

    // Past play-again, the start prompt hides the board. The scan must still read, report
    // boardShown as false, give empty board text and still read the rack.
    table.EndGame();
    table.LeftClick(tl::Client(tl::kPromptPlayAgain.click));
    ASSERT_EQ(table.State().phase, TablePhase::StartPrompt);
    CxImage client;
    table.Draw(client);
    auto scanned = std::make_unique<CQwertyBoard>();
    ScanReading reading;
    ASSERT_EQ(ScanClientImage(client, references, *scanned, reading), ScanStatus::Read);
    EXPECT_FALSE(reading.boardShown);
    EXPECT_EQ(BoardFileText(*scanned), "");
    EXPECT_EQ(reading.rack, table.RackText());
}

}  // namespace
