#pragma once

// What the board model asks of whoever shows it. The model calls these; it never draws.
class IBoardView
{
public:
    virtual ~IBoardView() = default;
    // Repaint the cells of rows row .. row + rows - 1 and columns col .. col + cols - 1,
    // counted from 0; where they lie on screen is the view's business.
    virtual void InvalidateCells(int row, int col, int rows, int cols) = 0;
    virtual void InvalidateAll() = 0;
    // The selected cell changed (the main dialog re-filters its results list).
    virtual void SelectionChanged() = 0;
};
