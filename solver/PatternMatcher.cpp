#include "solver/PatternMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"
#include "solver/WordIndex.h"

namespace fast_search {

namespace {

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

// Of some words of a block: those with more empty cells outside the rack's letters than the
// rack has blanks, and those with one such cell at least, and two.
struct Misses
{
    std::uint64_t tooMany = 0;
    std::uint64_t some = 0;
    std::uint64_t several = 0;
};

}  // namespace

// The matcher's work: the rack, its letters' sets, and the scan of one pattern's blocks.
class PatternMatcher::Scan
{
public:
    Scan(const WordTrie& trie, int length, const char* rack, int rackLength, std::vector<std::uint64_t>& pairs,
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

    bool Run(const PatternRules& rules, int pattern, Tell tell)
    {
        if (m_bHasLast && SameRules(rules, m_lastRules))
            return false;
        m_pRules = &rules;
        m_eTell = tell;
        m_nPattern = static_cast<std::uint64_t>(pattern) << kWordBits;
        if (!rules.blocked && m_trie.rootBytes != 0) {
            if (rules.fixedCount == 0 && !m_bHasRackWords)
                FindRackWords();
            if (rules.fixedCount == 0 && tell == Tell::kAll && !m_bHasRackWordBlanks)
                FindRackWordBlanks();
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

    // told: what the pair tells of the move (kOneBlank ...), unless told nothing. In the scan's
    // loops: a call per pair costs more than the pair.
    template <Tell kTell> [[gnu::always_inline]] void Emit(std::uint32_t at, std::uint64_t told)
    {
        const std::uint64_t plain = ((m_trie.notPlainBits[at / 64] >> (at % 64)) & 1u) ? 0 : kPlainWord;
        m_pairs.push_back((static_cast<std::uint64_t>(m_trie.words[at]) << kSlotShift) | plain | m_nPattern
                          | (kTell != Tell::kNothing ? told : 0) | at);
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
        case -1: ScanBlocksTelling<-1>(terms, termCount, rackSets, rackSetCount, rackWordsOnly); break;
        case 1: ScanBlocksTelling<1>(terms, termCount, rackSets, rackSetCount, rackWordsOnly); break;
        case 2: ScanBlocksTelling<2>(terms, termCount, rackSets, rackSetCount, rackWordsOnly); break;
        default:
            ScanBlocksTelling<CBoardCombinationBag::kMaxRack>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        }
    }

    // The moves are told of only as asked: the scan is the search's inner loop.
    template <int kSlices>
    void ScanBlocksTelling(const LetterChoice* terms, int termCount, const std::uint64_t* const* rackSets,
                           int rackSetCount, bool rackWordsOnly)
    {
        switch (m_eTell) {
        case Tell::kNothing:
            ScanBlocks<kSlices, Tell::kNothing>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        case Tell::kLetters:
            ScanBlocks<kSlices, Tell::kLetters>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        case Tell::kAll:
            ScanBlocks<kSlices, Tell::kAll>(terms, termCount, rackSets, rackSetCount, rackWordsOnly);
            break;
        }
    }

    // Only the blocks where every term has a word are looked at. kSlices: -1 when no misses
    // are counted, else as MoreMissesThan takes it.
    template <int kSlices, Tell kTell>
    void ScanBlocks(const LetterChoice* terms, int termCount, const std::uint64_t* const* rackSets, int rackSetCount,
                    bool rackWordsOnly)
    {
        constexpr bool kTellBlanks = kTell == Tell::kAll;
        // A word the rack makes may hold a rack letter twice (its tiles were checked before):
        // it is not told to hold none.
        const std::uint64_t distinct = kTell != Tell::kNothing && !rackWordsOnly ? kDistinctLetters : 0;
        for (std::size_t group = 0; group < m_trie.summaryBlocks; ++group) {
            std::uint64_t blocks = terms[0].Group(group);
            for (int t = 1; t < termCount && blocks; ++t)
                blocks &= terms[t].Group(group);
            for (; blocks; blocks &= blocks - 1) {
                const std::size_t block = group * 64 + static_cast<std::size_t>(std::countr_zero(blocks));
                std::uint64_t bits = terms[0].Block(block);
                for (int t = 1; t < termCount && bits; ++t)
                    bits &= terms[t].Block(block);
                // The words with an empty cell outside the rack's letters, and with two: each
                // such cell lays a blank.
                Misses misses;
                if constexpr (kSlices >= 0) {
                    if (bits) {
                        misses =
                            MoreMissesThan<kSlices>(rackSets, rackSetCount, block, bits,
                                                    kSlices == CBoardCombinationBag::kMaxRack ? m_nBlanks : kSlices);
                        bits &= ~misses.tooMany;
                    }
                } else if (kTellBlanks && rackWordsOnly) {
                    misses.some = m_rackWordBlanks[0][block];
                    misses.several = m_rackWordBlanks[1][block];
                }
                // A word the rack makes has had its tiles checked.
                const std::uint64_t mayRepeat = rackWordsOnly ? 0 : m_mayRepeat[block];
                // Holding no rack letter twice, a word lays a blank exactly where it misses.
                auto told = [&misses, distinct](int bit) {
                    if constexpr (!kTellBlanks)
                        return distinct;
                    return (((misses.some >> bit) & 1u) << kTrieWordBits)
                        | (((misses.several >> bit) & 1u) << (kTrieWordBits + 1)) | distinct;
                };
                if (m_nCrossLeft == 0) {
                    // The pairs of one pattern may come in any order: they are sorted by slot.
                    for (std::uint64_t sure = bits & ~mayRepeat; sure; sure &= sure - 1) {
                        const int bit = std::countr_zero(sure);
                        Emit<kTell>(static_cast<std::uint32_t>(block * 64 + static_cast<std::size_t>(bit)), told(bit));
                    }
                    bits &= mayRepeat;
                }
                for (; bits; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    const std::size_t at = block * 64 + static_cast<std::size_t>(bit);
                    const bool repeats = (mayRepeat >> bit) & 1u;
                    const int blanks =
                        RackAndCrossWordsAllow(&m_trie.text[at * static_cast<std::size_t>(m_nLength)], repeats);
                    if (blanks >= 0)
                        Emit<kTell>(static_cast<std::uint32_t>(at),
                                    !repeats          ? told(bit)
                                        : kTellBlanks ? ToldBlanks(blanks)
                                                      : 0);
                }
            }
        }
    }

    // Of the words `bits` marks in one block, those with more empty cells outside the rack's
    // letters than blanks (tooMany), with at least one (some) and at least two (several).
    Misses MoreMissesThanBlanks(const std::uint64_t* const* rackSets, int count, std::size_t block,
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
    static Misses MoreMissesThan(const std::uint64_t* const* rackSets, int count, std::size_t block, std::uint64_t bits,
                                 int blanks)
    {
        std::uint64_t missed[kSlices + 1] = {};
        for (int i = 0; i < count; ++i) {
            const std::uint64_t miss = ~rackSets[i][block];
            for (int j = kSlices; j > 0; --j)
                missed[j] |= missed[j - 1] & miss;
            missed[0] |= miss;
        }
        Misses misses;
        misses.tooMany = missed[blanks] & bits;
        misses.some = missed[0] & bits;
        if constexpr (kSlices > 0)
            misses.several = missed[1] & bits;
        return misses;
    }

    // The checks the terms left: the cross words outside them, and unless the word is one the
    // rack makes or holds no rack letter twice, the tiles. -1 when the word fails, else the
    // blanks the move lays when the tiles were checked (0 when they were not).
    int RackAndCrossWordsAllow(const char* word, bool mayRepeat) const
    {
        const PatternRules& rules = *m_pRules;
        for (int i = 0; i < m_nCrossLeft; ++i) {
            const int k = m_aCrossLeft[i];
            if (!Holds(rules.letters[k], static_cast<unsigned char>(word[k])))
                return -1;
        }
        return mayRepeat ? BlanksLaid(word, rules.empty, rules.emptyCount) : 0;
    }

    // The blanks the rack lays for the word's letters in these cells as Fit takes them (the
    // letter's own tile while one is left, else a blank), or -1 when it has too few.
    int BlanksLaid(const char* word, const int* cells, int count) const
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
            return blanksUsed <= m_nBlanks ? blanksUsed : -1;
        }
        std::uint8_t earlier['z' - 'A' + 1] = {};  // per letter, its copies in the cells before
        for (int i = 0; i < count; ++i) {
            const auto letter = static_cast<unsigned char>(word[cells[i]]);
            // The earlier copies of this letter took the rack's copies first.
            if (earlier[letter - 'A']++ >= m_aRack[letter] && ++blanksUsed > m_nBlanks)
                return -1;
        }
        return blanksUsed;
    }

    // The words the rack's tiles make, as a bit set over the trie's words with its summary:
    // those with no more letters outside the rack than blanks, then their tiles counted.
    void FindRackWords()
    {
        m_rackWords.assign(m_trie.blocks + m_trie.summaryBlocks, 0);
        const std::uint64_t* choices[kSize];
        int cells[kSize];
        RackWordCells(choices, cells);
        const std::size_t wordCount = m_trie.words.size();
        for (std::size_t block = 0; block < m_trie.blocks; ++block) {
            const std::size_t inBlock = std::min<std::size_t>(64, wordCount - block * 64);
            const std::uint64_t present = inBlock == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inBlock) - 1;
            std::uint64_t bits = present & ~MoreMissesThanBlanks(choices, m_nLength, block, present).tooMany;
            for (std::uint64_t left = bits & m_mayRepeat[block]; left; left &= left - 1) {
                const std::size_t at = block * 64 + static_cast<std::size_t>(std::countr_zero(left));
                if (BlanksLaid(&m_trie.text[at * static_cast<std::size_t>(m_nLength)], cells, m_nLength) < 0)
                    bits &= ~(left & -left);
            }
            m_rackWords[block] = bits;
            if (bits)
                m_rackWords[m_trie.blocks + block / 64] |= std::uint64_t{1} << (block % 64);
        }
        m_bHasRackWords = true;
    }

