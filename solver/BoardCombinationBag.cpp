/*
 * Keeps the best moves of a search in a fixed array of kCapacity records, and builds the line
 * patterns and cross words that words are fitted against. Add fills free slots in order. Once the
 * array is full, Add replaces the lowest-ranked record only when a new one ranks strictly higher,
 * and it counts every move in m_nFound. Settle keeps m_nLowest current, either by a scan or
 * through a LowestSlotTree. BuildLinePattern describes one run of cells on a snapshot: its fixed
 * and empty positions, the cross words through its empty cells, and its bonus. It returns null
 * when the line offers no move.
 */
#include "solver/BoardCombinationBag.h"

#include "board/QwertyBoard.h"
#include "dictionary/WordForms.h"
#include "solver/GameRules.h"
#include "solver/LowestSlotTree.h"
#include "solver/SearchContext.h"
#include "solver/WordIndex.h"

namespace {

constexpr int kSize = CQwertyBoard::kSize;

// A line is walked through a stride: (row, col) + i * (down, right).
struct LineStep
{
    int down;
    int right;
};

// A nonzero vertical walks down a column; zero walks along a row.
LineStep Along(int vertical) { return vertical ? LineStep{1, 0} : LineStep{0, 1}; }

}  // namespace

// The records' member initialisers leave each one as Clear does.
CBoardCombinationBag::CBoardCombinationBag() = default;

// Build hands the tree all kCapacity slots, so the tree must be able to hold that many.
static_assert(CBoardCombinationBag::kCapacity <= LowestSlotTree::kMaxSlots);

CBoardCombinationBag::~CBoardCombinationBag() = default;

bool CBoardCombinationBag::Reset()
{
    // Refused during a search, so that an event pumped from inside it cannot empty the records the
    // search is still filling.
    if (m_bSearching)
        return false;
    m_nFound = 0;
    m_nStored = 0;
    // The records themselves stay; with m_nStored at 0, the next Add writes slot 0 again.
    m_nLowest = -1;
    return true;
}

void CBoardCombinationBag::Add(const CBoardCombination& record)
{
    Add(record, nullptr);
}

void CBoardCombinationBag::Add(const CBoardCombination& record, LowestSlotTree* lowest)
{
    // With all 2000 slots full and the lowest equity 15, a record of 15 is only counted: Keeps
    // needs strictly more.
    const int slot = SlotFor(record.Equity());
    if (slot >= 0) {
        m_aRecords[slot].CopyFrom(record);
        Settle(slot, lowest);
    }
    ++m_nFound;
}

void CBoardCombinationBag::Settle(int slot, LowestSlotTree* lowest)
{
    const int total = m_aRecords[slot].Equity();
    // Still filling: the slot is the next free one, and the lowest changes only if the newcomer
    // ranks below it.
    if (slot == m_nStored) {
        if (m_nLowest == -1 || total < m_aRecords[m_nLowest].Equity())
            m_nLowest = slot;
        ++m_nStored;
    } else if (!lowest) {
        int first = 0;
        for (int other = 1; other < kCapacity; ++other)
            if (m_aRecords[other].Equity() < m_aRecords[first].Equity())
                first = other;
        m_nLowest = first;
    } else {
        // The first replacement builds the tree over all slots, which already hold the new record;
        // each later one updates a single slot.
        if (lowest->IsBuilt())
            lowest->Update(slot, total);
        else
            lowest->Build(m_aRecords.data(), kCapacity);
        m_nLowest = lowest->Lowest();
    }
}

std::unique_ptr<CSubWord> CBoardCombinationBag::BuildCrossWord(const BoardSnapshot& snapshot, int row, int col,
                                                               int vertical)
{
    const LineStep step = Along(vertical);
    int r = row;
    int c = col;
    // Backs up to the first letter of the run that meets the cell: with letters in columns 3 and
    // 4, a cell in column 5 starts at column 3.
    while (snapshot.HoldsLetter(r - step.down, c - step.right)) {
        r -= step.down;
        c -= step.right;
    }
    auto crossWord = std::make_unique<CSubWord>();
    int length = 0;
    for (; r < kSize && c < kSize; r += step.down, c += step.right) {
        // The target cell belongs to the word although it is empty; m_nCrossPos marks where the
        // placed letter goes.
        if (r == row && c == col)
            crossWord->m_nCrossPos = length;
        else if (!snapshot.HoldsLetter(r, c))
            break;
        const int ch = snapshot.letters[kSize * r + c];
        crossWord->m_szText[length++] = static_cast<char>(ch);
        crossWord->m_nValue += LetterValue(ch);
    }
    crossWord->m_szText[length] = '\0';
    // A length of 1 means no letter adjoins the cell in this direction, so no cross word forms.
    if (length == 1)
        return nullptr;
    return crossWord;
}

std::unique_ptr<CLinePattern> CBoardCombinationBag::BuildLinePattern(const BoardSnapshot& snapshot, int row, int col,
                                                                     int length, int vertical) const
{
    if (!m_pBoard || length < 1 || length > kSize)
        return nullptr;
    const LineStep step = Along(vertical);
    const LineStep across = Along(!vertical);

    if (!LineEndsAreFree([&](int r, int c) { return snapshot.HoldsLetter(r, c); }, row, col, length, vertical))
        return nullptr;

    auto pattern = std::make_unique<CLinePattern>();
    bool touched = false;
    LineColours touchedColours;
    // Counts the colour of every lettered cell on the line or beside it; touched records whether
    // the line meets any letter at all.
    auto weigh = [&](int r, int c) {
        if (!snapshot.HoldsLetter(r, c))
            return;
        touched = true;
        touchedColours.Count(m_pBoard->m_aColour[kSize * r + c]);
    };

    int fixedCount = 0;
    int emptyCount = 0;
    for (int k = 0; k < length; ++k) {
        const int r = row + k * step.down;
        const int c = col + k * step.right;
        weigh(r - across.down, c - across.right);
        weigh(r, c);
        weigh(r + across.down, c + across.right);
        if (snapshot.HoldsLetter(r, c)) {
            pattern->m_aFixedPos[fixedCount++] = k;
        } else {
            pattern->m_aEmptyPos[emptyCount++] = k;
            if (auto crossWord = BuildCrossWord(snapshot, r, c, !vertical)) {
                crossWord->m_nLinePos = k;
                pattern->m_crossWords.push_back(std::move(crossWord));
            }
        }
        // Copied for fixed and empty cells alike, so m_szText spans the line's full length.
        pattern->m_szText[k] = static_cast<char>(snapshot.letters[kSize * r + c]);
    }
    pattern->m_szText[length] = '\0';
    // -1 ends each position list.
    pattern->m_aFixedPos[fixedCount] = -1;
    pattern->m_aEmptyPos[emptyCount] = -1;

    if (!LineOpenToPlayer(snapshot.joined, m_pBoard->m_nPlayerColour, touchedColours))
        return nullptr;
    // A line that meets no letter, or that has no empty cell to place a tile on, gives no pattern.
    if (!touched || emptyCount == 0)
        return nullptr;
    pattern->m_nBonus = LineBonus(snapshot.joined, touchedColours);

    pattern->m_nRow = row;
    pattern->m_nCol = col;
    pattern->m_bVertical = vertical;
    pattern->m_nEmptyCount = emptyCount;
    return pattern;
}
