/*
 * Exercises the board model through a view that only records what it is asked to repaint. The
 * fixture attaches that view before each test, and tests call Reset after their own setup, so
 * repaint and selection assertions see only the operation under test. Preview records are built by
 * pointing their cell pointers into the board's own letter array, and only at empty cells, so a
 * record's placed count is the number of new tiles. SetSelection and InvalidateCell count rows and
 * columns from 1, while cell indices and repaint rectangles count from 0, and the tests convert
 * between the two.
 */
#include <array>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardView.h"
#include "board/QwertyBoard.h"
#include "board/BoardCombination.h"

namespace {

// Cells to repaint, counted from 0.
struct Cells
{
    // Rectangle in the order the view receives it: top row, left column, then height and width in
    // cells.
    int row, col, rows, cols;
    // Defaulted equality lets whole vectors of repaints be compared with EXPECT_EQ.
    bool operator==(const Cells&) const = default;
};

// Test double for the board's view: it keeps every cell rectangle in call order and counts full
// repaints and selection notices.
class RecordingView final : public IBoardView
{
public:
    void InvalidateCells(int row, int col, int rows, int cols) override { repaints.push_back({row, col, rows, cols}); }
    void InvalidateAll() override { ++allRepaints; }
    void SelectionChanged() override { ++selectionChanges; }

    // Assigning a fresh object clears the rectangle list and both counters at once.
    void Reset() { *this = RecordingView(); }

    std::vector<Cells> repaints;
    int allRepaints = 0;
    int selectionChanges = 0;
};

// One cell, column and row counted from 1.
Cells CellRect(int col, int row) { return {row - 1, col - 1, 1, 1}; }

class BoardModelTest : public ::testing::Test
{
protected:
    // Attached once per test, so every board call in a test body reports here until the test ends.
    void SetUp() override { board.SetView(&view); }

    // A record that places `placed` into the cells of `word` where the board has none.
    CBoardCombination Record(int row, int col, bool vertical, const char* word)
    {
        CBoardCombination record;
        record.m_pBoard = &board;
        record.m_nRow = row;
        record.m_nCol = col;
        record.m_bVertical = vertical ? 1 : 0;
        // Copies at most one byte less than the buffer, so a long word cannot overrun m_szWord.
        std::strncpy(record.m_szWord, word, sizeof record.m_szWord - 1);
        const int length = static_cast<int>(std::strlen(word));
        for (int i = 0; i < length; ++i) {
            // Across words advance the column and down words the row; "cats" across from row 7,
            // column 5 covers (7,5) to (7,8).
            const int index = CQwertyBoard::CellIndex(vertical ? row + i : row, vertical ? col : col + i);
            // Letters already on the board belong to the word but are not placed: over a c and a
            // t, only a and s are recorded.
            if (board.m_aLetter[index] != ' ')
                continue;
            // The pointer aims into this board's m_aLetter, which is what ShowPreview writes
            // through.
            record.m_apCell[record.m_nPlaced] = &board.m_aLetter[index];
            record.m_szPlaced[record.m_nPlaced++] = word[i];
        }
        return record;
    }

    CQwertyBoard board;
    RecordingView view;
};

TEST_F(BoardModelTest, NewBoardIsEmptyWithTheCentreSelected)
{
    // Every cell starts blank, blue, without a bonus mark and outside any preview.
    for (int index = 0; index < CQwertyBoard::kCells; ++index) {
        EXPECT_EQ(board.m_aLetter[index], ' ') << index;
        EXPECT_EQ(board.m_aColour[index], TileColour::Blue) << index;
        EXPECT_EQ(board.m_aBonus[index], 0) << index;
        EXPECT_FALSE(board.IsPreviewCell(index)) << index;
    }
    // Row 8, column 8 in the 1-based coordinates SetSelection takes.
    EXPECT_EQ(board.m_nSelRow, 8);
    EXPECT_EQ(board.m_nSelCol, 8);
    EXPECT_EQ(board.m_nPreviewCount, 0);
    EXPECT_EQ(board.m_nBlinkPhase, 0);
    EXPECT_EQ(board.m_nPlayerColour, TileColour::Blue);
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::kStartCell], ' ');
}