    // Of the words the rack makes, those that lay a blank at least, and two: asked for only
    // where the blanks are told.
    void FindRackWordBlanks()
    {
        const std::uint64_t* choices[kSize];
        int cells[kSize];
        RackWordCells(choices, cells);
        for (std::vector<std::uint64_t>& laying : m_rackWordBlanks)
            laying.assign(m_trie.blocks, 0);
        for (std::size_t block = 0; block < m_trie.blocks; ++block) {
            const std::uint64_t bits = m_rackWords[block];
            if (!bits)
                continue;
            const Misses misses = MoreMissesThanBlanks(choices, m_nLength, block, bits);
            std::uint64_t some = misses.some;
            std::uint64_t several = misses.several;
            // A word that repeats a rack letter may lay a blank for one.
            for (std::uint64_t left = bits & m_mayRepeat[block]; left; left &= left - 1) {
                const std::size_t at = block * 64 + static_cast<std::size_t>(std::countr_zero(left));
                const int blanks = BlanksLaid(&m_trie.text[at * static_cast<std::size_t>(m_nLength)], cells, m_nLength);
                some |= blanks >= 1 ? left & -left : 0;
                several |= blanks >= 2 ? left & -left : 0;
            }
            m_rackWordBlanks[0][block] = some;
            m_rackWordBlanks[1][block] = several;
        }
        m_bHasRackWordBlanks = true;
    }

