#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"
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
constexpr std::uint32_t kAnyLetter = (1u << 26) - 1;
constexpr std::uint32_t kNotWorkedOut = 1u << 31;
constexpr int kPatternBits = 16;

// What one pattern asks of a word, position by position.
struct PatternRules
{
    int fixed[kSize] = {};              // the board letter's byte, or -1 for a cell the rack fills
    std::uint32_t letters[kSize] = {};  // an empty cell: the letters its cross word allows
    int empty[kSize] = {};
    int emptyCount = 0;
    int fixedCount = 0;
};

bool Allows(std::uint32_t letters, unsigned char letter)
{
    return (letters >> (AsciiLower(static_cast<char>(letter)) - 'a')) & 1u;
}

// Collects (word slot, pattern) pairs of one length, taking tiles as Fit takes them: the
// letter itself while the rack has one, else a blank.
class PatternMatcher
{
public:
    PatternMatcher(const WordTrie& trie, int length, const char* rack, int rackLength, std::vector<std::uint64_t>& pairs)
        : m_trie(trie), m_nLength(length), m_pairs(pairs)
    {
        for (int i = 0; i < rackLength; ++i) {
            if (rack[i] == '?')
                ++m_nBlanks;
            else
                ++m_aRack[static_cast<unsigned char>(rack[i])];
        }
    }

