#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dictionary/Dictionary.h"

// The words of one length. As a trie whose levels are flat arrays: level d holds one node per
// distinct prefix of d + 1 bytes, in byte order; node i of level d has the children
// [first[i], first[i + 1]) of level d + 1, and on the last level that range indexes `words`,
// the bucket slots in byte order of their words (a word listed twice has two, ascending).
// Every byte is an ASCII letter. And by letter: for each position and letter that some word
// has there, one bit per entry of `words`. The arrays are views into the index's one blob.
struct WordTrie
{
    static constexpr int kLetters = 52;  // a-z, then A-Z

    struct Level
    {
        std::span<const unsigned char> byte;
        std::span<const std::uint32_t> first;  // one more entry than byte: the end of the last range
        // Below the last level: per node, its children's bytes as bit (byte - 'A').
        std::span<const std::uint64_t> childBytes;
    };
    std::vector<Level> levels;
    std::uint64_t rootBytes = 0;  // the bytes of level 0, as childBytes holds them
    std::span<const std::uint32_t> words;
    std::span<const char> text;  // the words in `words` order, back to back, without terminators
    std::size_t blocks = 0;      // 64-bit blocks per bit set
    std::span<const std::uint64_t> letterBits;  // the sets in use only, back to back
    // One bit per block of each bit set, set when the block is not zero.
    std::size_t summaryBlocks = 0;
    std::span<const std::uint64_t> letterSummary;
    // Per position and letter (position * kLetters + letter): which set in use, or -1.
    std::span<const std::int32_t> setOf;
    // And per letter, the words that hold it more than once: which set (or -1), and the sets.
    std::span<const std::int32_t> repeatOf;
    std::span<const std::uint64_t> repeatBits;
    // The words with a letter not worth kPlainLetterValue, one bit each.
    std::span<const std::uint64_t> notPlainBits;

    std::uint32_t RootEnd() const { return levels.empty() ? 0 : static_cast<std::uint32_t>(levels[0].byte.size()); }
    // Null for a byte that is no ASCII letter, a position past the words, or a letter no word
    // has at that position.
    const std::uint64_t* LetterBits(int position, unsigned char letter) const;
    const std::uint64_t* LetterSummary(int position, unsigned char letter) const;
    // Null for a byte that is no ASCII letter or a letter no word holds twice.
    const std::uint64_t* RepeatBits(unsigned char letter) const;
    // 0..51, or -1 for a byte that is no ASCII letter.
    static int LetterIndex(unsigned char letter);

private:
    // The set's index, or -1 when LetterBits answers null.
    int SetIndex(int position, unsigned char letter) const;
};

// What the fast search knows of the word list: a trie per length, built from one state of one
// CDictionary and valid as long as that dictionary reports the same generation. All of it lives
// in one blob of 8-byte words, which can be stored and taken back as it is (see WordListCache).
class CWordIndex
{
public:
    // An index is exact only for lengths of at most this many words (the fast search's pairs
    // hold a word's place in 23 bits).
    static constexpr std::size_t kMaxWordsPerLength = std::size_t{1} << 23;

    CWordIndex() = default;
    // The tries are views into the blob this object holds.
    CWordIndex(const CWordIndex&) = delete;
    CWordIndex& operator=(const CWordIndex&) = delete;

    void Build(const CDictionary& dictionary);
    // Takes an index that Blob() gave for this very word list, e.g. mapped from a file that
    // `keep` holds open; false (and nothing taken) when the blob does not read as one.
    bool Adopt(std::span<const std::uint64_t> blob, std::shared_ptr<const void> keep, const CDictionary& dictionary);
    std::span<const std::uint64_t> Blob() const { return m_blob; }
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
    bool ReadBlob(std::span<const std::uint64_t> blob);

    std::array<WordTrie, CDictionary::kBucketCount> m_tries;
    std::array<std::int32_t, CDictionary::kBucketCount> m_aCount{};
    std::vector<std::uint64_t> m_ownBlob;
    std::shared_ptr<const void> m_keep;  // holds the blob when it is not m_ownBlob
    std::span<const std::uint64_t> m_blob;
    const CDictionary* m_pSource = nullptr;
    std::uint64_t m_nGeneration = 0;
    bool m_bExact = false;
    WordTrie m_noWords;
};