    // A rack word fills every cell: per position the rack's letters, and every position.
    void RackWordCells(const std::uint64_t** choices, int* cells)
    {
        for (int k = 0; k < m_nLength; ++k) {
            choices[k] = RackSet(k);
            cells[k] = k;
        }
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
    Tell m_eTell = Tell::kNothing;
    bool m_bSingleTiles = true;  // no letter has two tiles in the rack
    bool m_bHasRackWords = false;
    bool m_bHasRackWordBlanks = false;
    std::vector<std::uint64_t> m_rackWords;
    // Per block, the rack's words that lay a blank at least, and two.
    std::array<std::vector<std::uint64_t>, 2> m_rackWordBlanks;
    std::vector<std::uint64_t> m_mayRepeat;  // per block, the words with a rack letter twice
    std::vector<std::uint64_t> m_noWords;    // an empty set
};

PatternMatcher::PatternMatcher(const WordTrie& trie, int length, const char* rack, int rackLength,
                               std::vector<std::uint64_t>& pairs, std::vector<std::uint64_t>& rackSets)
    : m_pScan(std::make_unique<Scan>(trie, length, rack, rackLength, pairs, rackSets))
{
}

PatternMatcher::~PatternMatcher() = default;

bool PatternMatcher::Run(const PatternRules& rules, int pattern, Tell tell)
{
    return m_pScan->Run(rules, pattern, tell);
}

}  // namespace fast_search
