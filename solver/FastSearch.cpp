#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"
#include "solver/LetterValue.h"
#include "solver/LowestSlotTree.h"
#include "solver/PatternGrid.h"
#include "solver/SearchContext.h"
#include "solver/WordIndex.h"

// The index-driven search. For each length it finds, per line pattern, the words whose board
// letters match, whose other letters the rack (or a blank) can supply and whose cross words
// exist. The (word, pattern) pairs found are then tried in word-list order and pattern order
// with the same Fit as the reference walk, so the collection receives the very same records in
// the very same order.

using search_detail::WalkCounter;

namespace {

constexpr int kSize = CQwertyBoard::kSize;
constexpr int kPumpsPerList = 100;
constexpr std::uint32_t kNotWorkedOut = 1u << 31;
// A pair is (word slot << kPatternBits) | flag | pattern; a length has at most 2 * 15 * 15
// patterns.
constexpr int kPatternBits = 16;
constexpr std::uint64_t kPatternMask = (std::uint64_t{1} << (kPatternBits - 1)) - 1;
// Set when every letter of the word is worth the plain letter value.
constexpr std::uint64_t kPlainWord = std::uint64_t{1} << (kPatternBits - 1);

// Letter sets over the bytes 'A'..'z': bit b stands for byte 'A' + b, so a lower-case letter
// and its upper-case form sit 32 bits apart.
using ByteSet = std::uint64_t;
constexpr int kCaseGap = 'a' - 'A';

constexpr ByteSet BothCases(std::uint32_t lowerLetters)
{
    return static_cast<ByteSet>(lowerLetters) | (static_cast<ByteSet>(lowerLetters) << kCaseGap);
}

constexpr ByteSet kAnyByte = BothCases((1u << 26) - 1);

bool Holds(ByteSet bytes, unsigned char byte)
{
    return byte >= 'A' && byte <= 'z' && ((bytes >> (byte - 'A')) & 1u);
}

// What one pattern asks of a word, position by position.
struct PatternRules
{
    int fixed[kSize] = {};        // the board letter's byte, or -1 for a cell the rack fills
    ByteSet letters[kSize] = {};  // an empty cell: the letters (either case) its cross word allows
    int empty[kSize] = {};
    int emptyCount = 0;
    int fixedCount = 0;
    bool blocked = false;  // a cross word no letter completes
};

// The words with one of a few letters at one position: the union of those letters' bit sets.
struct LetterChoice
{
    // A choice narrows the words only while it has few sets to join.
    static constexpr int kMaxCrossSets = 4;
    static constexpr int kMaxSets = CBoardCombinationBag::kMaxRack;

    // Only the first `count` entries are set: a choice is made per pattern and cell, and
    // clearing all of them each time cost more than the scan that uses them.
    const std::uint64_t* bits[kMaxSets];
    const std::uint64_t* summary[kMaxSets];
    int count = 0;