TEST_F(BoardModelTest, SelectionMovesRepaintBothCellsAndNotifyOnce)
{
    struct Case
    {
        int row, col;
        bool moves;
    };
    // Rows or columns outside 1 to 15, and choosing the cell already selected, leave everything
    // unchanged.
    const Case cases[] = {
        {3, 4, true},     // somewhere else
        {3, 4, false},    // the cell already selected
        {1, 1, true},     // corner
        {15, 15, true},   // other corner
        {0, 5, false},    // off the board: ignored
        {16, 5, false},
        {5, 0, false},
        {5, 16, false},
        {-1, -1, false},
    };
    for (const Case& c : cases) {
        // Read before each call, because the expected repaint names both the old and the new cell.
        const int oldRow = board.m_nSelRow;
        const int oldCol = board.m_nSelCol;
        view.Reset();
        board.SetSelection(c.row, c.col);
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        if (c.moves) {
            EXPECT_EQ(board.m_nSelRow, c.row);
            EXPECT_EQ(board.m_nSelCol, c.col);
            // Old cell first, then new: from the centre to (3,4) this is {7,7,1,1} then {2,3,1,1}.
            EXPECT_EQ(view.repaints, (std::vector<Cells>{CellRect(oldCol, oldRow), CellRect(c.col, c.row)}));
            EXPECT_EQ(view.selectionChanges, 1);
        } else {
            EXPECT_EQ(board.m_nSelRow, oldRow);
            EXPECT_EQ(board.m_nSelCol, oldCol);
            EXPECT_TRUE(view.repaints.empty());
            EXPECT_EQ(view.selectionChanges, 0);
        }
    }
}

TEST_F(BoardModelTest, TypedLetterTakesPlayerColourAndKeepsTheBonusMark)
{
    board.SetSelection(3, 4);
    // Selection (3,4) counted from 1 is cell (2,3) counted from 0.
    const int index = CQwertyBoard::CellIndex(2, 3);
    board.m_aBonus[index] = 1;
    board.m_nPlayerColour = TileColour::Pink;
    view.Reset();

    // Typing fills the selected cell in the player's colour and repaints only that cell; the
    // selection and its notice are untouched.
    board.SetSelectedLetter('K');
    EXPECT_EQ(board.m_aLetter[index], 'K');
    EXPECT_EQ(board.m_aColour[index], TileColour::Pink);
    EXPECT_EQ(board.m_aBonus[index], 1);
    EXPECT_EQ(view.repaints, std::vector<Cells>{CellRect(4, 3)});
    EXPECT_EQ(board.m_nSelRow, 3);
    EXPECT_EQ(view.selectionChanges, 0);

    board.m_nPlayerColour = TileColour::Red;
    // Clearing blanks the letter but keeps the colour it was typed in, even after the player
    // colour changed; its one repaint makes two since the reset.
    board.ClearSelectedCell();
    EXPECT_EQ(board.m_aLetter[index], ' ');
    EXPECT_EQ(board.m_aColour[index], TileColour::Pink);
    EXPECT_EQ(board.m_aBonus[index], 1);
    EXPECT_EQ(view.repaints.size(), 2u);

    // A character with the high bit set is kept as its byte value, never negative.
    board.SetSelectedLetter('\xE9');
    // 0xE9 is 233; a plain char holding it could compare as negative.
    EXPECT_EQ(board.m_aLetter[index], 0xE9);
}

TEST_F(BoardModelTest, ClearEmptiesEveryCellInThePlayersColour)
{
    // Every seventh cell gets a letter, one of three colours and a bonus mark, so Clear has mixed
    // content to undo.
    for (int index = 0; index < CQwertyBoard::kCells; index += 7) {
        board.m_aLetter[index] = 'a' + index % 26;
        board.m_aColour[index] = kAllTileColours[index % 3];
        board.m_aBonus[index] = 1;
    }
    board.m_nPlayerColour = TileColour::Red;
    board.Clear();
    for (int index = 0; index < CQwertyBoard::kCells; ++index) {
        EXPECT_EQ(board.m_aLetter[index], ' ') << index;
        EXPECT_EQ(board.m_aBonus[index], 0) << index;
        EXPECT_EQ(board.m_aColour[index], TileColour::Red) << index;
    }
    // Clear asks the view for a single full repaint rather than one rectangle per cell.
    EXPECT_EQ(view.allRepaints, 1);
}

