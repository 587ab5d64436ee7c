#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "board/QwertyBoard.h"
#include "solver/BoardSnapshot.h"
#include "solver/GameRules.h"
#include "solver/LinePattern.h"

// Makes pattern the line of `length` cells from the start cell of an empty board: along the
// bottom row, or up the first column.
void FillStartPattern(int length, int vertical, CLinePattern& pattern);

// The line patterns of one solve, as the reference lists them for a length: the same patterns
// in the same order with the same cross words. What each cell adds to a pattern (its letter,
// colours and cross words) is worked out once per solve instead of once per pattern, and the
// patterns live in storage reused from length to length; their cross words are kept beside
// them, not in m_crossWords.
class PatternGrid
{
public:
    // The snapshot must outlive the grid's use, its joined state worked out (unless the board
    // is empty).
    void Prepare(const BoardSnapshot& snapshot, const CQwertyBoard& board, bool emptyBoard);
    // Replaces the patterns by those of `length` with at most maxEmpty empty cells.
    void Build(int length, int maxEmpty);

    std::size_t Count() const { return m_nCount; }
    const CLinePattern& Pattern(std::size_t index) const { return m_patterns[index]; }
    std::span<const CSubWord> CrossWords(std::size_t index) const;

private:
    static constexpr int kSize = CQwertyBoard::kSize;

    // One cell seen from a line in one direction: the cell and its two neighbours across.
    struct Surroundings
    {
        bool touched = false;  // a letter among the three
        LineColours colours;   // of the letters among them
    };
    enum class CrossState : unsigned char { Unknown, None, Present };

    bool Holds(int row, int col) const;
    const CSubWord* CrossWordAt(int cell, int vertical);
    void Add(int row, int col, int length, int vertical, int maxEmpty);
    CLinePattern& NextPattern();

    const BoardSnapshot* m_pSnapshot = nullptr;
    bool m_bEmptyBoard = false;
    TileColour m_nPlayerColour = TileColour::Blue;
    std::array<bool, CQwertyBoard::kCells> m_aHolds{};
    std::array<std::array<Surroundings, CQwertyBoard::kCells>, 2> m_surroundings;
    // Per direction of the line and cell: the cross word a tile there forms, built on first use
    // and kept in m_builtCrossWords.
    std::array<std::array<CrossState, CQwertyBoard::kCells>, 2> m_crossState{};
    std::array<std::array<std::int16_t, CQwertyBoard::kCells>, 2> m_crossWordAt{};
    std::vector<CSubWord> m_builtCrossWords;

    std::vector<CLinePattern> m_patterns;
    std::size_t m_nCount = 0;
    std::vector<CSubWord> m_crossWords;
    std::vector<std::size_t> m_crossBegin;  // per pattern, plus the end of the last
};
