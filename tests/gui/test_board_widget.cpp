#include <cstdio>

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "board/QwertyBoard.h"
#include "gui/widgets/QwertyBoardWidget.h"
#include "gui/widgets/PrivateMessages.h"
#include "gui/widgets/ProgramBitmaps.h"
#include "board/BoardCombination.h"
#include "MessageRecorder.h"

namespace {

class BoardWidgetTest : public ::testing::Test
{
protected:
    CQwertyBoard board;
    MessageRecorder parent;
    CQwertyBoardWidget* widget = new CQwertyBoardWidget(board, &parent);

    BoardWidgetTest() { parent.show(); }

    void ReleaseKey(Qt::Key key) { QTest::keyRelease(widget, key); }

    QImage Rendered() { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The inside of a cell (row, column from 0) in a rendering, without the border pixels
    // that the selection frame draws on.
    static QImage CellOf(const QImage& image, int row, int col)
    {
        return image.copy(15 * col + 9, 15 * row + 9, 12, 12);
    }
    // The same inside of a tile of the sheet: column 0..26, row 0..5.
    static QImage Tile(int column, int row)
    {
        return ProgramBitmap(BitmapId::TileSheet).toImage().convertToFormat(QImage::Format_RGB32).copy(14 * column + 1, 14 * row + 1,
                                                                                       12, 12);
    }
};

// The cells a repaint names, as the control's pixels: each cell 15 pixels after an 8-pixel
// margin, the rectangle ending on the last cell's last pixel.
TEST(BoardWidgetGeometry, CellsRepaintTheirOwnPixels)
{
    struct Case
    {
        int row, col, rows, cols;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 8, 8, 22, 22},
        {14, 14, 1, 1, 218, 218, 232, 232},
        {0, 0, 1, 15, 8, 8, 232, 22},
        {0, 0, 15, 1, 8, 8, 22, 232},
        {3, 4, 1, 5, 68, 53, 142, 67},
        {3, 4, 5, 1, 68, 53, 82, 127},
    };
    for (const Case& c : cases) {
        const QRect rect = CQwertyBoardWidget::CellsRect(c.row, c.col, c.rows, c.cols);
        EXPECT_EQ(rect, QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom))) << c.row << "," << c.col;
        // The cell under each corner is the named one, as a click there would select it.
        EXPECT_EQ(CQwertyBoardWidget::CellAt(rect.topLeft()), QPoint(c.col + 1, c.row + 1));
        EXPECT_EQ(CQwertyBoardWidget::CellAt(rect.bottomRight()), QPoint(c.col + c.cols, c.row + c.rows));
    }
}

TEST_F(BoardWidgetTest, ClicksSelectTheCellUnderThePointer)
{
    struct Case { QPoint at; int row; int col; };
    const Case cases[] = {
        {{3, 3}, 1, 1},      // the margin belongs to the first cells
        {{8 + 15 * 4 + 2, 8 + 15 * 2 + 13}, 3, 5},
        {{240, 240}, 15, 15},  // beyond the last cell: the last one
    };
    for (const Case& c : cases) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(board.m_nSelRow, c.row) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(board.m_nSelCol, c.col) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(parent.Delivered().size(), 3u);

    // The same cell again posts nothing.
    QTest::mouseClick(widget, Qt::LeftButton, {}, {240, 240});
    EXPECT_EQ(parent.Delivered().size(), 3u);
}

TEST_F(BoardWidgetTest, LetterKeysAndDeleteEditTheSelectedCell)
{
    board.m_nPlayerColour = TileColour::Pink;
    board.SetSelection(3, 4);
    const int index = CQwertyBoard::CellIndex(2, 3);
    board.m_aBonus[index] = 1;
    QTest::keyClick(widget, Qt::Key_K);
    EXPECT_EQ(board.m_aLetter[index], 'K');
    EXPECT_EQ(board.m_aColour[index], TileColour::Pink);
    EXPECT_EQ(board.m_nSelRow, 3);
    EXPECT_EQ(board.m_nSelCol, 4);
    EXPECT_EQ(CellOf(Rendered(), 2, 3), Tile('k' - 'a', 2));

    QTest::keyClick(widget, Qt::Key_Delete);
    EXPECT_EQ(board.m_aLetter[index], ' ');
    EXPECT_EQ(board.m_aBonus[index], 1);
    EXPECT_EQ(CellOf(Rendered(), 2, 3), Tile(26, 2));  // the bonus picture in the cell's colour
}

