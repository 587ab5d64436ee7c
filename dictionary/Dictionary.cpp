#include "dictionary/Dictionary.h"

#include "common/AtomicFile.h"
#include "common/RegularFile.h"
#include "dictionary/WordForms.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

using Buckets = std::array<WordBucket, CDictionary::kBucketCount>;

bool IsBefore(const char* left, const char* right)
{
    return CompareNoCase(left, right) < 0;
}

// Length of a NUL-terminated word, but no more than limit bytes are looked at.
std::size_t BoundedLength(const char* word, std::size_t limit)
{
    std::size_t length = 0;
    while (length < limit && word[length] != '\0')
        ++length;
    return length;
}

bool IsAllLetters(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char ch) { return IsAsciiLetter(ch); });
}

void FreeBuckets(Buckets& buckets)
{
    for (WordBucket& bucket : buckets)
        bucket = WordBucket{};
}

// Gives the bucket count slots of length + 1 bytes each, all still to be filled.
void AllocateBucket(WordBucket& bucket, int length, std::size_t count)
{
    const std::size_t slotSize = static_cast<std::size_t>(length) + 1;
    bucket.storage.assign(count * slotSize, '\0');
    bucket.items.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        bucket.items[i] = bucket.storage.data() + i * slotSize;
    bucket.count = static_cast<std::int32_t>(count);
    bucket.fill = 0;
}

// Copies a word of exactly length bytes into the bucket's next free slot.
void AppendWord(WordBucket& bucket, const char* word, int length)
{
    if (bucket.fill >= bucket.count)
        return;
    char* slot = bucket.storage.data() + static_cast<std::size_t>(bucket.fill) * (length + 1);
    std::memcpy(slot, word, static_cast<std::size_t>(length));
    slot[length] = '\0';
    ++bucket.fill;
}

// Calls take(folded, length) for every line of text that holds a word, in file order, and
// returns how many lines that are not empty hold none.
template <typename Take>
int ForEachWord(std::string_view text, QuSpelling spelling, Take take)
{
    // A byte-order mark is no part of the first word.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    int skipped = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        // A line is judged whole, so the tail of an over-long junk line is no word of its own;
        // this also keeps the copy below inside its buffer. A NUL would cut the word short.
        if (line.size() > static_cast<std::size_t>(CDictionary::kMaxLength)
            || line.find('\0') != std::string_view::npos) {
            ++skipped;
            continue;
        }
        char word[CDictionary::kMaxLength + 1];
        line.copy(word, line.size());
        word[line.size()] = '\0';
        if (!IsAcceptableWord(word, spelling)) {
            ++skipped;
            continue;
        }
        char folded[CDictionary::kMaxLength + 1];
        FoldQu(word, folded, sizeof folded);
        const int length = static_cast<int>(std::strlen(folded));
        if (length >= CDictionary::kMinLength)
            take(folded, length);
        else
            ++skipped;
    }
    return skipped;
}

int FindExact(const std::vector<std::string>& list, const char* word)
{
    if (word == nullptr)
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == word)
            return static_cast<int>(i);
    }
    return -1;
}

bool LoadFrom(CDictionary& dictionary, const std::string& path, std::string* error = nullptr)
{
    std::string text, reason;
    if (!ReadRegularFile(path, text, reason)) {
        if (error)
            *error = reason;
        return false;
    }
    dictionary.LoadFromText(text);
    return true;
}

}  // namespace

CDictionary::CDictionary(std::string defaultFilePath) : m_defaultFilePath(std::move(defaultFilePath))
{
}

bool CDictionary::BeginLoad()
{
    if (IsLocked())
        return false;
    ++m_nGeneration;
    FreeBuckets(m_buckets);
    m_nWordCount = 0;
    m_nSkippedLines = 0;
    m_spelling = QuSpelling::NoQ;
    return true;
}

bool CDictionary::Load()
{
    if (!BeginLoad())
        return false;
    if (LoadFrom(*this, m_strFileName))
        return true;
    m_strFileName = m_defaultFilePath;
    return LoadFrom(*this, m_strFileName);
}

bool CDictionary::LoadFile(const std::string& path, std::string* error)
{
    if (!BeginLoad())
        return false;
    if (!LoadFrom(*this, path, error))
        return false;
    m_strFileName = path;
    return true;
}

void CDictionary::LoadFromText(std::string_view text)
{
    if (!BeginLoad())
        return;

    m_spelling = QuSpellingOf(text);
    // Counted first, so every bucket is allocated once with its exact size.
    std::array<std::size_t, kBucketCount> counts{};
    ForEachWord(text, m_spelling, [&](const char*, int length) { ++counts[length - kMinLength]; });
    for (int length = kMinLength; length <= kMaxLength; ++length)
        AllocateBucket(m_buckets[length - kMinLength], length, counts[length - kMinLength]);

    m_nSkippedLines = ForEachWord(text, m_spelling, [&](const char* word, int length) {
        AppendWord(m_buckets[length - kMinLength], word, length);
        ++m_nWordCount;
    });
}