    // False when the letters have more than `limit` bit sets.
    bool Add(const WordTrie& trie, int position, ByteSet bytes, int limit)
    {
        for (; bytes; bytes &= bytes - 1) {
            const auto byte = static_cast<unsigned char>('A' + std::countr_zero(bytes));
            const std::uint64_t* letterBits = trie.LetterBits(position, byte);
            if (!letterBits)
                continue;
            if (count == limit)
                return false;
            bits[count] = letterBits;
            summary[count++] = trie.LetterSummary(position, byte);
        }
        return true;
    }
    std::uint64_t Block(std::size_t block) const
    {
        // Most choices are one set: a board letter, or the rack's letters joined.
        if (count == 1)
            return bits[0][block];
        std::uint64_t words = 0;
        for (int i = 0; i < count; ++i)
            words |= bits[i][block];
        return words;
    }
    std::uint64_t Group(std::size_t group) const
    {
        std::uint64_t blocks = 0;
        for (int i = 0; i < count; ++i)
            blocks |= summary[i][group];
        return blocks;
    }
};

// Collects (word slot, pattern) pairs of one length, taking tiles as Fit takes them: the
// letter itself while the rack has one, else a blank.
class PatternMatcher
{
public:
    // rackSets: storage for the rack letters' joined sets, kept from one matcher to the next.
    PatternMatcher(const WordTrie& trie, int length, const char* rack, int rackLength, std::vector<std::uint64_t>& pairs,
                   std::vector<std::uint64_t>& rackSets)
        : m_trie(trie), m_nLength(length), m_pairs(pairs), m_mergedRackSets(rackSets)
    {
        for (int i = 0; i < rackLength; ++i) {
            const auto tile = static_cast<unsigned char>(rack[i]);
            if (tile == '?') {
                ++m_nBlanks;
            } else {
                m_bSingleTiles = m_bSingleTiles && m_aRack[tile] == 0 && IsAsciiLetter(tile);
                ++m_aRack[tile];
                if (IsAsciiLetter(tile))
                    m_tileBytes |= ByteSet{1} << (tile - 'A');
            }
        }
        const std::size_t perPosition = trie.blocks + trie.summaryBlocks;
        if (m_mergedRackSets.size() < perPosition * static_cast<std::size_t>(length))
            m_mergedRackSets.resize(perPosition * static_cast<std::size_t>(length));
        // A word that holds no rack letter twice needs no blank but for the letters outside the
        // rack, which the bit sets count: only words that may repeat one need their tiles read.
        m_mayRepeat.assign(trie.blocks, 0);
        m_noWords.assign(trie.blocks, 0);
        for (ByteSet bytes = m_tileBytes; bytes; bytes &= bytes - 1)
            if (const std::uint64_t* repeats = trie.RepeatBits(static_cast<unsigned char>('A' + std::countr_zero(bytes))))
                for (std::size_t block = 0; block < trie.blocks; ++block)
                    m_mayRepeat[block] |= repeats[block];
    }

    // The rack's letters at a position are read for block after block of many patterns: joined
    // on first use, each read is one set instead of one per letter.
    const LetterChoice& RackChoice(int k)
    {
        LetterChoice& choice = m_rackChoices[static_cast<std::size_t>(k)];
        if ((m_nJoinedPositions >> k) & 1u)
            return choice;
        m_nJoinedPositions |= 1u << k;
        choice.count = 0;
        choice.Add(m_trie, k, m_tileBytes, LetterChoice::kMaxSets);
        if (choice.count < 2)
            return choice;
        std::uint64_t* bits = m_mergedRackSets.data() + (m_trie.blocks + m_trie.summaryBlocks) * static_cast<std::size_t>(k);
        std::uint64_t* summary = bits + m_trie.blocks;
        for (std::size_t block = 0; block < m_trie.blocks; ++block)
            bits[block] = choice.Block(block);
        for (std::size_t group = 0; group < m_trie.summaryBlocks; ++group)
            summary[group] = choice.Group(group);
        choice.count = 1;
        choice.bits[0] = bits;
        choice.summary[0] = summary;
        return choice;
    }

    // The words with a rack letter at a position, as one set.
    const std::uint64_t* RackSet(int k)
    {
        const LetterChoice& choice = RackChoice(k);
        return choice.count == 1 ? choice.bits[0] : m_noWords.data();
    }

    // Adds the pairs of one pattern, unless its rules are those of the pattern before (the two
    // lines of an empty board): then it accepts the same words, and false says so.
    bool Run(const PatternRules& rules, int pattern)
    {
        if (m_bHasLast && SameRules(rules, m_lastRules))
            return false;
        m_pRules = &rules;
        m_nPattern = static_cast<std::uint64_t>(pattern);
        if (!rules.blocked && m_trie.rootBytes != 0) {
            if (rules.fixedCount == 0 && !m_bHasRackWords)
                FindRackWords();
            ScanBoardLetterWords();
        }
        m_lastRules = rules;
        m_bHasLast = true;
        return true;
    }

private:
    bool SameRules(const PatternRules& a, const PatternRules& b) const
    {
        for (int k = 0; k < m_nLength; ++k)
            if (a.fixed[k] != b.fixed[k] || a.letters[k] != b.letters[k])
                return false;
        return true;
    }

