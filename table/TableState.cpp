/*
 * Answers cell lookups that combine the committed letters with the tiles the user laid this turn;
 * the committed letter always comes first.
 */
#include "table/TableState.h"

// Linear search that returns the first pending tile on the cell.
int TableState::PendingAt(int cell) const
{
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (pending[i].cell == cell)
            return static_cast<int>(i);
    return -1;
}

char TableState::ShownLetter(int cell) const
{
    if (cell < 0 || cell >= kTableCells)
        return ' ';
    if (letter[static_cast<std::size_t>(cell)] != ' ')
        return letter[static_cast<std::size_t>(cell)];
    const int index = PendingAt(cell);
    // A blank whose letter is not chosen yet reads ' ' here, although CellOccupied reports its
    // cell as taken.
    return index >= 0 ? pending[static_cast<std::size_t>(index)].letter : ' ';
}

bool TableState::CellOccupied(int cell) const
{
    // A pending tile makes a cell occupied just like a committed one; cells off the board never
    // are.
    return cell >= 0 && cell < kTableCells && (letter[static_cast<std::size_t>(cell)] != ' ' || PendingAt(cell) >= 0);
}