TEST_F(BoardModelTest, PreviewFillsOnlyItsCellsAndHidingKeepsBoardLetters)
{
    // "cats" across row 7 from column 5, over a "c" and a "t" already on the board.
    board.m_aLetter[CQwertyBoard::CellIndex(7, 5)] = 'c';
    board.m_aLetter[CQwertyBoard::CellIndex(7, 7)] = 't';
    const CBoardCombination record = Record(7, 5, false, "cats");
    ASSERT_EQ(record.m_nPlaced, 2);
    // The repaint covers the whole word, including letters already present: one row high, four
    // cells wide.
    const Cells wordRect{7, 5, 1, 4};

    board.ShowPreview(record);
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(7, 6)], 'a');
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(7, 8)], 's');
    EXPECT_EQ(board.m_nPreviewCount, 2);
    // Showing a preview starts the blink phase at 2.
    EXPECT_EQ(board.m_nBlinkPhase, 2);
    EXPECT_TRUE(board.IsPreviewCell(CQwertyBoard::CellIndex(7, 6)));
    EXPECT_TRUE(board.IsPreviewCell(CQwertyBoard::CellIndex(7, 8)));
    EXPECT_FALSE(board.IsPreviewCell(CQwertyBoard::CellIndex(7, 5)));
    EXPECT_FALSE(board.IsPreviewCell(CQwertyBoard::CellIndex(7, 7)));
    EXPECT_EQ(view.repaints, std::vector<Cells>{wordRect});

    // Hiding blanks only the cells the preview filled and resets count and phase, so c and t stay.
    board.HidePreview(record);
    std::array<int, 4> row{};
    for (int i = 0; i < 4; ++i)
        row[i] = board.m_aLetter[CQwertyBoard::CellIndex(7, 5 + i)];
    EXPECT_EQ(row, (std::array<int, 4>{'c', ' ', 't', ' '}));
    EXPECT_EQ(board.m_nPreviewCount, 0);
    EXPECT_EQ(board.m_nBlinkPhase, 0);
    EXPECT_FALSE(board.IsPreviewCell(CQwertyBoard::CellIndex(7, 6)));
    EXPECT_EQ(view.repaints, (std::vector<Cells>{wordRect, wordRect}));
}

TEST_F(BoardModelTest, HidingTwiceDoesNotEraseLettersTypedInBetween)
{
    const CBoardCombination record = Record(2, 2, true, "dog");
    board.ShowPreview(record);
    board.HidePreview(record);
    board.SetSelection(3, 3);  // row 2, column 2 from 0: the record's first cell
    board.SetSelectedLetter('X');
    // The first hide emptied the preview list, so this one finds no cell to blank and the X
    // survives.
    board.HidePreview(record);
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(2, 2)], 'X');
}

TEST_F(BoardModelTest, PreviewCountIsBoundedWhateverTheRecordSays)
{
    CBoardCombination record = Record(0, 0, false, "abcdefgh");
    ASSERT_EQ(record.m_nPlaced, 8);
    // Nine claimed tiles against eight set pointers tests the cap on preview slots.
    record.m_nPlaced = 9;
    board.ShowPreview(record);
    EXPECT_EQ(board.m_nPreviewCount, 8);
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(0, 7)], 'h');
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(0, 8)], ' ');

    // Pointers that do not lead into this board's grid are not written through.
    CQwertyBoard other;
    CBoardCombination foreign = Record(5, 5, false, "ab");
    // A null pointer and a pointer into another board are both refused, so nothing is previewed
    // and the other board stays blank.
    foreign.m_apCell[0] = nullptr;
    foreign.m_apCell[1] = &other.m_aLetter[0];
    board.HidePreview(record);
    board.ShowPreview(foreign);
    EXPECT_EQ(board.m_nPreviewCount, 0);
    EXPECT_EQ(other.m_aLetter[0], ' ');
}

