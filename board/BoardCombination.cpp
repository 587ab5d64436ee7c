/*
 * Resets a found move and forwards its preview and redraw requests to the board it records, doing
 * nothing for a move with no board.
 */
#include "board/BoardCombination.h"

#include <cstring>

#include "board/QwertyBoard.h"

void CBoardCombination::Clear()
{
    m_nPlaced = 0;
    m_pBoard = nullptr;
    m_bVertical = 0;
    m_nRow = 0;
    m_nCol = 0;
    m_szPlaced[0] = '\0';
    m_szLine[0] = '\0';
    m_szWord[0] = '\0';
    m_szSubwords[0] = '\0';
    m_nScore = 0;
    m_nSubScore = 0;
    m_nLeave = 0;
}

void CBoardCombination::ShowPreview() const
{
    if (m_pBoard)
        m_pBoard->ShowPreview(*this);
}

void CBoardCombination::HidePreview() const
{
    if (m_pBoard)
        m_pBoard->HidePreview(*this);
}

void CBoardCombination::InvalidateWord() const
{
    if (m_pBoard)
        m_pBoard->InvalidateWord(m_nRow, m_nCol, m_bVertical, static_cast<int>(strnlen(m_szWord, sizeof m_szWord - 1)));
}
