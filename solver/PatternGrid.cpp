/*
 * Builds the candidate line patterns of one solve. Prepare records the snapshot, which cells hold
 * letters, and, per direction and cell, whether that cell or its two neighbours across hold
 * letters and what colours those letters are. Build then lists, for one length, every segment that
 * passes the end, touch, empty-count and colour tests, scanning start cells row by row with
 * horizontal before vertical. Cross words are built on first request per cell and direction, then
 * copied into one flat array that m_crossBegin slices per pattern. Prepare must run before Build.
 */
#include "solver/PatternGrid.h"

#include <cstring>

#include "solver/BoardCombinationBag.h"
#include "solver/GameRules.h"

void FillStartPattern(int length, int vertical, CLinePattern& pattern)
{
    constexpr int kSize = CQwertyBoard::kSize;
    pattern = CLinePattern{};
    // Spaces mark empty cells. Build keeps length at most kSize, so the terminator fits in the 16
    // bytes.
    std::memset(pattern.m_szText, ' ', static_cast<std::size_t>(length));
    pattern.m_szText[length] = '\0';
    for (int k = 0; k < length; ++k)
        pattern.m_aEmptyPos[k] = k;
    // -1 ends each position list, and the fixed list is empty.
    pattern.m_aEmptyPos[length] = -1;
    pattern.m_aFixedPos[0] = -1;
    // Both lines end at the bottom-left cell: for length 5, vertical covers rows 10 to 14 of
    // column 0, and horizontal covers columns 0 to 4 of row 14.
    pattern.m_nRow = vertical ? kSize - length : kSize - 1;
    pattern.m_nCol = 0;
    pattern.m_bVertical = vertical;
    pattern.m_nEmptyCount = length;
}

void PatternGrid::Prepare(const BoardSnapshot& snapshot, const CQwertyBoard& board, bool emptyBoard)
{
    m_pSnapshot = &snapshot;
    m_bEmptyBoard = emptyBoard;
    m_nPlayerColour = board.m_nPlayerColour;
    m_nCount = 0;
    m_builtCrossWords.clear();
    // An empty board needs none of the tables: Build only lays start patterns then.
    if (emptyBoard)
        return;
    for (int cell = 0; cell < CQwertyBoard::kCells; ++cell)
        m_aHolds[cell] = Holds(cell / kSize, cell % kSize);
    for (int vertical = 0; vertical < 2; ++vertical) {
        // Forgets the cross words of the previous solve. m_crossWordAt is read only when the state
        // is Present, so it needs no clearing.
        m_crossState[vertical].fill(CrossState::Unknown);
        // Across a horizontal line are the cells above and below, across a vertical one those
        // left and right.
        const int down = vertical ? 0 : 1;
        const int right = vertical ? 1 : 0;
        for (int row = 0; row < kSize; ++row)
            for (int col = 0; col < kSize; ++col) {
                Surroundings around;
                // Side 0 is the cell itself, so a letter in the line also counts as touching.
                for (int side = -1; side <= 1; ++side) {
                    const int r = row + side * down;
                    const int c = col + side * right;
                    if (!Holds(r, c))
                        continue;
                    around.touched = true;
                    around.colours.Count(board.m_aColour[static_cast<std::size_t>(kSize * r + c)]);
                }
                m_surroundings[vertical][static_cast<std::size_t>(kSize * row + col)] = around;
            }
    }
}

bool PatternGrid::Holds(int row, int col) const
{
    return m_pSnapshot->HoldsLetter(row, col);
}

const CSubWord* PatternGrid::CrossWordAt(int cell, int vertical)
{
    CrossState& state = m_crossState[vertical][static_cast<std::size_t>(cell)];
    std::int16_t& at = m_crossWordAt[vertical][static_cast<std::size_t>(cell)];
    if (state == CrossState::Unknown) {
        // The cross word runs across the line, hence the opposite direction.
        auto crossWord = CBoardCombinationBag::BuildCrossWord(*m_pSnapshot, cell / kSize, cell % kSize, !vertical);
        state = crossWord ? CrossState::Present : CrossState::None;
        if (crossWord) {
            // Stores an index, not a pointer, because push_back may move the vector. There are at
            // most 2 * 225 entries, which fits in int16.
            at = static_cast<std::int16_t>(m_builtCrossWords.size());
            m_builtCrossWords.push_back(*crossWord);
        }
    }
    return state == CrossState::Present ? &m_builtCrossWords[static_cast<std::size_t>(at)] : nullptr;
}