    void Emit(std::uint32_t at)
    {
        const std::uint64_t plain = ((m_trie.notPlainBits[at / 64] >> (at % 64)) & 1u) ? 0 : kPlainWord;
        m_pairs.push_back((static_cast<std::uint64_t>(m_trie.words[at]) << kPatternBits) | plain | m_nPattern);
    }

    // With board letters in the line: the words that hold them all, from the letter bit sets,
    // narrowed by the cross words that allow few letters, then checked against the rack.
    void ScanBoardLetterWords()
    {
        const PatternRules& rules = *m_pRules;
        LetterChoice terms[kSize + 1];
        int termCount = 0;
        // Without board letters, the words the rack can make, found once for all such lines,
        // take the place of the rack's terms.
        const bool rackWordsOnly = rules.fixedCount == 0;
        if (rackWordsOnly) {
            terms[termCount].count = 1;
            terms[termCount].bits[0] = m_rackWords.data();
            terms[termCount++].summary[0] = m_rackWords.data() + m_trie.blocks;
        }
        for (int k = 0; k < m_nLength; ++k) {
            if (rules.fixed[k] < 0)
                continue;
            LetterChoice& term = terms[termCount++];
            term.Add(m_trie, k, ByteSet{1} << (rules.fixed[k] - 'A'), 1);
            if (term.count == 0)
                return;
        }
        // Per empty cell, the words with a letter there that its cross word allows (and without
        // a blank, that the rack holds); where that is too many letters, without a blank, the
        // words with a rack letter there. With blanks, the rack letters count misses instead.
        const std::uint64_t* rackSets[kSize];
        int rackSetCount = 0;
        m_nCrossLeft = 0;
        for (int i = 0; i < rules.emptyCount; ++i) {
            const int k = rules.empty[i];
            const ByteSet bytes = m_nBlanks > 0 ? rules.letters[k] : rules.letters[k] & m_tileBytes;
            LetterChoice& term = terms[termCount];
            term.count = 0;
            const bool crossTerm = rules.letters[k] != kAnyByte && term.Add(m_trie, k, bytes, LetterChoice::kMaxCrossSets);
            if (crossTerm) {
                if (term.count == 0)
                    return;
                ++termCount;
            } else {
                // A cross word whose letters no term holds is checked word by word.
                if (rules.letters[k] != kAnyByte)
                    m_aCrossLeft[m_nCrossLeft++] = k;
                if (m_nBlanks == 0 && !rackWordsOnly) {
                    term = RackChoice(k);
                    if (term.count == 0)
                        return;
                    ++termCount;
                }
            }
            if (m_nBlanks > 0 && !rackWordsOnly)
                rackSets[rackSetCount++] = RackSet(k);
        }
        // Without rack sets there are no misses to count; with them, the blanks (at most two
        // in the game) are known for the whole pattern.
        switch (rackSetCount == 0 ? -1 : m_nBlanks) {
        case -1:
            ScanBlocks<-1>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        case 1:
            ScanBlocks<1>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        case 2:
            ScanBlocks<2>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        default:
            ScanBlocks<CBoardCombinationBag::kMaxRack>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        }
    }

