#pragma once

#include <array>

#include "board/TileColour.h"

class IBoardView;
class CBoardCombination;

// The 15 x 15 board: letters, tile colours, bonus squares, the selected cell, the player's
// colour and the preview of a chosen result. Plain C++; repaints and notifications go to an
// optional view.
class CQwertyBoard
{
public:
    static constexpr int kSize = 15;
    static constexpr int kCells = kSize * kSize;
    static constexpr int kStartCell = 14 * kSize + 0;  // bottom-left
    static constexpr int kGoalCell = 0 * kSize + 14;   // top-right
    static constexpr int kMaxPreview = 8;

    CQwertyBoard() { m_aLetter.fill(' '); }
    CQwertyBoard(const CQwertyBoard&) = delete;
    CQwertyBoard& operator=(const CQwertyBoard&) = delete;

    void SetView(IBoardView* view) { m_pView = view; }

    static int CellIndex(int row, int col) { return kSize * row + col; }

    // Row and column counted from 1; out-of-range values are ignored.
    void SetSelection(int row, int col);
    void SetSelectedLetter(char letter);
    void ClearSelectedCell();
    void Clear();

    void ShowPreview(const CBoardCombination& record);
    void HidePreview(const CBoardCombination& record);
    void BlinkStep(const CBoardCombination& record);
    bool IsPreviewCell(int index) const;

    // Column and row counted from 1.
    void InvalidateCell(int col, int row);
    // Start row and column from 0, vertical 0 or 1, word length n.
    void InvalidateWord(int row, int col, int vertical, int length);
    void InvalidateAll();

    int m_nSelCol = 8;
    int m_nSelRow = 8;
    std::array<int, kCells> m_aLetter{};
    std::array<TileColour, kCells> m_aColour{};
    std::array<int, kCells> m_aBonus{};
    std::array<int*, kMaxPreview> m_apPreview{};
    int m_nPreviewCount = 0;
    int m_nBlinkPhase = 0;
    TileColour m_nPlayerColour = TileColour::Blue;

private:
    IBoardView* m_pView = nullptr;
};