    // Adds the pairs of one pattern, unless its rules are those of the pattern before (the two
    // lines of an empty board): then it accepts the same words, and false says so.
    bool Run(const PatternRules& rules, int pattern)
    {
        if (m_bHasLast && SameRules(rules, m_lastRules))
            return false;
        m_pRules = &rules;
        m_nPattern = static_cast<std::uint64_t>(pattern);
        if (rules.fixedCount > 0)
            ScanBoardLetterWords();
        else
            Visit(0, 0, m_trie.RootEnd());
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

    // Per position, the words with a rack letter there; a word with more positions outside
    // them than the rack has blanks cannot be laid. Built for the first line with board letters.
    void BuildRackLetterBits()
    {
        m_bRackLetterBitsBuilt = true;
        m_rackLetterBits.assign(static_cast<std::size_t>(m_nLength) * m_trie.blocks, 0);
        m_rackLetterSummary.assign(static_cast<std::size_t>(m_nLength) * m_trie.summaryBlocks, 0);
        for (int letter = 0; letter < 256; ++letter) {
            if (m_aRack[static_cast<std::size_t>(letter)] == 0)
                continue;
            const auto byte = static_cast<unsigned char>(letter);
            for (int k = 0; k < m_nLength; ++k) {
                if (const std::uint64_t* bits = m_trie.LetterBits(k, byte))
                    Merge(bits, m_trie.blocks, &m_rackLetterBits[static_cast<std::size_t>(k) * m_trie.blocks]);
                if (const std::uint64_t* summary = m_trie.LetterSummary(k, byte))
                    Merge(summary, m_trie.summaryBlocks,
                          &m_rackLetterSummary[static_cast<std::size_t>(k) * m_trie.summaryBlocks]);
            }
        }
    }

    static void Merge(const std::uint64_t* from, std::size_t count, std::uint64_t* into)
    {
        for (std::size_t i = 0; i < count; ++i)
            into[i] |= from[i];
    }

    void Emit(std::uint32_t at) { m_pairs.push_back((static_cast<std::uint64_t>(m_trie.words[at]) << kPatternBits) | m_nPattern); }

    // With board letters in the line: the words that hold them all, from the letter bit sets,
    // each checked against the rack and the cross words.
    void ScanBoardLetterWords()
    {
        const PatternRules& rules = *m_pRules;
        const std::uint64_t* sets[kSize];
        const std::uint64_t* summaries[kSize];
        int setCount = 0;
        for (int k = 0; k < m_nLength; ++k) {
            if (rules.fixed[k] < 0)
                continue;
            const auto letter = static_cast<unsigned char>(rules.fixed[k]);
            sets[setCount] = m_trie.LetterBits(k, letter);
            summaries[setCount] = m_trie.LetterSummary(k, letter);
            if (!sets[setCount] || !summaries[setCount])
                return;
            ++setCount;
        }
        if (!m_bRackLetterBitsBuilt)
            BuildRackLetterBits();
        // Per empty cell, the words with a rack letter there: without a blank a set to join,
        // with blanks one to count misses against.
        const std::uint64_t* rackSets[kSize];
        int rackSetCount = 0;
        for (int i = 0; i < rules.emptyCount; ++i) {
            const auto k = static_cast<std::size_t>(rules.empty[i]);
            if (m_nBlanks > 0) {
                rackSets[rackSetCount++] = &m_rackLetterBits[k * m_trie.blocks];
            } else {
                sets[setCount] = &m_rackLetterBits[k * m_trie.blocks];
                summaries[setCount++] = &m_rackLetterSummary[k * m_trie.summaryBlocks];
            }
        }
        // Only the blocks where every set has a word are looked at.
        for (std::size_t group = 0; group < m_trie.summaryBlocks; ++group) {
            std::uint64_t blocks = summaries[0][group];
            for (int s = 1; s < setCount && blocks; ++s)
                blocks &= summaries[s][group];
            for (; blocks; blocks &= blocks - 1) {
                const std::size_t block = group * 64 + static_cast<std::size_t>(std::countr_zero(blocks));
                std::uint64_t bits = sets[0][block];
                for (int s = 1; s < setCount && bits; ++s)
                    bits &= sets[s][block];
                if (bits && rackSetCount > 0)
                    bits &= ~MoreMissesThanBlanks(rackSets, rackSetCount, block, bits);
                for (; bits; bits &= bits - 1) {
                    const std::size_t at = block * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                    if (RackAndCrossWordsAllow(&m_trie.text[at * static_cast<std::size_t>(m_nLength)]))
                        Emit(static_cast<std::uint32_t>(at));
                }
            }
        }
    }

    // Of the words `bits` marks in one block, those with more empty cells outside the rack's
    // letters than blanks, counted in bit slices: missed[j] holds the words with more than j.
    std::uint64_t MoreMissesThanBlanks(const std::uint64_t* const* rackSets, int count, std::size_t block,
                                       std::uint64_t bits) const
    {
        std::uint64_t missed[CBoardCombinationBag::kMaxRack + 1] = {};
        for (int i = 0; i < count && missed[m_nBlanks] != bits; ++i) {
            const std::uint64_t miss = bits & ~rackSets[i][block];
            if (!miss)
                continue;
            for (int j = m_nBlanks; j > 0; --j)
                missed[j] |= missed[j - 1] & miss;
            missed[0] |= miss;
        }
        return missed[m_nBlanks];
    }

    bool RackAndCrossWordsAllow(const char* word) const
    {
        const PatternRules& rules = *m_pRules;
        int blanksUsed = 0;
        for (int i = 0; i < rules.emptyCount; ++i) {
            const int e = rules.empty[i];
            const auto letter = static_cast<unsigned char>(word[e]);
            if (!Allows(rules.letters[e], letter))
                return false;
            // The earlier copies of this letter took the rack's copies first.
            int earlier = 0;
            for (int j = 0; j < i; ++j)
                earlier += word[rules.empty[j]] == word[e];
            if (earlier >= m_aRack[letter] && ++blanksUsed > m_nBlanks)
                return false;
        }
        return true;
    }

    // Without board letters: a walk down the trie, cut wherever the rack or a cross word
    // refuses the letter.
    void Visit(int level, std::uint32_t begin, std::uint32_t end)
    {
        if (level == m_nLength) {
            for (std::uint32_t at = begin; at < end; ++at)
                Emit(at);
            return;
        }
        const WordTrie::Level& nodes = m_trie.levels[static_cast<std::size_t>(level)];
        const std::uint32_t letters = m_pRules->letters[level];
        for (std::uint32_t i = begin; i < end; ++i) {
            const unsigned char letter = nodes.byte[i];
            if (!Allows(letters, letter))
                continue;
            int& tiles = m_aRack[letter] > 0 ? m_aRack[letter] : m_nBlanks;
            if (tiles == 0)
                continue;
            --tiles;
            Visit(level + 1, nodes.first[i], nodes.first[i + 1]);
            ++tiles;
        }
    }

    const WordTrie& m_trie;
    int m_nLength;
    std::vector<std::uint64_t>& m_pairs;
    std::array<int, 256> m_aRack{};
    int m_nBlanks = 0;
    bool m_bRackLetterBitsBuilt = false;
    std::vector<std::uint64_t> m_rackLetterBits;
    std::vector<std::uint64_t> m_rackLetterSummary;
    const PatternRules* m_pRules = nullptr;
    std::uint64_t m_nPattern = 0;
    bool m_bHasLast = false;
    PatternRules m_lastRules;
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

    bool Passes(const char* word, int length) const
    {
        int matches = 0;
        for (int i = 0; i < length; ++i) {
            int before = 0;
            for (int j = 0; j < i; ++j)
                before += word[j] == word[i];
            matches += before < m_aPool[static_cast<unsigned char>(word[i])];
        }
        return matches >= length - m_nBlanks;
    }

private:
    std::array<int, 256> m_aPool{};
    int m_nBlanks;
};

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
    for (int k = 0; k < length; ++k) {
        rules.fixed[k] = -1;
        rules.letters[k] = kAnyLetter;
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
        rules.letters[crossWord.m_nLinePos] = letters;
    }
}

}  // namespace

