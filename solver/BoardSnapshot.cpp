#include "solver/BoardSnapshot.h"

#include "board/QwertyBoard.h"
#include "dictionary/WordForms.h"

namespace {

constexpr int kSize = CQwertyBoard::kSize;

bool Walk(BoardSnapshot& snapshot, int row, int col)
{
    if (row < 0 || row >= kSize || col < 0 || col >= kSize)
        return false;
    const int index = kSize * row + col;
    if (snapshot.visited[index] || !IsAsciiLetter(snapshot.letters[index]))
        return false;
    snapshot.visited[index] = 1;
    if (index == CQwertyBoard::kGoalCell)
        return true;
    return Walk(snapshot, row, col - 1) || Walk(snapshot, row - 1, col) || Walk(snapshot, row, col + 1)
        || Walk(snapshot, row + 1, col);
}

}  // namespace

BoardSnapshot BoardSnapshot::FromBoard(const CQwertyBoard& board)
{
    BoardSnapshot snapshot;
    for (int i = 0; i < CQwertyBoard::kCells; ++i) {
        const int ch = board.m_aLetter[i];
        // A code that is no single byte cannot be a letter; it reads as an empty cell, and
        // never as a NUL that would cut the line texts short.
        if (ch <= 0 || ch > 255)
            snapshot.letters[i] = ' ';
        else
            snapshot.letters[i] = (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch;
    }
    return snapshot;
}

bool BoardSnapshot::HoldsLetter(int row, int col) const
{
    return row >= 0 && row < kSize && col >= 0 && col < kSize && IsAsciiLetter(letters[kSize * row + col]);
}

int ComputeJoined(BoardSnapshot& snapshot)
{
    snapshot.visited.fill(0);
    snapshot.joined = Walk(snapshot, 14, 0) ? 1 : 0;
    return snapshot.joined;
}
