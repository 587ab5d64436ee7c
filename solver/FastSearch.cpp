#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"
#include "solver/GameRules.h"
#include "solver/LowestSlotTree.h"
#include "solver/PatternGrid.h"
#include "solver/PatternMatcher.h"
#include "solver/SearchContext.h"
#include "solver/WordIndex.h"

// The index-driven search. For each length it finds, per line pattern, the words whose board
// letters match, whose other letters the rack (or a blank) can supply and whose cross words
// exist. The (word, pattern) pairs found are then taken in word-list order and pattern order,
// kept or counted by their totals as the reference's Fit and Add would, and the moves kept to
// the end get the very records Fit writes, so the collection ends as the reference's does.

using search_detail::WalkCounter;

using namespace fast_search;

namespace {

constexpr int kPumpsPerList = 100;
constexpr std::uint32_t kNotWorkedOut = 1u << 31;

// The reference's pre-test, counted instead of searched: letter i of the word is matched when
// the pool holds more copies of it than the word uses before position i.
class PreTest
{
public:
    PreTest(const char* pool, int poolLength, int blanks) : m_nBlanks(blanks)
    {
        for (int i = 0; i < poolLength; ++i)
            ++m_aPool[static_cast<unsigned char>(pool[i])];
    }

    // Counts each letter's uses in `m_aUsed` and clears them again afterwards.
    bool Passes(const char* word, int length)
    {
        int matches = 0;
        for (int i = 0; i < length; ++i) {
            const auto letter = static_cast<unsigned char>(word[i]);
            matches += m_aUsed[letter]++ < m_aPool[letter];
        }
        for (int i = 0; i < length; ++i)
            m_aUsed[static_cast<unsigned char>(word[i])] = 0;
        return matches >= length - m_nBlanks;
    }

private:
    std::array<int, 256> m_aPool{};
    std::array<int, 256> m_aUsed{};
    int m_nBlanks;
};

// The pairs come pattern by pattern, patterns ascending: sorted by slot alone, stably, they
// are in (slot, pattern) order. A radix sort over the slot's bytes does that in a few passes,
// as many as the highest slot (below slotCount) has bytes, all counted in one read.
void SortBySlot(std::vector<std::uint64_t>& pairs, std::vector<std::uint64_t>& scratch, std::size_t slotCount)
{
    constexpr int kDigitBits = 8;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    constexpr int kMaxPasses = (64 - kSlotShift) / kDigitBits;
    int passes = 0;
    for (std::size_t rest = slotCount > 0 ? slotCount - 1 : 0; rest != 0 && passes < kMaxPasses; rest >>= kDigitBits)
        ++passes;
    std::array<std::array<std::size_t, kDigits>, kMaxPasses> start;
    for (int pass = 0; pass < passes; ++pass)
        start[static_cast<std::size_t>(pass)].fill(0);
    for (const std::uint64_t pair : pairs)
        for (int pass = 0; pass < passes; ++pass)
            ++start[static_cast<std::size_t>(pass)][(pair >> (kSlotShift + pass * kDigitBits)) & (kDigits - 1)];
    scratch.resize(pairs.size());
    for (int pass = 0; pass < passes; ++pass) {
        std::array<std::size_t, kDigits>& at = start[static_cast<std::size_t>(pass)];
        std::size_t sum = 0;
        for (std::size_t& digit : at)
            sum += std::exchange(digit, sum);
        const int shift = kSlotShift + pass * kDigitBits;
        for (const std::uint64_t pair : pairs)
            scratch[at[(pair >> shift) & (kDigits - 1)]++] = pair;
        pairs.swap(scratch);
    }
}

using LeaveBounds = std::array<int, 4>;

// What Fit would total for a move of a pattern, without its record: the pattern's part (bonus,
// board letters, bonus squares, length, cross words' board letters) plus, per empty cell, the
// word's letter once, or twice where a cross word runs through the cell. A blank's letter is
// worth its letter's value, so which tile is played does not matter.
struct PatternTotal
{
    int base = 0;
    int plain = 0;  // the total of a word whose letters are all worth kPlainLetterValue
    int emptyCount = 0;
    std::uint32_t emptyCells = 0;  // position[]'s cells as bits: with the word, all its leave depends on
    std::uint8_t position[kSize] = {};
    std::uint8_t weight[kSize] = {};
    // When ranking by equity: per what a pair tells of its blanks, the best leave its move can
    // have.
    LeaveBounds leaveBound = {};