TEST_F(BoardWidgetTest, ArrowsMoveOnReleaseAndStopAtTheEdges)
{
    QTest::keyPress(widget, Qt::Key_Right);
    EXPECT_EQ(board.m_nSelCol, 8);  // nothing on the press
    ReleaseKey(Qt::Key_Right);
    EXPECT_EQ(board.m_nSelCol, 9);
    ReleaseKey(Qt::Key_Up);
    EXPECT_EQ(board.m_nSelRow, 7);
    EXPECT_EQ(parent.Delivered(), (std::vector<int>{WM_BOARD_SELCHANGE, WM_BOARD_SELCHANGE}));

    // A held key's repeated releases do not move it further.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(widget, &repeat);
    EXPECT_EQ(board.m_nSelRow, 7);

    board.SetSelection(1, 1);
    parent.Delivered();
    parent.messages.clear();
    ReleaseKey(Qt::Key_Left);
    ReleaseKey(Qt::Key_Up);
    EXPECT_EQ(board.m_nSelRow, 1);
    EXPECT_EQ(board.m_nSelCol, 1);
    EXPECT_TRUE(parent.Delivered().empty());
}

TEST_F(BoardWidgetTest, ALockedBoardIgnoresClicksAndKeys)
{
    widget->SetEditable(false);
    QTest::mouseClick(widget, Qt::LeftButton, {}, {3, 3});
    QTest::keyClick(widget, Qt::Key_A);
    ReleaseKey(Qt::Key_Left);
    EXPECT_EQ(board.m_nSelRow, 8);
    EXPECT_EQ(board.m_nSelCol, 8);
    EXPECT_EQ(board.m_aLetter[CQwertyBoard::CellIndex(7, 7)], ' ');
    EXPECT_TRUE(parent.Delivered().empty());
}

TEST_F(BoardWidgetTest, DrawsBackgroundTilesPreviewHighlightAndSelectionFrame)
{
    const QImage empty = Rendered();
    const QImage background = ProgramBitmap(BitmapId::BoardBackground).toImage().convertToFormat(QImage::Format_RGB32);
    // An empty cell that is no bonus square shows the background, whatever its colour.
    board.m_aColour[CQwertyBoard::CellIndex(0, 0)] = TileColour::Red;
    EXPECT_EQ(CellOf(Rendered(), 0, 0), CellOf(background, 0, 0));

    // Selection frame on the centre cell: dark top-left, light bottom-right.
    const int left = 15 * 8 - 7;
    const int top = 15 * 8 - 7;
    EXPECT_EQ(empty.pixelColor(left, top + 5), QColor(Qt::black));
    EXPECT_EQ(empty.pixelColor(left + 5, top), QColor(Qt::black));
    EXPECT_EQ(empty.pixelColor(left + 13, top + 5), QColor(Qt::white));
    EXPECT_EQ(empty.pixelColor(left + 5, top + 13), QColor(Qt::white));

    // A previewed tile: normal in phases 2 and 1, highlighted in phase 0.
    board.m_aLetter[CQwertyBoard::CellIndex(14, 1)] = 'e';  // a board letter inside the word
    CBoardCombination record;
    record.Clear();
    record.m_pBoard = &board;
    record.m_nRow = 14;
    record.m_nCol = 0;
    std::snprintf(record.m_szWord, sizeof record.m_szWord, "qe");
    record.m_nPlaced = 1;
    record.m_apCell[0] = &board.m_aLetter[CQwertyBoard::CellIndex(14, 0)];
    record.m_szPlaced[0] = 'q';
    board.ShowPreview(record);
    EXPECT_EQ(CellOf(Rendered(), 14, 0), Tile('q' - 'a', 0));
    board.BlinkStep(record);
    board.BlinkStep(record);
    ASSERT_EQ(board.m_nBlinkPhase, 0);
    EXPECT_EQ(CellOf(Rendered(), 14, 0), Tile('q' - 'a', 3));
    EXPECT_EQ(CellOf(Rendered(), 14, 1), Tile('e' - 'a', 0));  // the board letter never blinks
}

}  // namespace