bool CDictionary::AdoptSortedWords(const std::array<std::span<const char>, kBucketCount>& blocks,
                                   std::shared_ptr<const void> keep, int skippedLines, QuSpelling spelling)
{
    if (!BeginLoad())
        return false;
    for (int length = kMinLength; length <= kMaxLength; ++length) {
        const std::span<const char> block = blocks[static_cast<std::size_t>(length - kMinLength)];
        const std::size_t slotSize = static_cast<std::size_t>(length) + 1;
        WordBucket& bucket = m_buckets[static_cast<std::size_t>(length - kMinLength)];
        const std::size_t count = block.size() / slotSize;
        bool whole = block.size() % slotSize == 0 && count <= INT32_MAX;
        // Every word ends where its slot does, or a lookup would read on into the next ones.
        for (std::size_t i = 0; whole && i < count; ++i)
            whole = block[i * slotSize + static_cast<std::size_t>(length)] == '\0';
        if (whole) {
            bucket.items.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                bucket.items[i] = block.data() + i * slotSize;
        }
        if (!whole) {
            FreeBuckets(m_buckets);
            m_nWordCount = 0;
            return false;
        }
        bucket.count = static_cast<std::int32_t>(count);
        bucket.fill = bucket.count;
        bucket.adopted = keep;
        m_nWordCount += bucket.count;
    }
    m_nSkippedLines = skippedLines;
    m_spelling = spelling;
    return true;
}

void CDictionary::SortBuckets()
{
    ++m_nGeneration;
    // Stable, so words equal but for case keep their file order and results repeat exactly.
    for (WordBucket& bucket : m_buckets)
        std::stable_sort(bucket.items.begin(), bucket.items.end(), IsBefore);
}

bool CDictionary::Contains(const char* word) const
{
    if (word == nullptr)
        return false;
    const std::size_t length = BoundedLength(word, kMaxLength + 1);
    if (length < static_cast<std::size_t>(kMinLength) || length > static_cast<std::size_t>(kMaxLength))
        return false;
    const WordSlots& items = Bucket(static_cast<int>(length)).items;
    const auto found = std::lower_bound(items.begin(), items.end(), word, IsBefore);
    return found != items.end() && CompareNoCase(*found, word) == 0;
}

int CDictionary::FindPendingAddition(const char* word) const
{
    return FindExact(m_pendingAdditions, word);
}

int CDictionary::FindPendingRemoval(const char* word) const
{
    return FindExact(m_pendingRemovals, word);
}

bool CDictionary::CountPendingOfLength(int length, int& additions, int& removals) const
{
    const auto ofLength = [length](const std::string& word) {
        return word.size() == static_cast<std::size_t>(length);
    };
    additions = static_cast<int>(std::count_if(m_pendingAdditions.begin(), m_pendingAdditions.end(), ofLength));
    removals = static_cast<int>(std::count_if(m_pendingRemovals.begin(), m_pendingRemovals.end(), ofLength));
    return additions > 0 || removals > 0;
}

bool CDictionary::ApplyPendingChanges()
{
    if (IsLocked())
        return false;
    ++m_nGeneration;
    m_nWordCount = 0;
    for (int length = kMaxLength; length >= kMinLength; --length) {
        WordBucket& bucket = m_buckets[length - kMinLength];
        int additions = 0;
        int removals = 0;
        if (CountPendingOfLength(length, additions, removals)) {
            // Each removal takes away one stored copy, so a word held twice keeps one.
            std::vector<const char*> kept;
            kept.reserve(bucket.items.size());
            for (const char* word : bucket.items) {
                const int index = FindPendingRemoval(word);
                if (index >= 0)
                    m_pendingRemovals.erase(m_pendingRemovals.begin() + index);
                else
                    kept.push_back(word);
            }
            // Only letters are held: anything else could not be saved and read back as itself.
            std::vector<const char*> added;
            for (const std::string& word : m_pendingAdditions) {
                if (word.size() == static_cast<std::size_t>(length) && IsAllLetters(word))
                    added.push_back(word.c_str());
            }
            WordBucket rebuilt;
            AllocateBucket(rebuilt, length, kept.size() + added.size());
            for (const char* word : kept)
                AppendWord(rebuilt, word, length);
            for (const char* word : added)
                AppendWord(rebuilt, word, length);
            bucket = std::move(rebuilt);  // the kept words are copied, the old storage can go
        }
        m_nWordCount += bucket.count;
    }
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
    SortBuckets();
    return true;
}

bool CDictionary::Save(std::string* error)
{
    // Written spelled out ("queen"): a q without its u is refused when the file is read back.
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(std::max(m_nWordCount, 0)));
    std::size_t textSize = 0;
    for (int length = kMinLength; length <= kMaxLength; ++length) {
        for (const char* word : Bucket(length).items) {
            char unfolded[2 * kMaxLength + 1];
            UnfoldQu(word, unfolded, sizeof unfolded);
            words.emplace_back(unfolded);
            textSize += words.back().size() + 1;
        }
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return IsBefore(a.c_str(), b.c_str()); });

    std::string text;
    text.reserve(textSize);
    for (const std::string& word : words) {
        text += word;
        text += '\n';
    }

    return WriteFileAtomically(m_strFileName, text, error);
}

std::string SkippedLinesText(const std::string& path, int skipped, QuSpelling spelling)
{
    if (skipped <= 0)
        return {};
    std::string rule;
    if (spelling == QuSpelling::SpelledOut)
        rule = "; the list spells out qu, so a q without its u is skipped";
    else if (spelling == QuSpelling::Folded)
        rule = "; the list holds no qu, so every q is read as qu";
    return path + ": " + std::to_string(skipped) + (skipped == 1 ? " line" : " lines")
           + " skipped (not a word the game can play" + rule + ")";
}