    int Of(const char* word) const
    {
        int total = base;
        for (int i = 0; i < emptyCount; ++i)
            total += LetterValue(word[position[i]]) * weight[i];
        return total;
    }
};

PatternTotal TotalOf(const CLinePattern& pattern, std::span<const CSubWord> crossWords, const CQwertyBoard& board,
                     bool emptyBoard)
{
    PatternTotal total;
    total.base = pattern.m_nBonus;
    int cells = 0;
    for (const int* f = pattern.m_aFixedPos; *f >= 0; ++f, ++cells)
        total.base += LetterValue(pattern.m_szText[*f]);
    for (const int* e = pattern.m_aEmptyPos; *e >= 0; ++e, ++cells) {
        const int row = pattern.m_bVertical ? pattern.m_nRow + *e : pattern.m_nRow;
        const int col = pattern.m_bVertical ? pattern.m_nCol : pattern.m_nCol + *e;
        if (board.m_aBonus[static_cast<std::size_t>(kSize * row + col)])
            total.base += kBonusSquarePoints;
        total.emptyCells |= 1u << *e;
        total.position[total.emptyCount] = static_cast<std::uint8_t>(*e);
        total.weight[total.emptyCount++] = 1;
    }
    if (!emptyBoard)
        for (const CSubWord& crossWord : crossWords) {
            total.base += crossWord.m_nValue;
            for (int i = 0; i < total.emptyCount; ++i)
                total.weight[i] = static_cast<std::uint8_t>(total.weight[i] + (total.position[i] == crossWord.m_nLinePos));
        }
    total.base += LengthBonus(cells);
    total.plain = total.base;
    for (int i = 0; i < total.emptyCount; ++i)
        total.plain += kPlainLetterValue * total.weight[i];
    return total;
}

// The index of a move's leave in its rack's table, read from its word (the short way when the
// pair tells that the word holds none of the rack's letters twice).
int LeaveIndexOf(const RackLeaves& leaves, std::uint64_t pair, const char* word, const PatternTotal& total)
{
    return (pair & kDistinctLetters) ? leaves.IndexAfterDistinctLetters(word, total.position, total.emptyCount)
                                     : leaves.IndexAfterWord(word, total.position, total.emptyCount);
}

// With the collection full, a move whose equity is at most the lowest equity now can only be
// counted, whenever it comes: the lowest never falls. The pairs whose moves (their pattern's
// and its twins') are all such, and which surely pass the pre-test, are counted and taken out,
// so that only the others are sorted and taken in order. Most are told by their totals alone,
// against the best leave of as many tiles fewer that keeps no more blanks than the move can
// (the matcher tells the blanks it lays at least); only for the rest is the word read (in the
// trie, near the pattern's other words) for its leave. Returns the moves counted.
// kByEquity: leaves is set (else the totals alone are compared, and it is not read).
template <bool kByEquity>
int CountOnlyCounted(std::vector<std::uint64_t>& pairs, const WordBucket& bucket, const WordTrie& trie, int length,
                     std::size_t patternCount, const std::vector<char>& twin, const std::vector<PatternTotal>& totals,
                     const std::vector<char>& preTestSure, const RackLeaves* leaves, int lowest)
{
    int counted = 0;
    std::size_t left = 0;
    for (const std::uint64_t pair : pairs) {
        const std::size_t slot = SlotOf(pair);
        std::size_t p = PatternOf(pair);
        int moves = 0;
        // Twins lay the same letters in the same places: they leave the same tiles.
        int ownLeaveIndex = -1;
        if (slot < static_cast<std::size_t>(bucket.count) && preTestSure[p]) {
            const char* word = (pair & kPlainWord) ? nullptr : bucket.items[slot];
            do {
                const PatternTotal& total = totals[p];
                const int score = word ? total.Of(word) : total.plain;
                int leave = kByEquity ? total.leaveBound[BlanksToldOf(pair)] : 0;
                if (kByEquity && score + leave > lowest) {
                    if (ownLeaveIndex < 0)
                        ownLeaveIndex = LeaveIndexOf(
                            *leaves, pair, &trie.text[TrieWordOf(pair) * static_cast<std::size_t>(length)], total);
                    leave = leaves->Value(ownLeaveIndex);
                }
                if (score + leave > lowest) {
                    moves = 0;
                    break;
                }
                ++moves;
            } while (++p < patternCount && twin[p]);
        }
        if (moves > 0)
            counted += moves;
        else
            pairs[left++] = ownLeaveIndex >= 0 ? WithLeaveRead(pair, ownLeaveIndex) : pair;
    }
    pairs.resize(left);
    return counted;
}

// The reference's pre-test passes for every move on a line whose board letters are plain
// letters (no blank's upper case): each of them is a copy in the pool, and so is each tile the
// move takes from the rack; only the letters the blanks stand for can be missing.
bool PassesPreTestSurely(const CLinePattern& pattern)
{
    for (const int* f = pattern.m_aFixedPos; *f >= 0; ++f)
        if (pattern.m_szText[*f] < 'a' || pattern.m_szText[*f] > 'z')
            return false;
    return true;
}

int CrossKey(const CLinePattern& pattern, const CSubWord& crossWord)
{
    const int row = pattern.m_bVertical ? pattern.m_nRow + crossWord.m_nLinePos : pattern.m_nRow;
    const int col = pattern.m_bVertical ? pattern.m_nCol : pattern.m_nCol + crossWord.m_nLinePos;
    return 2 * (kSize * row + col) + (pattern.m_bVertical ? 0 : 1);
}

std::uint32_t CrossWordLetters(const CWordIndex& index, const CSubWord& crossWord)
{
    char lowered[sizeof crossWord.m_szText];
    std::memcpy(lowered, crossWord.m_szText, sizeof lowered);
    lowered[crossWord.m_nCrossPos] = 'a';
    for (char& ch : lowered)
        ch = AsciiLower(ch);
    const int length = static_cast<int>(strnlen(lowered, sizeof lowered - 1));
    return index.HoleLetters(lowered, length, crossWord.m_nCrossPos);
}

// Cross words are worked out once per cell and direction for the whole solve, and kept where
// Fit looks them up.
void RulesOf(const CLinePattern& pattern, std::span<const CSubWord> crossWords, int length, const CWordIndex& index,
             std::array<std::uint32_t, 2 * CQwertyBoard::kCells>& crossLetters, PatternRules& rules)
{
    rules.emptyCount = 0;
    rules.fixedCount = 0;
    rules.blocked = false;
    for (int k = 0; k < length; ++k) {
        rules.fixed[k] = -1;
        rules.letters[k] = kAnyByte;
    }
    for (const int* f = pattern.m_aFixedPos; *f >= 0; ++f) {
        rules.fixed[*f] = static_cast<unsigned char>(AsciiLower(pattern.m_szText[*f]));
        ++rules.fixedCount;
    }
    for (const int* e = pattern.m_aEmptyPos; *e >= 0; ++e)
        rules.empty[rules.emptyCount++] = *e;
    for (const CSubWord& crossWord : crossWords) {
        std::uint32_t& letters = crossLetters[static_cast<std::size_t>(CrossKey(pattern, crossWord))];
        if (letters & kNotWorkedOut)
            letters = CrossWordLetters(index, crossWord);
        rules.letters[crossWord.m_nLinePos] = BothCases(letters);
        rules.blocked = rules.blocked || letters == 0;
    }
}

}  // namespace

