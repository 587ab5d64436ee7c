/*
 * Tests the board rules and the line-pattern builder: letter values and the length bonus, the
 * joined flag computed from a snapshot, cross words read across a cell, and the pattern a
 * candidate segment yields or refuses. Each test builds a fresh SolverFixture, places tiles on its
 * board, takes a BoardSnapshot and calls the function under test on that snapshot.
 * BuildLinePattern reads snapshot.joined, so a test either runs ComputeJoined on the snapshot
 * first or sets the flag by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SolverFixture.h"
#include "solver/GameRules.h"

namespace {

// Copies a position list into a vector so EXPECT_EQ can compare it; the list ends at the first
// negative entry, which is not copied.
std::vector<int> Positions(const int* list)
{
    std::vector<int> out;
    for (; *list >= 0; ++list)
        out.push_back(*list);
    return out;
}

TEST(LetterValue, ValuesAndLengthBonus)
{
    struct Case { int ch; int value; };
    // Upper and lower case score alike; a space, punctuation, a value above 127 and a negative
    // value all score 0.
    for (const Case& c : std::vector<Case>{{'a', 10}, {'E', 10}, {'j', 20}, {'X', 20}, {'z', 20}, {'q', 30},
                                           {'Q', 30}, {' ', 0}, {'$', 0}, {'?', 0}, {200, 0}, {-5, 0}})
        EXPECT_EQ(LetterValue(c.ch), c.value) << c.ch;
    // Lengths 0 to 5 earn nothing, 6 earns 15 and each further letter 10 more up to 85 at 13, 14
    // earns 100, and 15 is listed as 0.
    const int bonus[] = {0, 0, 0, 0, 0, 0, 15, 25, 35, 45, 55, 65, 75, 85, 100, 0};
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(LengthBonus(n), bonus[n]) << n;
}

TEST(ComputeJoined, ChainsFromStartToGoal)
{
    struct Case { const char* name; std::vector<int> cells; int joined; };
    // Cells of column col from fromRow down to toRow, both included.
    auto line = [](int fromRow, int toRow, int col) {
        std::vector<int> cells;
        for (int r = fromRow; r <= toRow; ++r)
            cells.push_back(CQwertyBoard::CellIndex(r, col));
        return cells;
    };
    // Column 0 from row 0 to row 14, then row 0 from column 1 to 14, so the chain reaches from the
    // bottom-left cell to the top-right one.
    std::vector<int> lShape = line(0, 14, 0);
    for (int c = 1; c < 15; ++c)
        lShape.push_back(CQwertyBoard::CellIndex(0, c));
    std::vector<int> diagonal;
    for (int i = 0; i < 15; ++i)
        diagonal.push_back(CQwertyBoard::CellIndex(14 - i, i));
    // std::find must hit, since the start cell lies on the chain; removing only that cell tests
    // that a chain which does not begin at the start cell does not count.
    std::vector<int> noStart = lShape;
    noStart.erase(std::find(noStart.begin(), noStart.end(), CQwertyBoard::kStartCell));

    const std::vector<Case> cases = {
        {"empty board", {}, 0},
        {"start cell only", {CQwertyBoard::kStartCell}, 0},
        {"up column 0 then along row 0", lShape, 1},
        {"diagonal steps only", diagonal, 0},
        {"chain without its start cell", noStart, 0},
    };
    for (const Case& c : cases) {
        SolverFixture f;
        // Every chain cell gets the same letter; only whether a cell holds a letter matters here.
        for (int cell : c.cells)
            f.board->m_aLetter[cell] = 'e';
        BoardSnapshot snapshot = f.Snapshot();
        // ComputeJoined both returns the flag and stores it in the snapshot, so both are checked.
        EXPECT_EQ(ComputeJoined(snapshot), c.joined) << c.name;
        EXPECT_EQ(snapshot.joined, c.joined) << c.name;
    }
}

TEST(BuildCrossWord, TakesTheLettersAcrossTheLine)
{
    SolverFixture f;
    f.Place(5, 3, true, "ab");   // above (7, 3)
    f.Place(8, 3, true, "xq");   // below (7, 3)
    f.Place(7, 0, false, "z");   // not adjacent to (7, 3) in its row
    const BoardSnapshot snapshot = f.Snapshot();

    // Direction 1 reads the column through (7, 3): "ab" on rows 5 and 6, the empty cell as a
    // space, then "xq" on rows 8 and 9, giving "ab xq". The gap sits at index 2, and the value
    // sums the four letters only.
    auto down = CBoardCombinationBag::BuildCrossWord(snapshot, 7, 3, 1);
    ASSERT_NE(down, nullptr);
    EXPECT_STREQ(down->m_szText, "ab xq");
    EXPECT_EQ(down->m_nCrossPos, 2);
    EXPECT_EQ(down->m_nValue, 10 + 10 + 20 + 30);

    // Across the cell, the "z" at column 0 is cut off by the empty columns 1 and 2, so there is no
    // cross word.
    EXPECT_EQ(CBoardCombinationBag::BuildCrossWord(snapshot, 7, 3, 0), nullptr) << "no letters left or right";

    // A cross word that reaches the board's bottom edge stops there.
    SolverFixture edge;
    edge.Place(13, 9, true, "o");
    // From (14, 9) the column reads up to the "o" on row 13 and ends at the bottom edge, so the
    // gap is the last of two characters.
    auto atEdge = CBoardCombinationBag::BuildCrossWord(edge.Snapshot(), 14, 9, 1);
    ASSERT_NE(atEdge, nullptr);
    EXPECT_STREQ(atEdge->m_szText, "o ");
    EXPECT_EQ(atEdge->m_nCrossPos, 1);
}

TEST(BuildLinePattern, DescribesSegmentPositionsAndCrossWords)
{
    SolverFixture f;
    f.Place(7, 5, false, "at");  // row 7, columns 5-6
    f.Place(6, 8, false, "o");   // above (7, 8)
    BoardSnapshot snapshot = f.Snapshot();
    ComputeJoined(snapshot);

    // Row 7, columns 4 to 8: column 4 is empty, 5 and 6 hold "at", 7 and 8 are empty, giving " at
    // " with fixed positions 1, 2 and empty ones 0, 3, 4. Only column 8, under the "o", has a
    // letter beside it, so it alone gets a cross word, at line position 4.
    auto pattern = f.bag->BuildLinePattern(snapshot, 7, 4, 5, 0);  // columns 4..8
    ASSERT_NE(pattern, nullptr);
    EXPECT_STREQ(pattern->m_szText, " at  ");
    EXPECT_EQ(Positions(pattern->m_aFixedPos), (std::vector<int>{1, 2}));
    EXPECT_EQ(Positions(pattern->m_aEmptyPos), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(pattern->m_nEmptyCount, 3);
    ASSERT_EQ(pattern->m_crossWords.size(), 1u) << "only the cell under the o has a cross word";
    EXPECT_EQ(pattern->m_crossWords[0]->m_nLinePos, 4);
    EXPECT_STREQ(pattern->m_crossWords[0]->m_szText, "o ");
    EXPECT_EQ(pattern->m_nRow, 7);
    EXPECT_EQ(pattern->m_nCol, 4);
    EXPECT_EQ(pattern->m_bVertical, 0);
}

TEST(BuildLinePattern, RefusesSegmentsThatAreNoMove)
{
    SolverFixture f;
    f.Place(7, 5, false, "at");
    f.Place(2, 4, true, "dog");  // its "o" sits at (3, 4)
    BoardSnapshot snapshot = f.Snapshot();
    ComputeJoined(snapshot);
    struct Case { const char* name; int row, col, length, vertical; };
    // Each segment is refused: columns 7 to 9 run on from the "t" at column 6; columns 2 to 4 run
    // into the "a" at column 5; row 3 from column 5 continues the "o" at (3, 4); columns 5 and 6
    // hold only board letters; row 12 touches no tile; and column 5, rows 4 to 6, ends just above
    // the "a" at (7, 5).
    const std::vector<Case> cases = {
        {"letter just left of the segment", 7, 7, 3, 0},
        {"letter just right of the segment", 7, 2, 3, 0},
        {"letter of another word just before it", 3, 5, 2, 0},
        {"board letters only", 7, 5, 2, 0},
        {"touches nothing", 12, 0, 4, 0},
        {"vertical segment ending above a letter", 4, 5, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.bag->BuildLinePattern(snapshot, c.row, c.col, c.length, c.vertical), nullptr) << c.name;
}

TEST(BuildLinePattern, ColourRuleAndBonusWhileNotJoined)
{
    constexpr TileColour B = TileColour::Blue, R = TileColour::Red, P = TileColour::Pink;
    struct Case { const char* name; TileColour player; TileColour colourA; TileColour colourB; bool joined; bool admitted; int bonus; };
    // The segment at row 7, columns 5 to 7, holds tile A and lies under tile B, so it touches both
    // colours. While not joined, the blue player is refused with only red tiles, earns 75 with red
    // and blue, and plays plainly with only blue; the red player is refused with only blue tiles
    // but not with pink ones, and the pink player may touch red. Once joined, both blue cases pass
    // with no bonus.
    const std::vector<Case> cases = {
        {"blue player, only red tiles", B, R, R, false, false, 0},
        {"blue player, red and blue", B, R, B, false, true, 75},
        {"blue player, only own colour", B, B, B, false, true, 0},
        {"red player, only blue tiles", R, B, B, false, false, 0},
        {"red player, only pink tiles", R, P, P, false, true, 0},
        {"pink player, only red tiles", P, R, R, false, true, 0},
        {"blue player, both colours, joined", B, R, B, true, true, 0},
        {"blue player, only red, joined", B, R, R, true, true, 0},
    };
    for (const Case& c : cases) {
        SolverFixture f;
        f.board->m_nPlayerColour = c.player;
        f.Place(7, 5, false, "a", c.colourA);
        f.Place(6, 6, false, "b", c.colourB);  // above (7, 6)
        BoardSnapshot snapshot = f.Snapshot();
        snapshot.joined = c.joined ? 1 : 0;     // the tiles above stand for a joined board
        auto pattern = f.bag->BuildLinePattern(snapshot, 7, 5, 3, 0);
        // A null pattern is how a refused segment shows.
        EXPECT_EQ(pattern != nullptr, c.admitted) << c.name;
        if (pattern) {
            EXPECT_EQ(pattern->m_nBonus, c.bonus) << c.name;
        }
    }
}

}  // namespace