    // Only the blocks where every term has a word are looked at. kSlices: -1 when no misses
    // are counted, else as MoreMissesThan takes it.
    template <int kSlices>
    void ScanBlocks(const LetterChoice* terms, int termCount, const std::uint64_t* const* rackSets, int rackSetCount,
                    bool rackWordsOnly)
    {
        for (std::size_t group = 0; group < m_trie.summaryBlocks; ++group) {
            std::uint64_t blocks = terms[0].Group(group);
            for (int t = 1; t < termCount && blocks; ++t)
                blocks &= terms[t].Group(group);
            for (; blocks; blocks &= blocks - 1) {
                const std::size_t block = group * 64 + static_cast<std::size_t>(std::countr_zero(blocks));
                std::uint64_t bits = terms[0].Block(block);
                for (int t = 1; t < termCount && bits; ++t)
                    bits &= terms[t].Block(block);
                if constexpr (kSlices >= 0) {
                    if (bits)
                        bits &= ~MoreMissesThan<kSlices>(rackSets, rackSetCount, block, bits,
                                                         kSlices == CBoardCombinationBag::kMaxRack ? m_nBlanks : kSlices);
                }
                // A word the rack makes has had its tiles checked.
                const std::uint64_t mayRepeat = rackWordsOnly ? 0 : m_mayRepeat[block];
                if (m_nCrossLeft == 0) {
                    // The pairs of one pattern may come in any order: they are sorted by slot.
                    for (std::uint64_t sure = bits & ~mayRepeat; sure; sure &= sure - 1)
                        Emit(static_cast<std::uint32_t>(block * 64 + static_cast<std::size_t>(std::countr_zero(sure))));
                    bits &= mayRepeat;
                }
                for (; bits; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    const std::size_t at = block * 64 + static_cast<std::size_t>(bit);
                    if (RackAndCrossWordsAllow(&m_trie.text[at * static_cast<std::size_t>(m_nLength)], (mayRepeat >> bit) & 1u))
                        Emit(static_cast<std::uint32_t>(at));
                }
            }
        }
    }

    // Of the words `bits` marks in one block, those with more empty cells outside the rack's
    // letters than blanks.
    std::uint64_t MoreMissesThanBlanks(const std::uint64_t* const* rackSets, int count, std::size_t block,
                                       std::uint64_t bits) const
    {
        // A rack has at most two blanks in the game: their counts get slices held in registers.
        switch (m_nBlanks) {
        case 0:
            return MoreMissesThan<0>(rackSets, count, block, bits, 0);
        case 1:
            return MoreMissesThan<1>(rackSets, count, block, bits, 1);
        case 2:
            return MoreMissesThan<2>(rackSets, count, block, bits, 2);
        default:
            return MoreMissesThan<CBoardCombinationBag::kMaxRack>(rackSets, count, block, bits, m_nBlanks);
        }
    }

    // Counted in bit slices: missed[j] holds the words with more than j misses; slices past
    // `blanks` are counted but not read. Words outside `bits` are counted too (cheaper than
    // leaving them out), and the answer is narrowed to `bits` at the end.
    template <int kSlices>
    static std::uint64_t MoreMissesThan(const std::uint64_t* const* rackSets, int count, std::size_t block,
                                        std::uint64_t bits, int blanks)
    {
        std::uint64_t missed[kSlices + 1] = {};
        for (int i = 0; i < count; ++i) {
            const std::uint64_t miss = ~rackSets[i][block];
            for (int j = kSlices; j > 0; --j)
                missed[j] |= missed[j - 1] & miss;
            missed[0] |= miss;
        }
        return missed[blanks] & bits;
    }

    // The checks the terms left: the cross words outside them, and unless the word is one the
    // rack makes or holds no rack letter twice, the tiles.
    bool RackAndCrossWordsAllow(const char* word, bool mayRepeat) const
    {
        const PatternRules& rules = *m_pRules;
        for (int i = 0; i < m_nCrossLeft; ++i) {
            const int k = m_aCrossLeft[i];
            if (!Holds(rules.letters[k], static_cast<unsigned char>(word[k])))
                return false;
        }
        return !mayRepeat || TilesAllow(word, rules.empty, rules.emptyCount);
    }