// The moves of this length still kept have their lines copied out of the grid, which the next
// length rebuilds: each line once, with its cross words.
void CBoardCombinationBag::KeepLines(const PatternGrid& grid, std::vector<int>& keptNow, std::vector<KeptMove>& kept,
                                     FastBuffers& buffers)
{
    buffers.lineOf.assign(grid.Count(), -1);
    for (const int slot : keptNow) {
        KeptMove& move = kept[static_cast<std::size_t>(slot)];
        if (move.copied)
            continue;
        std::int32_t& line = buffers.lineOf[move.line];
        if (line < 0) {
            line = static_cast<std::int32_t>(buffers.lines.size());
            const CLinePattern& pattern = grid.Pattern(move.line);
            CLinePattern& copy = buffers.lines.emplace_back();
            std::memcpy(copy.m_szText, pattern.m_szText, sizeof copy.m_szText);
            std::memcpy(copy.m_aFixedPos, pattern.m_aFixedPos, sizeof copy.m_aFixedPos);
            std::memcpy(copy.m_aEmptyPos, pattern.m_aEmptyPos, sizeof copy.m_aEmptyPos);
            copy.m_nRow = pattern.m_nRow;
            copy.m_nCol = pattern.m_nCol;
            copy.m_bVertical = pattern.m_bVertical;
            copy.m_nEmptyCount = pattern.m_nEmptyCount;
            copy.m_nBonus = pattern.m_nBonus;
            const std::span<const CSubWord> crossWords = grid.CrossWords(move.line);
            buffers.lineCrossWords.insert(buffers.lineCrossWords.end(), crossWords.begin(), crossWords.end());
            buffers.lineCrossBegin.push_back(buffers.lineCrossWords.size());
        }
        move.line = static_cast<std::uint32_t>(line);
        move.copied = true;
    }
    keptNow.clear();
}

