/*
 * Keeps the board's letters, colours, selection and result preview, and turns each change into
 * repaint calls on the optional view. Selection and letter edits take rows and columns counted
 * from 1 and convert them to a 0-based cell index. A preview writes a result's letters straight
 * into the letter grid through the record's cell pointers and remembers those pointers, so hiding
 * it empties only those cells. BlinkStep cycles a phase counter and repaints the word on two of
 * its three steps.
 */
#include "board/QwertyBoard.h"

#include <algorithm>
#include <functional>

#include "board/BoardView.h"
#include "board/BoardCombination.h"

namespace {


bool InBoard(int rowOrCol) { return rowOrCol >= 1 && rowOrCol <= CQwertyBoard::kSize; }

// A record may come from anywhere; never trust its count beyond the slots it has.
int PlacedCount(const CBoardCombination& record)
{
    // A negative m_nPlaced stays negative here, so the loop that uses the count runs zero times.
    return std::min<int>(record.m_nPlaced, CQwertyBoard::kMaxPreview);
}

int WordLength(const CBoardCombination& record)
{
    const char* word = record.m_szWord;
    // The length stops at the first NUL, or at the field's full size when there is none, so an
    // unterminated word is never read past its array.
    return static_cast<int>(std::find(word, word + sizeof record.m_szWord, '\0') - word);
}

}  // namespace

void CQwertyBoard::SetSelection(int row, int col)
{
    if (!InBoard(row) || !InBoard(col))
        return;
    if (row == m_nSelRow && col == m_nSelCol)
        return;
    const int oldRow = m_nSelRow;
    const int oldCol = m_nSelCol;
    m_nSelRow = row;
    m_nSelCol = col;
    // Both the old and the new cell are repainted so the highlight moves; InvalidateCell takes the
    // column first.
    InvalidateCell(oldCol, oldRow);
    InvalidateCell(col, row);
    if (m_pView)
        m_pView->SelectionChanged();
}

void CQwertyBoard::SetSelectedLetter(char letter)
{
    // The selection members are public; a stray direct write must not reach outside the grid.
    if (!InBoard(m_nSelRow) || !InBoard(m_nSelCol))
        return;
    const int index = CellIndex(m_nSelRow - 1, m_nSelCol - 1);
    m_aLetter[index] = static_cast<unsigned char>(letter);
    // A typed letter takes the player's colour, while ClearSelectedCell below resets only the
    // letter and leaves the colour.
    m_aColour[index] = m_nPlayerColour;
    InvalidateCell(m_nSelCol, m_nSelRow);
}

void CQwertyBoard::ClearSelectedCell()
{
    if (!InBoard(m_nSelRow) || !InBoard(m_nSelCol))
        return;
    m_aLetter[CellIndex(m_nSelRow - 1, m_nSelCol - 1)] = ' ';
    InvalidateCell(m_nSelCol, m_nSelRow);
}

void CQwertyBoard::Clear()
{
    m_aLetter.fill(' ');
    m_aBonus.fill(0);
    // A cleared board has no bonuses and every cell in the player's colour.
    m_aColour.fill(m_nPlayerColour);
    InvalidateAll();
}

void CQwertyBoard::ShowPreview(const CBoardCombination& record)
{
    const int count = PlacedCount(record);
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        int* cell = record.m_apCell[i];
        // Only cells of this board's letter grid are written: a record of another board, or
        // a cleared one, must not write through a stray pointer.
        const bool inGrid = cell && !std::less<const int*>()(cell, m_aLetter.data())
                            && std::less<const int*>()(cell, m_aLetter.data() + kCells);
        if (!inGrid)
            continue;
        *cell = static_cast<unsigned char>(record.m_szPlaced[i]);
        // Only accepted pointers are stored, so the list stays dense: 5 placed letters with 1
        // outside the grid give m_nPreviewCount 4.
        m_apPreview[stored++] = cell;
    }
    m_nPreviewCount = stored;
    // Phase 2 starts the blink cycle that BlinkStep counts down.
    m_nBlinkPhase = 2;
    InvalidateWord(record.m_nRow, record.m_nCol, record.m_bVertical, WordLength(record));
}

void CQwertyBoard::HidePreview(const CBoardCombination& record)
{
    // Only what the preview wrote is emptied; letters of the board under the word stay.
    const int count = std::clamp(m_nPreviewCount, 0, kMaxPreview);
    // The count is clamped because m_nPreviewCount is public and could hold any value.
    for (int i = 0; i < count; ++i)
        *m_apPreview[i] = ' ';
    m_nPreviewCount = 0;
    m_nBlinkPhase = 0;
    InvalidateWord(record.m_nRow, record.m_nCol, record.m_bVertical, WordLength(record));
}

void CQwertyBoard::BlinkStep(const CBoardCombination& record)
{
    // Starting from 2 the phase goes 1 (no repaint), 0 (repaint), 2 (repaint), 1, and so on.
    m_nBlinkPhase = m_nBlinkPhase > 0 ? m_nBlinkPhase - 1 : 2;
    if (m_nBlinkPhase == 0 || m_nBlinkPhase == 2)
        InvalidateWord(record.m_nRow, record.m_nCol, record.m_bVertical, WordLength(record));
}

bool CQwertyBoard::IsPreviewCell(int index) const
{
    if (index < 0 || index >= kCells)
        return false;
    const int count = std::clamp(m_nPreviewCount, 0, kMaxPreview);
    // A cell counts as previewed when its address is among the stored pointers.
    const int* cell = &m_aLetter[index];
    return std::find(m_apPreview.begin(), m_apPreview.begin() + count, cell)
           != m_apPreview.begin() + count;
}

void CQwertyBoard::InvalidateCell(int col, int row)
{
    if (m_pView)
        m_pView->InvalidateCells(row - 1, col - 1, 1, 1);
}

void CQwertyBoard::InvalidateWord(int row, int col, int vertical, int length)
{
    if (m_pView)
        m_pView->InvalidateCells(row, col, vertical ? length : 1, vertical ? 1 : length);
}

void CQwertyBoard::InvalidateAll()
{
    if (m_pView)
        m_pView->InvalidateAll();
}