void CBoardCombinationBag::SearchFast(SearchContext& context, BoardSnapshot& snapshot, const SearchCallbacks& callbacks)
{
    const CWordIndex& index = *m_pIndex;
    std::array<std::uint32_t, 2 * CQwertyBoard::kCells> crossLetters;
    crossLetters.fill(kNotWorkedOut);
    context.crossLetters = crossLetters.data();
    LowestSlotTree lowest;
    context.lowest = &lowest;

    const PreTest preTest(context.pool, context.poolLength, context.blanks);
    WalkCounter walk(*m_pDictionary, callbacks, m_pDictionary->m_nWordCount / kPumpsPerList);
    if (!context.emptyBoard)
        ComputeJoined(snapshot);
    PatternGrid grid;
    grid.Prepare(snapshot, *m_pBoard, context.emptyBoard);
    std::vector<std::uint64_t> pairs;
    std::vector<char> twin;
    PatternRules rules;
    for (int length = context.longest; length >= CDictionary::kMinLength; --length) {
        grid.Build(length, context.rackLength);
        const WordBucket& bucket = m_pDictionary->Bucket(length);
        pairs.clear();
        PatternMatcher matcher(index.Trie(length), length, context.rack, context.rackLength, pairs);
        // A pattern that accepts what the one before it accepts is fitted right after it.
        twin.assign(grid.Count(), 0);
        for (std::size_t p = 0; p < grid.Count(); ++p) {
            RulesOf(grid.Pattern(p), grid.CrossWords(p), length, index, crossLetters, rules);
            twin[p] = !matcher.Run(rules, static_cast<int>(p));
        }
        if (!std::is_sorted(pairs.begin(), pairs.end()))
            std::sort(pairs.begin(), pairs.end());

        int walked = 0;
        bool passes = false;
        for (const std::uint64_t pair : pairs) {
            const auto slot = static_cast<int>(pair >> kPatternBits);
            if (slot >= bucket.count)
                break;
            const char* word = bucket.items[static_cast<std::size_t>(slot)];
            if (slot >= walked) {
                walk.Step(slot + 1 - walked);
                walked = slot + 1;
                passes = preTest.Passes(word, length);
            }
            if (!passes)
                continue;
            auto p = static_cast<std::size_t>(pair & ((1u << kPatternBits) - 1));
            do {
                const std::span<const CSubWord> crossWords = grid.CrossWords(p);
                Fit(context, grid.Pattern(p), CrossWords{nullptr, crossWords.data(), crossWords.size()}, word);
            } while (++p < grid.Count() && twin[p]);
        }
        walk.Step(bucket.count - walked);
    }
}