void PatternGrid::Build(int length, int maxEmpty)
{
    // Only the count is reset: earlier CLinePattern objects are reused by NextPattern.
    m_nCount = 0;
    m_crossWords.clear();
    // Starts the offsets with 0, and every pattern pushes its end, so pattern i owns
    // [m_crossBegin[i], m_crossBegin[i + 1]).
    m_crossBegin.assign(1, 0);
    if (length < 1 || length > kSize)
        return;
    if (m_bEmptyBoard) {
        for (int vertical = 0; vertical < 2; ++vertical) {
            FillStartPattern(length, vertical, NextPattern());
            // Start patterns have no cross words, so their end offset is 0.
            m_crossBegin.push_back(0);
        }
        return;
    }
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            for (int vertical = 0; vertical < 2; ++vertical)
                if ((vertical ? row : col) + length <= kSize)
                    Add(row, col, length, vertical, maxEmpty);
}

void PatternGrid::Add(int row, int col, int length, int vertical, int maxEmpty)
{
    if (!LineEndsAreFree([this](int r, int c) { return Holds(r, c); }, row, col, length, vertical))
        return;
    const int down = vertical ? 1 : 0;
    const int right = vertical ? 0 : 1;
    const int first = kSize * row + col;
    const int stride = kSize * down + right;
    bool touched = false;
    LineColours touchedColours;
    int emptyCount = 0;
    // A first pass that only reads the cached tables, so rejected segments never touch a pattern.
    for (int k = 0, cell = first; k < length; ++k, cell += stride) {
        const Surroundings& around = m_surroundings[vertical][static_cast<std::size_t>(cell)];
        touched = touched || around.touched;
        touchedColours += around.colours;
        emptyCount += !m_aHolds[static_cast<std::size_t>(cell)];
    }
    // A segment must touch a letter, leave at least one cell for the rack, and have at most
    // maxEmpty empty cells. For example, a length-4 segment holding one letter has 3 empty cells.
    if (!touched || emptyCount == 0 || emptyCount > maxEmpty)
        return;
    if (!LineOpenToPlayer(m_pSnapshot->joined, m_nPlayerColour, touchedColours))
        return;

    CLinePattern& pattern = NextPattern();
    pattern = CLinePattern{};
    int fixedCount = 0;
    emptyCount = 0;
    for (int k = 0, cell = first; k < length; ++k, cell += stride) {
        if (m_aHolds[static_cast<std::size_t>(cell)]) {
            pattern.m_aFixedPos[fixedCount++] = k;
        } else {
            pattern.m_aEmptyPos[emptyCount++] = k;
            if (const CSubWord* crossWord = CrossWordAt(cell, vertical)) {
                m_crossWords.push_back(*crossWord);
                // The line position is set per copy, because the same cell sits at a different k
                // in each pattern through it.
                m_crossWords.back().m_nLinePos = k;
            }
        }
        pattern.m_szText[k] = static_cast<char>(m_pSnapshot->letters[static_cast<std::size_t>(cell)]);
    }
    pattern.m_szText[length] = '\0';
    pattern.m_aFixedPos[fixedCount] = -1;
    pattern.m_aEmptyPos[emptyCount] = -1;
    pattern.m_nBonus = LineBonus(m_pSnapshot->joined, touchedColours);
    pattern.m_nRow = row;
    pattern.m_nCol = col;
    pattern.m_bVertical = vertical;
    pattern.m_nEmptyCount = emptyCount;
    // Closes this pattern's slice of m_crossWords.
    m_crossBegin.push_back(m_crossWords.size());
}

CLinePattern& PatternGrid::NextPattern()
{
    // Grows the storage only past its high-water mark. A reused entry keeps its old contents, so
    // callers reset it.
    if (m_nCount == m_patterns.size())
        m_patterns.emplace_back();
    return m_patterns[m_nCount++];
}

std::span<const CSubWord> PatternGrid::CrossWords(std::size_t index) const
{
    // index must be below Count(), since m_crossBegin holds Count() + 1 offsets.
    return std::span<const CSubWord>(m_crossWords).subspan(m_crossBegin[index],
                                                           m_crossBegin[index + 1] - m_crossBegin[index]);
}
