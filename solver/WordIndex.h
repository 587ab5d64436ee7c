#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dictionary/Dictionary.h"

// The words of one length. As a trie whose levels are flat arrays: level d holds one node per
// distinct prefix of d + 1 bytes, in byte order; node i of level d has the children
// [first[i], first[i + 1]) of level d + 1, and on the last level that range indexes `words`,
// the bucket slots in byte order of their words (a word listed twice has two, ascending).
// Every byte is an ASCII letter. And by letter: for each position and letter, one bit per entry
// of `words`.
struct WordTrie
{
    static constexpr int kLetters = 52;  // a-z, then A-Z

    struct Level
    {
        std::vector<unsigned char> byte;
        std::vector<std::uint32_t> first;  // one more entry than byte: the end of the last range
        // Below the last level: per node, its children's bytes as bit (byte - 'A').
        std::vector<std::uint64_t> childBytes;
    };
    std::vector<Level> levels;
    std::uint64_t rootBytes = 0;  // the bytes of level 0, as childBytes holds them
    std::vector<std::uint32_t> words;
    std::vector<char> text;  // the words in `words` order, back to back, without terminators
    std::size_t blocks = 0;  // 64-bit blocks per bit set
    std::vector<std::uint64_t> letterBits;
    // One bit per block of each bit set, set when the block is not zero.
    std::size_t summaryBlocks = 0;
    std::vector<std::uint64_t> letterSummary;

    std::uint32_t RootEnd() const { return levels.empty() ? 0 : static_cast<std::uint32_t>(levels[0].byte.size()); }
    std::vector<std::uint8_t> letterUsed;  // per bit set: whether any word has its bit
    // Null for a byte that is no ASCII letter, a position past the words, or a letter no word
    // has at that position.
    const std::uint64_t* LetterBits(int position, unsigned char letter) const;
    const std::uint64_t* LetterSummary(int position, unsigned char letter) const;
    // 0..51, or -1 for a byte that is no ASCII letter.
    static int LetterIndex(unsigned char letter);

private:
    // The set's index, or -1 when LetterBits answers null.
    int SetIndex(int position, unsigned char letter) const;
};

// What the fast search knows of the word list: a trie per length, built from one state of one
// CDictionary and valid as long as that dictionary reports the same generation.
class CWordIndex
{
public:
    void Build(const CDictionary& dictionary);
    bool IsBuiltFrom(const CDictionary& dictionary) const;
    // True when every word of bucket n is n ASCII letters and every bucket is in the word list's
    // order; only then does a letter set of the index answer exactly what Contains answers.
    bool IsExact() const { return m_bExact; }

    const WordTrie& Trie(int length) const;

    // Bit k set when the word list holds, case-insensitively, `lowered` (length letters, lower
    // case) with letter 'a' + k at position hole.
    std::uint32_t HoleLetters(const char* lowered, int length, int hole) const;

private:
    bool Matches(const WordTrie& trie, const char* lowered, int level, std::uint32_t begin, std::uint32_t end) const;

    std::array<WordTrie, CDictionary::kBucketCount> m_tries;
    std::array<std::int32_t, CDictionary::kBucketCount> m_aCount{};
    const CDictionary* m_pSource = nullptr;
    std::uint64_t m_nGeneration = 0;
    bool m_bExact = false;
    WordTrie m_noWords;
};