    // Whether the rack supplies the word's letters in these cells as Fit takes them: the
    // letter's own tile while one is left, else a blank.
    bool TilesAllow(const char* word, const int* cells, int count) const
    {
        int blanksUsed = 0;
        if (m_bSingleTiles) {
            // Each letter has one tile at most: a letter's first copy takes it, the rest blanks.
            // Without branches: which way a letter goes is as good as random.
            ByteSet left = m_tileBytes;
            for (int i = 0; i < count; ++i) {
                const ByteSet letterBit = ByteSet{1} << (static_cast<unsigned char>(word[cells[i]]) - 'A');
                blanksUsed += (left & letterBit) == 0;
                left &= ~letterBit;
            }
            return blanksUsed <= m_nBlanks;
        }
        std::uint8_t earlier['z' - 'A' + 1] = {};  // per letter, its copies in the cells before
        for (int i = 0; i < count; ++i) {
            const auto letter = static_cast<unsigned char>(word[cells[i]]);
            // The earlier copies of this letter took the rack's copies first.
            if (earlier[letter - 'A']++ >= m_aRack[letter] && ++blanksUsed > m_nBlanks)
                return false;
        }
        return true;
    }

    // The words the rack's tiles make, as a bit set over the trie's words with its summary:
    // those with no more letters outside the rack than blanks, then their tiles counted.
    void FindRackWords()
    {
        m_rackWords.assign(m_trie.blocks + m_trie.summaryBlocks, 0);
        const std::uint64_t* choices[kSize];
        int cells[kSize];
        for (int k = 0; k < m_nLength; ++k) {
            choices[k] = RackSet(k);
            cells[k] = k;
        }
        const std::size_t wordCount = m_trie.words.size();
        for (std::size_t block = 0; block < m_trie.blocks; ++block) {
            const std::size_t inBlock = std::min<std::size_t>(64, wordCount - block * 64);
            const std::uint64_t present = inBlock == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inBlock) - 1;
            std::uint64_t bits = present & ~MoreMissesThanBlanks(choices, m_nLength, block, present);
            for (std::uint64_t left = bits & m_mayRepeat[block]; left; left &= left - 1) {
                const std::size_t at = block * 64 + static_cast<std::size_t>(std::countr_zero(left));
                if (!TilesAllow(&m_trie.text[at * static_cast<std::size_t>(m_nLength)], cells, m_nLength))
                    bits &= ~(left & -left);
            }
            m_rackWords[block] = bits;
            if (bits)
                m_rackWords[m_trie.blocks + block / 64] |= std::uint64_t{1} << (block % 64);
        }
        m_bHasRackWords = true;
    }

    const WordTrie& m_trie;
    int m_nLength;
    std::vector<std::uint64_t>& m_pairs;
    std::array<int, 256> m_aRack{};
    ByteSet m_tileBytes = 0;  // the letters the rack has a tile of
    int m_nBlanks = 0;
    std::array<LetterChoice, kSize> m_rackChoices{};  // per position, the rack's letters
    std::uint32_t m_nJoinedPositions = 0;             // the positions whose choice is made
    std::vector<std::uint64_t>& m_mergedRackSets;     // their joined sets and summaries
    const PatternRules* m_pRules = nullptr;
    std::uint64_t m_nPattern = 0;
    bool m_bHasLast = false;
    PatternRules m_lastRules;
    int m_aCrossLeft[kSize] = {};
    int m_nCrossLeft = 0;
    bool m_bSingleTiles = true;  // no letter has two tiles in the rack
    bool m_bHasRackWords = false;
    std::vector<std::uint64_t> m_rackWords;
    std::vector<std::uint64_t> m_mayRepeat;  // per block, the words with a rack letter twice
    std::vector<std::uint64_t> m_noWords;    // an empty set
};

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
    constexpr int kMaxPasses = (64 - kPatternBits) / kDigitBits;
    int passes = 0;
    for (std::size_t rest = slotCount > 0 ? slotCount - 1 : 0; rest != 0 && passes < kMaxPasses; rest >>= kDigitBits)
        ++passes;
    std::array<std::array<std::size_t, kDigits>, kMaxPasses> start;
    for (int pass = 0; pass < passes; ++pass)
        start[static_cast<std::size_t>(pass)].fill(0);
    for (const std::uint64_t pair : pairs)
        for (int pass = 0; pass < passes; ++pass)
            ++start[static_cast<std::size_t>(pass)][(pair >> (kPatternBits + pass * kDigitBits)) & (kDigits - 1)];
    scratch.resize(pairs.size());
    for (int pass = 0; pass < passes; ++pass) {
        std::array<std::size_t, kDigits>& at = start[static_cast<std::size_t>(pass)];
        std::size_t sum = 0;
        for (std::size_t& digit : at)
            sum += std::exchange(digit, sum);
        const int shift = kPatternBits + pass * kDigitBits;
        for (const std::uint64_t pair : pairs)
            scratch[at[(pair >> shift) & (kDigits - 1)]++] = pair;
        pairs.swap(scratch);
    }
}

