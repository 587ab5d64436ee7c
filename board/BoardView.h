#pragma once

// What the board model asks of whoever shows it. The model calls these; it never draws.
class IBoardView
{
public:
    virtual ~IBoardView() = default;
    // Repaint the control rectangle [left, right] x [top, bottom], erasing the background.
    virtual void InvalidateRect(int left, int top, int right, int bottom) = 0;
    virtual void InvalidateAll() = 0;
    // The selected cell changed (the main dialog re-filters its results list).
    virtual void SelectionChanged() = 0;
};