void CBoardCombinationBag::SearchFast(SearchContext& context, BoardSnapshot& snapshot, const SearchCallbacks& callbacks)
{
    const CWordIndex& index = *m_pIndex;
    std::array<std::uint32_t, 2 * CQwertyBoard::kCells> crossLetters;
    crossLetters.fill(kNotWorkedOut);
    context.crossLetters = crossLetters.data();
    LowestSlotTree lowest;
    context.lowest = &lowest;

    PreTest preTest(context.pool, context.poolLength, context.blanks);
    WalkCounter walk(*m_pDictionary, callbacks, m_pDictionary->m_nWordCount / kPumpsPerList);
    if (!context.emptyBoard)
        ComputeJoined(snapshot);
    PatternGrid grid;
    grid.Prepare(snapshot, *m_pBoard, context.emptyBoard);
    if (!m_pFastBuffers)
        m_pFastBuffers = std::make_unique<FastBuffers>();
    std::vector<std::uint64_t>& pairs = m_pFastBuffers->pairs;
    std::vector<char>& twin = m_pFastBuffers->twin;
    // Per slot of the collection, the move it is to hold, and the slots given one this length.
    std::vector<KeptMove>& kept = m_pFastBuffers->kept;
    kept.resize(kCapacity);
    std::vector<int>& keptNow = m_pFastBuffers->keptNow;
    keptNow.clear();
    m_pFastBuffers->lines.clear();
    m_pFastBuffers->lineCrossWords.clear();
    m_pFastBuffers->lineCrossBegin.assign(1, 0);
    std::vector<PatternTotal> totals;
    std::vector<char> preTestSure;
    // Per tiles placed, what PatternTotal::leaveBound holds.
    std::array<LeaveBounds, kSize + 1> leaveBounds{};
    if (context.leaves)
        for (int placed = 0; placed <= kSize; ++placed)
            for (std::size_t told = 0; told < leaveBounds[0].size(); ++told)
                leaveBounds[static_cast<std::size_t>(placed)][told] =
                    context.leaves->HighestAfterPlacing(placed, BlanksOfTold(told));
    PatternRules rules;
    for (int length = context.longest; length >= CDictionary::kMinLength; --length) {
        grid.Build(length, context.rackLength);
        const WordBucket& bucket = m_pDictionary->Bucket(length);
        pairs.clear();
        PatternMatcher matcher(index.Trie(length), length, context.rack, context.rackLength, pairs,
                               m_pFastBuffers->rackSets);
        // A pattern that accepts what the one before it accepts is fitted right after it.
        twin.assign(grid.Count(), 0);
        totals.resize(grid.Count());
        preTestSure.resize(grid.Count());
        for (std::size_t p = 0; p < grid.Count(); ++p) {
            RulesOf(grid.Pattern(p), grid.CrossWords(p), length, index, crossLetters, rules);
            totals[p] = TotalOf(grid.Pattern(p), grid.CrossWords(p), *m_pBoard, context.emptyBoard);
            if (context.leaves)
                totals[p].leaveBound = leaveBounds[static_cast<std::size_t>(totals[p].emptyCount)];
            // What the matcher tells of a move shortens reading its leave, and its blanks spare
            // the reading where a move is weighed before: with the collection full, on a line
            // where a word of plain letters with the best leave of its size could still be kept
            // (the others are counted by their totals).
            PatternMatcher::Tell tell = PatternMatcher::Tell::kNothing;
            if (context.leaves) {
                const bool full = m_nStored == kCapacity;
                const int lowest = full ? m_aRecords[m_nLowest].Equity() : 0;
                const LeaveBounds& bound = totals[p].leaveBound;
                const bool blanksTell = full && totals[p].plain + bound[0] > lowest
                    && totals[p].plain + *std::min_element(bound.begin(), bound.end()) <= lowest;
                tell = blanksTell ? PatternMatcher::Tell::kAll : PatternMatcher::Tell::kLetters;
            }
            twin[p] = !matcher.Run(rules, static_cast<int>(p), tell);
            preTestSure[p] = PassesPreTestSurely(grid.Pattern(p));
        }
        if (m_nStored == kCapacity)
            m_nFound += (context.leaves ? CountOnlyCounted<true> : CountOnlyCounted<false>)(
                pairs, bucket, index.Trie(length), length, grid.Count(), twin, totals, preTestSure, context.leaves,
                m_aRecords[m_nLowest].Equity());
        if (!std::is_sorted(pairs.begin(), pairs.end()))
            SortBySlot(pairs, m_pFastBuffers->scratch, bucket.items.size());

        // The walk is told of the words up to each pair's, in one step per callback due.
        int walked = 0;
        int due = walk.UntilDue();
        int current = -1;
        bool passes = false;
        // A word's leave on one line holds for it on every line with the same empty cells (on
        // an empty board, every line of the length): it is read once per word and such lines.
        std::uint32_t leaveCells = 0;
        int leaveIndex = 0;
        for (const std::uint64_t pair : pairs) {
            const auto slot = static_cast<int>(SlotOf(pair));
            if (slot >= bucket.count)
                break;
            const char* word = bucket.items[static_cast<std::size_t>(slot)];
            std::size_t p = PatternOf(pair);
            const bool plain = (pair & kPlainWord) != 0;
            if (slot != current) {
                current = slot;
                leaveCells = 0;
                if (slot + 1 - walked >= due) {
                    walk.Step(slot + 1 - walked);
                    walked = slot + 1;
                    due = walk.UntilDue();
                }
                passes = preTestSure[p] || preTest.Passes(word, length);
            }
            if (!passes)
                continue;
            do {
                // Every pair is a move Fit accepts (the matcher took the same tiles and cross
                // words, the pre-test passed): it is kept or counted as Add would, by its equity
                // alone. Until the solve ends, a kept move's slot holds only its equity, which
                // is all the collection reads of its records while a solve runs.
                ++m_nFound;
                int equity = plain ? totals[p].plain : totals[p].Of(word);
                int leave = 0;
                if (context.leaves) {
                    if (pair & kLeaveRead) {
                        leaveIndex = LeaveIndexOf(pair);
                        leaveCells = totals[p].emptyCells;
                    } else if (totals[p].emptyCells != leaveCells) {
                        leaveIndex = LeaveIndexOf(*context.leaves, pair, word, totals[p]);
                        leaveCells = totals[p].emptyCells;
                    }
                    leave = context.leaves->Value(leaveIndex);
                    equity += leave;
                }
                const int into = SlotFor(equity);
                if (into < 0)
                    continue;
                m_aRecords[into].m_nScore = equity;
                m_aRecords[into].m_nSubScore = 0;
                m_aRecords[into].m_nLeave = 0;
                kept[static_cast<std::size_t>(into)] = {word, static_cast<std::uint32_t>(p), false, leave};
                keptNow.push_back(into);
                Settle(into, &lowest);
            } while (++p < grid.Count() && twin[p]);
        }
        walk.Step(bucket.count - walked);
        KeepLines(grid, keptNow, kept, *m_pFastBuffers);
    }
    // Only the moves kept to the end get their records, with the leaves read as they were kept
    // (the same as their placed tiles give, not worked out again).
    const RackLeaves* leaves = std::exchange(context.leaves, nullptr);
    const FastBuffers& lines = *m_pFastBuffers;
    for (int slot = 0; slot < m_nStored; ++slot) {
        const KeptMove& move = kept[static_cast<std::size_t>(slot)];
        const std::size_t begin = lines.lineCrossBegin[move.line];
        CBoardCombination& record = m_aRecords[static_cast<std::size_t>(slot)];
        WriteMove(context, lines.lines[move.line],
                  CrossWords{nullptr, lines.lineCrossWords.data() + begin, lines.lineCrossBegin[move.line + 1] - begin},
                  move.word, record);
        record.m_nLeave = move.leave;
    }
    context.leaves = leaves;
}
