#pragma once

#include <array>

class CQwertyBoard;

// The letters a solve works on, folded to lower case, plus the joined test's state.
struct BoardSnapshot
{
    std::array<int, 225> letters{};
    std::array<int, 225> visited{};
    int joined = 0;

    static BoardSnapshot FromBoard(const CQwertyBoard& board);
    bool HoldsLetter(int row, int col) const;
};

// 1 when an unbroken chain of tiles (left, up, right, down) leads from the start cell to the
// goal cell; sets snapshot.joined and returns it.
int ComputeJoined(BoardSnapshot& snapshot);
