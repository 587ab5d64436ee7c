#include "gui/widgets/QwertyBoardWidget.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "board/QwertyBoard.h"
#include "gui/widgets/PrivateMessages.h"
#include "gui/widgets/ProgramBitmaps.h"
#include "dictionary/WordForms.h"

// The system's warning beep is switched off while the board has the focus on the original
// desktop; here no desktop-wide beep setting exists that a program should change, so focus
// changes are left alone.

namespace {

constexpr int kPitch = 15;
constexpr int kMargin = 8;
constexpr int kTile = 14;
constexpr int kBonusColumnX = 26 * kTile;
constexpr int kHighlightRows = 3 * kTile;

}  // namespace

CQwertyBoardWidget::CQwertyBoardWidget(CQwertyBoard& board, QWidget* parent) : QWidget(parent), m_board(board)
{
    setFixedSize(kPixels, kPixels);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Board"));
    m_board.SetView(this);
}

CQwertyBoardWidget::~CQwertyBoardWidget()
{
    m_board.SetView(nullptr);
}

QPoint CQwertyBoardWidget::CellAt(QPoint point)
{
    // Truncation toward zero gives the 8-pixel margin left and above to the first cells.
    const int col = std::clamp((point.x() - kMargin) / kPitch + 1, 1, 15);
    const int row = std::clamp((point.y() - kMargin) / kPitch + 1, 1, 15);
    return {col, row};
}

QRect CQwertyBoardWidget::CellsRect(int row, int col, int rows, int cols)
{
    return {kMargin + kPitch * col, kMargin + kPitch * row, kPitch * cols, kPitch * rows};
}

void CQwertyBoardWidget::InvalidateCells(int row, int col, int rows, int cols)
{
    update(CellsRect(row, col, rows, cols));
}

void CQwertyBoardWidget::InvalidateAll()
{
    update();
}

void CQwertyBoardWidget::SelectionChanged()
{
    PostPrivateMessage(m_notifyTarget ? m_notifyTarget.data() : parentWidget(), WM_BOARD_SELCHANGE);
}

void CQwertyBoardWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, ProgramBitmap(kBoardBitmap));
    DrawCells(painter);
    DrawSelection(painter);
}

void CQwertyBoardWidget::DrawCells(QPainter& painter) const
{
    const QPixmap tiles = ProgramBitmap(kTileBitmap);
    const bool highlightPhase = m_board.m_nBlinkPhase == 0;
    for (int row = 0; row < CQwertyBoard::kSize; ++row)
        for (int col = 0; col < CQwertyBoard::kSize; ++col) {
            const int index = CQwertyBoard::CellIndex(row, col);
            const int letter = m_board.m_aLetter[index];
            const bool isLetter = IsAsciiLetter(letter);
            if (!isLetter && !m_board.m_aBonus[index])
                continue;
            const int sourceX = isLetter ? kTile * (AsciiLower(static_cast<char>(letter)) - 'a') : kBonusColumnX;
            // The tile pictures have a row per colour.
            int sourceY = kTile * ColourNumber(m_board.m_aColour[index]);
            if (highlightPhase && m_board.IsPreviewCell(index))
                sourceY += kHighlightRows;
            painter.drawPixmap(kPitch * col + kMargin, kPitch * row + kMargin, tiles, sourceX, sourceY, kTile, kTile);
        }
}

void CQwertyBoardWidget::DrawSelection(QPainter& painter) const
{
    // A one-pixel 3-D frame on the border of the selected cell: dark top and left, light
    // bottom and right.
    const int left = kPitch * m_board.m_nSelCol - 7;
    const int top = kPitch * m_board.m_nSelRow - 7;
    const int right = kPitch * m_board.m_nSelCol + 6;
    const int bottom = kPitch * m_board.m_nSelRow + 6;
    painter.setPen(Qt::black);
    painter.drawLine(left, top, right - 1, top);
    painter.drawLine(left, top, left, bottom - 1);
    painter.setPen(Qt::white);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(left, bottom, right, bottom);
}

void CQwertyBoardWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bEditable)
        return QWidget::mousePressEvent(event);
    const QPoint cell = CellAt(event->position().toPoint());
    m_board.SetSelection(cell.y(), cell.x());
    setFocus(Qt::MouseFocusReason);
}

void CQwertyBoardWidget::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    const int key = event->key();
    // Ctrl+letter types nothing on purpose: it is the dialog's (Ctrl+A Save As, Ctrl+O Open...).
    if (!plain)
        return QWidget::keyPressEvent(event);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (m_bEditable)
            m_board.SetSelectedLetter(static_cast<char>('A' + (key - Qt::Key_A)));
        return;
    }
    switch (key) {
    case Qt::Key_Delete:
        if (m_bEditable)
            m_board.ClearSelectedCell();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return;  // they act on release
    default:
        return QWidget::keyPressEvent(event);
    }
}

void CQwertyBoardWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Holding an arrow down moves the selection by one cell only.
    if (event->isAutoRepeat() || !m_bEditable)
        return QWidget::keyReleaseEvent(event);
    int row = m_board.m_nSelRow;
    int col = m_board.m_nSelCol;
    switch (event->key()) {
    case Qt::Key_Left: col = std::max(col - 1, 1); break;
    case Qt::Key_Right: col = std::min(col + 1, 15); break;
    case Qt::Key_Up: row = std::max(row - 1, 1); break;
    case Qt::Key_Down: row = std::min(row + 1, 15); break;
    default: return QWidget::keyReleaseEvent(event);
    }
    m_board.SetSelection(row, col);
}
