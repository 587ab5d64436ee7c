#pragma once

#include <cstdint>

class CQwertyBoard;

// One found move. m_apCell points into the live board's letter grid, which is what the
// preview and auto-play write through.
class CBoardCombination
{
public:
    static constexpr int kMaxPlaced = 8;

    void Clear();
    void CopyFrom(const CBoardCombination& other) { *this = other; }
    int Total() const { return m_nScore + m_nSubScore; }
    // What the collection ranks by: the total, plus the value of the tiles the move leaves on
    // the rack when it ranks by equity (m_nLeave is 0 otherwise).
    int Equity() const { return Total() + m_nLeave; }

    void ShowPreview() const;
    void HidePreview() const;
    void InvalidateWord() const;

    std::uint16_t m_nPlaced = 0;
    CQwertyBoard* m_pBoard = nullptr;
    int m_bVertical = 0;
    int m_nRow = 0;
    int m_nCol = 0;
    int* m_apCell[kMaxPlaced] = {};
    char m_szPlaced[kMaxPlaced + 1] = {};
    char m_szLine[16] = {};
    char m_szWord[16] = {};
    char m_szSubwords[211] = {};
    int m_nScore = 0;
    int m_nSubScore = 0;
    int m_nLeave = 0;
};
