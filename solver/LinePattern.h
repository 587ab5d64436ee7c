#pragma once

#include <memory>
#include <vector>

// The word a tile on one empty line cell forms across the line.
struct CSubWord
{
    char m_szText[16] = {};
    int m_nLinePos = 0;
    int m_nCrossPos = 0;
    int m_nValue = 0;
};

// One candidate segment of a row or column. Owns its cross words.
struct CLinePattern
{
    char m_szText[16] = {};
    std::vector<std::unique_ptr<CSubWord>> m_crossWords;
    int m_nRow = 0;
    int m_nCol = 0;
    int m_bVertical = 0;
    int m_nEmptyCount = 0;
    int m_aFixedPos[16] = {};
    int m_aEmptyPos[16] = {};
    int m_nBonus = 0;
};