TEST_F(BoardModelTest, BlinkCyclesTwoOneZeroAndRepaintsAtZeroAndTwo)
{
    const CBoardCombination record = Record(4, 9, true, "sun");
    const Cells wordRect{4, 9, 3, 1};
    board.ShowPreview(record);
    struct Step
    {
        int phase;
        bool repaints;
    };
    // Phase runs 2, 1, 0, 2, and the word is repainted on reaching 0 and on returning to 2.
    const Step steps[] = {{1, false}, {0, true}, {2, true}, {1, false}, {0, true}, {2, true}};
    for (const Step& step : steps) {
        view.Reset();
        board.BlinkStep(record);
        EXPECT_EQ(board.m_nBlinkPhase, step.phase);
        EXPECT_EQ(view.repaints, step.repaints ? std::vector<Cells>{wordRect} : std::vector<Cells>{});
    }
    // Auto-play leaves its own phase behind; the next step starts over.
    board.m_nBlinkPhase = 5;
    board.BlinkStep(record);
    // A phase of 5 steps down to 4, while -3 steps to 2 just as 0 does.
    EXPECT_EQ(board.m_nBlinkPhase, 4);
    board.m_nBlinkPhase = -3;
    board.BlinkStep(record);
    EXPECT_EQ(board.m_nBlinkPhase, 2);
}

TEST_F(BoardModelTest, AWordOrACellRepaintsExactlyItsCells)
{
    struct Case
    {
        int row, col, vertical, length;
        Cells expected;
    };
    // Across words are one row high and length wide, down words length high and one wide; start
    // cells already count from 0.
    const Case words[] = {
        {0, 0, 0, 1, {0, 0, 1, 1}},
        {0, 0, 1, 1, {0, 0, 1, 1}},
        {0, 0, 0, 15, {0, 0, 1, 15}},
        {0, 0, 1, 15, {0, 0, 15, 1}},
        {3, 4, 0, 5, {3, 4, 1, 5}},
        {3, 4, 1, 5, {3, 4, 5, 1}},
    };
    for (const Case& c : words) {
        view.Reset();
        board.InvalidateWord(c.row, c.col, c.vertical, c.length);
        EXPECT_EQ(view.repaints, std::vector<Cells>{c.expected}) << c.row << "," << c.col << "," << c.vertical;
    }
    view.Reset();
    // Column then row from 1, as CellRect takes them: (4,3) becomes row 2, column 3 from 0.
    board.InvalidateCell(1, 1);
    board.InvalidateCell(15, 15);
    board.InvalidateCell(4, 3);
    EXPECT_EQ(view.repaints, (std::vector<Cells>{{0, 0, 1, 1}, {14, 14, 1, 1}, {2, 3, 1, 1}}));
}

// No view is attached, so these calls must still change the model without reporting anywhere.
TEST(BoardModelWithoutView, OperationsStillChangeTheModel)
{
    CQwertyBoard board;
    board.SetSelection(1, 2);
    board.SetSelectedLetter('a');
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(0, 1)], 'a');
    board.m_nPlayerColour = TileColour::Pink;
    board.Clear();
    EXPECT_EQ(board.m_aColour[0], TileColour::Pink);
    board.InvalidateAll();
    board.InvalidateWord(0, 0, 0, 3);
    // Clear blanked the typed a, and repaint requests without a view leave the grid as it is.
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(0, 1)], ' ');
}

TEST(BoardModelPreviewCell, IndexOutsideTheGridIsNoPreviewCell)
{
    CQwertyBoard board;
    // One preview slot set by hand, pointing at cell 0.
    board.m_apPreview[0] = &board.m_aLetter[0];
    board.m_nPreviewCount = 1;
    EXPECT_TRUE(board.IsPreviewCell(0));
    // Indices below 0 or at kCells and above are rejected before any lookup.
    EXPECT_FALSE(board.IsPreviewCell(-1));
    EXPECT_FALSE(board.IsPreviewCell(CQwertyBoard::kCells));
    board.m_nPreviewCount = 99;  // direct writes must not read past the eight slots
    // However large the count, only eight slots are read, so cell 0 still matches and cell 1 does
    // not.
    EXPECT_TRUE(board.IsPreviewCell(0));
    EXPECT_FALSE(board.IsPreviewCell(1));
}

}  // namespace
