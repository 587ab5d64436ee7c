#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/LargeMemory.h"
#include "dictionary/WordForms.h"

// A bucket's slots: a load fills them all at once (see LargeMemory.h).
using WordSlots = LargeVector<const char*>;

// The words of one folded length n. Every slot points to its own n + 1 bytes (a
// NUL-terminated word) inside the bucket's storage block.
struct WordBucket
{
    std::int32_t count = 0;
    std::int32_t fill = 0;
    std::vector<char> storage;       // count * (n + 1) bytes
    WordSlots items;                 // count slots into storage; empty when never built
    // Holds the words instead of storage when they were taken over from elsewhere (a mapped
    // file): then items point into that.
    std::shared_ptr<const void> adopted;
};

// The program's one word list. Words are held in folded form ("q" for "qu"), bucketed by
// length 2..15, each bucket sorted case-insensitively after SortBuckets.
class CDictionary
{
public:
    static constexpr int kMinLength = 2;
    static constexpr int kMaxLength = 15;
    static constexpr int kBucketCount = kMaxLength - kMinLength + 1;

    // defaultFilePath: "dictionary.dat" in the program's folder, used when m_strFileName is
    // empty or cannot be opened.
    explicit CDictionary(std::string defaultFilePath);
    virtual ~CDictionary() = default;
    CDictionary(const CDictionary&) = delete;
    CDictionary& operator=(const CDictionary&) = delete;

    // Reads m_strFileName, falling back to the default file; false when neither opens (the
    // list is then empty and m_strFileName names the default file). Does not sort.
    [[nodiscard]] bool Load();
    // Reads exactly this file, with no fallback; false (list empty, the reason in error when
    // given) when it cannot be read. Only a regular file is read.
    [[nodiscard]] bool LoadFile(const std::string& path, std::string* error = nullptr);
    // Replaces the content with the words of an in-memory file image. Does not sort.
    void LoadFromText(std::string_view text);
    void SortBuckets();
    // Takes words that a load and SortBuckets gave before, kept elsewhere: blocks[n - 2] holds
    // bucket n's words in list order, each n bytes and a NUL; `keep` holds the blocks' memory.
    // Sorted already; skippedLines and spelling are what that load found. False (and the list
    // empty) for a block that is no whole number of words or a word not ended by its NUL.
    [[nodiscard]] bool AdoptSortedWords(const std::array<std::span<const char>, kBucketCount>& blocks,
                          std::shared_ptr<const void> keep, int skippedLines, QuSpelling spelling);

    // Folded word (not lowered, not folded here) -> held, case-insensitively.
    bool Contains(const char* word) const;

    int FindPendingAddition(const char* word) const;
    int FindPendingRemoval(const char* word) const;
    bool CountPendingOfLength(int length, int& additions, int& removals) const;
    // Merges the pending additions and removals into the list and empties them. False, with
    // nothing changed and the edits still pending, while a search holds the words.
    [[nodiscard]] bool ApplyPendingChanges();
    // Writes all words, spelled out ("queen"), in one case-insensitive order, through a temporary
    // file that replaces m_strFileName only once complete. False (the reason in error when given)
    // when it cannot be written: then no file anywhere has changed.
    [[nodiscard]] bool Save(std::string* error = nullptr);

    // The words of one length; an empty bucket for a length outside 2..15.
    const WordBucket& Bucket(int length) const
    {
        return (length >= kMinLength && length <= kMaxLength) ? m_buckets[length - kMinLength] : m_noWords;
    }
    const std::string& DefaultFilePath() const { return m_defaultFilePath; }

    // While a search walks the buckets it holds this lock; Load, LoadFromText and
    // ApplyPendingChanges are refused meanwhile, so a re-entrant command cannot free the
    // words under it.
    void Lock() { ++m_nLocks; }
    void Unlock() { --m_nLocks; }
    bool IsLocked() const { return m_nLocks > 0; }

    // Counts every change of content or order (Load, LoadFile, LoadFromText, SortBuckets,
    // ApplyPendingChanges), so an index of the words can tell when it is out of date. Code that
    // edits m_buckets directly should call SortBuckets afterwards.
    std::uint64_t Generation() const { return m_nGeneration; }

    // Lines of the last load that are not empty and hold no word the game can play (too long,
    // not only letters, a q without its u...), to be reported to the user.
    int SkippedLines() const { return m_nSkippedLines; }
    // How the last loaded list wrote the "Qu" tile, which decides what a q line is.
    QuSpelling Spelling() const { return m_spelling; }

    std::string m_strFileName;
    std::int32_t m_nWordCount = 0;
    std::array<WordBucket, kBucketCount> m_buckets;
    std::vector<std::string> m_pendingAdditions;
    std::vector<std::string> m_pendingRemovals;

private:
    // Every load starts here: refused while a search holds the words, else the words dropped
    // and the change counted.
    bool BeginLoad();

    std::string m_defaultFilePath;
    int m_nLocks = 0;
    std::uint64_t m_nGeneration = 0;
    int m_nSkippedLines = 0;
    QuSpelling m_spelling = QuSpelling::NoQ;
    WordBucket m_noWords;
};

// The one line that reports a load's skipped lines, e.g. "words.dic: 3 lines skipped (not a
// word the game can play)", naming the q rule the list's spelling chose; empty when none were
// skipped.
std::string SkippedLinesText(const std::string& path, int skipped, QuSpelling spelling);