// What Fit would total for a move of a pattern, without its record: the pattern's part (bonus,
// board letters, bonus squares, length, cross words' board letters) plus, per empty cell, the
// word's letter once, or twice where a cross word runs through the cell. A blank's letter is
// worth its letter's value, so which tile is played does not matter.
struct PatternTotal
{
    int base = 0;
    int plain = 0;  // the total of a word whose letters are all worth kPlainLetterValue
    int emptyCount = 0;
    std::uint8_t position[kSize] = {};
    std::uint8_t weight[kSize] = {};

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
            total.base += 50;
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
            twin[p] = !matcher.Run(rules, static_cast<int>(p));
            totals[p] = TotalOf(grid.Pattern(p), grid.CrossWords(p), *m_pBoard, context.emptyBoard);
            preTestSure[p] = PassesPreTestSurely(grid.Pattern(p));
        }
        if (!std::is_sorted(pairs.begin(), pairs.end()))
            SortBySlot(pairs, m_pFastBuffers->scratch, bucket.items.size());

        // The walk is told of the words up to each pair's, in one step per callback due.
        int walked = 0;
        int due = walk.UntilDue();
        int current = -1;
        bool passes = false;
        for (const std::uint64_t pair : pairs) {
            const auto slot = static_cast<int>(pair >> kPatternBits);
            if (slot >= bucket.count)
                break;
            const char* word = bucket.items[static_cast<std::size_t>(slot)];
            auto p = static_cast<std::size_t>(pair & kPatternMask);
            const bool plain = (pair & kPlainWord) != 0;
            if (slot != current) {
                current = slot;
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
                // words, the pre-test passed): it is kept or counted as Add would, by its total
                // alone. Until the solve ends, a kept move's slot holds only its total, which
                // is all the collection reads of its records while a solve runs.
                ++m_nFound;
                const int total = plain ? totals[p].plain : totals[p].Of(word);
                const int slot = SlotFor(total);
                if (slot < 0)
                    continue;
                m_aRecords[slot].m_nScore = total;
                m_aRecords[slot].m_nSubScore = 0;
                kept[static_cast<std::size_t>(slot)] = {word, static_cast<std::uint32_t>(p), false};
                keptNow.push_back(slot);
                Settle(slot, &lowest);
            } while (++p < grid.Count() && twin[p]);
        }
        walk.Step(bucket.count - walked);
        KeepLines(grid, keptNow, kept, *m_pFastBuffers);
    }
    // Only the moves kept to the end get their records.
    const FastBuffers& lines = *m_pFastBuffers;
    for (int slot = 0; slot < m_nStored; ++slot) {
        const KeptMove& move = kept[static_cast<std::size_t>(slot)];
        const std::size_t begin = lines.lineCrossBegin[move.line];
        WriteMove(context, lines.lines[move.line],
                  CrossWords{nullptr, lines.lineCrossWords.data() + begin, lines.lineCrossBegin[move.line + 1] - begin},
                  move.word, m_aRecords[static_cast<std::size_t>(slot)]);
    }
}
