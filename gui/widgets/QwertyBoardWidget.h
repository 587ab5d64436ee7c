#pragma once

#include <QPointer>
#include <QWidget>

#include "board/BoardView.h"
#include "screen/BitmapId.h"

class CQwertyBoard;

// The board control: draws the model from the board picture and the tile sheet and lets the
// user edit it (click selects, arrows move on release, letters and Delete edit). The model
// outlives the widget.
class CQwertyBoardWidget final : public QWidget, public IBoardView
{
    Q_OBJECT
public:
    static constexpr int kPixels = 241;
    static constexpr BitmapId kBoardBitmap = BitmapId::BoardBackground;
    static constexpr BitmapId kTileBitmap = BitmapId::TileSheet;

    explicit CQwertyBoardWidget(CQwertyBoard& board, QWidget* parent = nullptr);
    ~CQwertyBoardWidget() override;

    // Who receives WM_BOARD_SELCHANGE; the parent widget unless set.
    void SetNotifyTarget(QObject* target) { m_notifyTarget = target; }
    // While a solve runs the board must not change under it: clicks and keys are ignored.
    void SetEditable(bool editable) { m_bEditable = editable; }
    bool IsEditable() const { return m_bEditable; }

    CQwertyBoard& Board() { return m_board; }

    // Cell (row, column, counted from 1) under a control point; the margins belong to the
    // nearest edge cell.
    static QPoint CellAt(QPoint point);

    // The control rectangle of the cells of rows row .. row + rows - 1 and columns col ..
    // col + cols - 1, counted from 0.
    static QRect CellsRect(int row, int col, int rows, int cols);

    void InvalidateCells(int row, int col, int rows, int cols) override;
    void InvalidateAll() override;
    void SelectionChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void DrawCells(class QPainter& painter) const;
    void DrawSelection(QPainter& painter) const;

    CQwertyBoard& m_board;
    QPointer<QObject> m_notifyTarget;
    bool m_bEditable = true;
};
