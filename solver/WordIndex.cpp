/*
 * Builds and reads a per-length index of the word list, which the fast search and the cross-word
 * lookups query. For each length, BuildTrie arranges the bucket's words in byte order as a trie
 * kept level by level, and adds bit sets over that order: one per position and letter, block
 * summaries of those, repeated letters and letters of uncommon value. WriteTrie packs them into
 * one blob of 64-bit words, which ReadBlob parses back into WordTrie objects. Build does this for
 * its own blob, while Adopt parses one supplied with a handle kept alive beside it. IsBuiltFrom
 * then tells a stale index, and HoleLetters answers which letters complete a word with one gap.
 */
#include "solver/WordIndex.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

#include "dictionary/WordForms.h"
#include "solver/IndexBlob.h"
#include "solver/GameRules.h"

namespace {

// True when the first length bytes are ASCII letters and the word ends right after them.
bool IsLetterWord(const char* word, int length)
{
    for (int i = 0; i < length; ++i)
        if (!IsAsciiLetter(static_cast<unsigned char>(word[i])))
            return false;
    return word[length] == '\0';
}

// Non-decreasing by case-insensitive comparison; an empty or one-word bucket passes.
bool IsInListOrder(const WordBucket& bucket)
{
    for (std::size_t i = 1; i < bucket.items.size(); ++i)
        if (CompareNoCase(bucket.items[i - 1], bucket.items[i]) > 0)
            return false;
    return true;
}

// A trie as it is built, in vectors of its own; written into the blob afterwards.
struct TrieParts
{
    // One trie level: each node's byte, where its children start in the next level (node i's run
    // from first[i] to first[i + 1]) and a mask of its children's bytes. On the last level, first
    // indexes into words.
    struct Level
    {
        std::vector<unsigned char> byte;
        std::vector<std::uint32_t> first;
        std::vector<std::uint64_t> childBytes;
    };
    std::vector<Level> levels;
    // Mask of the bytes that begin some word.
    std::uint64_t rootBytes = 0;
    // The bucket slot of each word in trie order; text holds those words' bytes back to back in
    // the same order.
    std::vector<std::uint32_t> words;
    std::vector<char> text;
    std::size_t blocks = 0;
    // Per set (position * kLetters + letter), one bit per word in trie order, in blocks of 64
    // words.
    std::vector<std::uint64_t> letterBits;  // every set, used or not
    std::size_t summaryBlocks = 0;
    // Per set, one bit per block, set when the block holds any word of the set.
    std::vector<std::uint64_t> letterSummary;
    std::vector<std::uint8_t> letterUsed;
    // Per letter, the words in which it occurs a second time or more.
    std::vector<std::uint64_t> repeatBits;  // per letter, used or not
    std::vector<std::uint8_t> repeatUsed;
    // The words with some letter whose value is not kPlainLetterValue.
    std::vector<std::uint64_t> notPlainBits;
};

void BuildTrie(const WordBucket& bucket, int length, TrieParts& trie)
{
    const WordSlots& items = bucket.items;
    std::vector<std::uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    // Byte order groups equal words; stable, so their slots stay ascending.
    const auto byBytes = [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(items[a], items[b], static_cast<std::size_t>(length)) < 0;
    };
    // The sort is skipped when the bucket is already in byte order.
    if (!std::is_sorted(order.begin(), order.end(), byBytes))
        std::stable_sort(order.begin(), order.end(), byBytes);

    trie.levels.resize(static_cast<std::size_t>(length));
    trie.words.reserve(order.size());
    const char* previous = nullptr;
    for (const std::uint32_t slot : order) {
        const char* word = items[slot];
        // Only the levels past the prefix shared with the previous word get new nodes: "cot" after
        // "cat" shares 1 byte and adds nodes at levels 1 and 2. An exact duplicate adds none, so a
        // last-level node's range then holds several slots.
        int shared = 0;
        if (previous)
            while (shared < length && previous[shared] == word[shared])
                ++shared;
        for (int level = shared; level < length; ++level) {
            TrieParts::Level& nodes = trie.levels[static_cast<std::size_t>(level)];
            nodes.byte.push_back(static_cast<unsigned char>(word[level]));
            // A new node's children begin where the next level ends now, since its first child is
            // pushed right after; on the last level that place is the word's index in words.
            nodes.first.push_back(level + 1 < length
                                      ? static_cast<std::uint32_t>(trie.levels[static_cast<std::size_t>(level) + 1].byte.size())
                                      : static_cast<std::uint32_t>(trie.words.size()));
        }
        trie.words.push_back(slot);
        previous = word;
    }
    // A closing entry per level so the last node's range has an end: first always holds one entry
    // more than byte.
    for (int level = 0; level < length; ++level)
        trie.levels[static_cast<std::size_t>(level)].first.push_back(
            level + 1 < length ? static_cast<std::uint32_t>(trie.levels[static_cast<std::size_t>(level) + 1].byte.size())
                               : static_cast<std::uint32_t>(trie.words.size()));

    // Bit number is the byte minus 'A': 'A' to 'Z' take bits 0 to 25 and 'a' to 'z' bits 32 to 57,
    // so 'c' is bit 34. It holds only for letters, which Build checks before building any trie.
    const auto bit = [](unsigned char byte) { return std::uint64_t{1} << (byte - 'A'); };
    for (const unsigned char byte : trie.levels[0].byte)
        trie.rootBytes |= bit(byte);
    for (int level = 0; level + 1 < length; ++level) {
        TrieParts::Level& nodes = trie.levels[static_cast<std::size_t>(level)];
        const TrieParts::Level& children = trie.levels[static_cast<std::size_t>(level) + 1];
        nodes.childBytes.assign(nodes.byte.size(), 0);
        for (std::size_t i = 0; i < nodes.byte.size(); ++i)
            for (std::uint32_t child = nodes.first[i]; child < nodes.first[i + 1]; ++child)
                nodes.childBytes[i] |= bit(children.byte[child]);
    }

    trie.text.resize(trie.words.size() * static_cast<std::size_t>(length));
    // Rounded up: 130 words make 3 blocks and 1 summary block.
    trie.blocks = (trie.words.size() + 63) / 64;
    trie.letterBits.assign(trie.blocks * WordTrie::kLetters * static_cast<std::size_t>(length), 0);
    trie.summaryBlocks = (trie.blocks + 63) / 64;
    trie.letterSummary.assign(trie.summaryBlocks * WordTrie::kLetters * static_cast<std::size_t>(length), 0);
    trie.letterUsed.assign(WordTrie::kLetters * static_cast<std::size_t>(length), 0);
    trie.repeatBits.assign(trie.blocks * WordTrie::kLetters, 0);
    trie.repeatUsed.assign(WordTrie::kLetters, 0);
    trie.notPlainBits.assign(trie.blocks, 0);
    for (std::size_t at = 0; at < trie.words.size(); ++at) {
        const char* word = items[trie.words[at]];
        std::memcpy(&trie.text[at * static_cast<std::size_t>(length)], word, static_cast<std::size_t>(length));
        std::uint64_t seen = 0;
        for (int d = 0; d < length; ++d) {
            const auto letter = static_cast<std::size_t>(WordTrie::LetterIndex(static_cast<unsigned char>(word[d])));
            const std::size_t set = static_cast<std::size_t>(d) * WordTrie::kLetters + letter;
            trie.letterBits[set * trie.blocks + at / 64] |= std::uint64_t{1} << (at % 64);
            // Block at / 64 is marked in summary word at / 4096, at bit (at / 64) % 64.
            trie.letterSummary[set * trie.summaryBlocks + at / 4096] |= std::uint64_t{1} << (at / 64 % 64);
            trie.letterUsed[set] = 1;
            // Letters are told apart by case here, so "Aa" repeats no letter.
            if ((seen >> letter) & 1u) {
                trie.repeatBits[letter * trie.blocks + at / 64] |= std::uint64_t{1} << (at % 64);
                trie.repeatUsed[letter] = 1;
            }
            seen |= std::uint64_t{1} << letter;
            if (LetterValue(word[d]) != kPlainLetterValue)
                trie.notPlainBits[at / 64] |= std::uint64_t{1} << (at % 64);
        }
    }
}

// Per set, its place among the used ones, or -1.
std::vector<std::int32_t> UsedSetIndex(const std::vector<std::uint8_t>& used)
{
    std::vector<std::int32_t> setOf(used.size(), -1);
    std::int32_t next = 0;
    for (std::size_t set = 0; set < used.size(); ++set)
        if (used[set])
            setOf[set] = next++;
    return setOf;
}

// The used ones of sets of `blocks` words each, back to back.
std::vector<std::uint64_t> UsedSets(const std::vector<std::uint64_t>& sets, const std::vector<std::uint8_t>& used,
                                    std::size_t blocks)
{
    std::vector<std::uint64_t> kept;
    for (std::size_t set = 0; set < used.size(); ++set)
        if (used[set])
            kept.insert(kept.end(), sets.begin() + static_cast<std::ptrdiff_t>(set * blocks),
                        sets.begin() + static_cast<std::ptrdiff_t>((set + 1) * blocks));
    return kept;
}


// Only the sets some word uses are written: a list of lower-case words leaves half of them out.
void WriteTrie(const TrieParts& trie, BlobWriter& blob)
{
    for (const TrieParts::Level& level : trie.levels) {
        blob.PutArray(std::span<const unsigned char>(level.byte));
        blob.PutArray(std::span<const std::uint32_t>(level.first));
        blob.PutArray(std::span<const std::uint64_t>(level.childBytes));
    }
    blob.Put(trie.rootBytes);
    blob.PutArray(std::span<const std::uint32_t>(trie.words));
    blob.PutArray(std::span<const char>(trie.text));
    blob.Put(trie.blocks);
    blob.Put(trie.summaryBlocks);
    blob.PutArray(std::span<const std::int32_t>(UsedSetIndex(trie.letterUsed)));
    blob.PutArray(std::span<const std::uint64_t>(UsedSets(trie.letterBits, trie.letterUsed, trie.blocks)));
    blob.PutArray(std::span<const std::uint64_t>(UsedSets(trie.letterSummary, trie.letterUsed, trie.summaryBlocks)));
    blob.PutArray(std::span<const std::int32_t>(UsedSetIndex(trie.repeatUsed)));
    blob.PutArray(std::span<const std::uint64_t>(UsedSets(trie.repeatBits, trie.repeatUsed, trie.blocks)));
    blob.PutArray(std::span<const std::uint64_t>(trie.notPlainBits));
}

// How many 8-byte words WriteTrie takes for this trie.
std::size_t WrittenWords(const TrieParts& trie, int length)
{
    const auto words = [](std::size_t count, std::size_t size) { return 1 + (count * size + 7) / 8; };
    std::size_t total = 0;
    for (const TrieParts::Level& level : trie.levels)
        total += words(level.byte.size(), 1) + words(level.first.size(), 4) + words(level.childBytes.size(), 8);
    const std::size_t sets = static_cast<std::size_t>(length) * WordTrie::kLetters;
    const auto used = static_cast<std::size_t>(std::count(trie.letterUsed.begin(), trie.letterUsed.end(), 1));
    const auto repeated = static_cast<std::size_t>(std::count(trie.repeatUsed.begin(), trie.repeatUsed.end(), 1));
    return total + 1 + words(trie.words.size(), 4) + words(trie.text.size(), 1) + 2 + words(sets, 4)
           + words(used * trie.blocks, 8) + words(used * trie.summaryBlocks, 8) + words(WordTrie::kLetters, 4)
           + words(repeated * trie.blocks, 8) + words(trie.blocks, 8);
}

// Ranges that follow each other: each child range starts where the previous one ended.
bool AreRanges(std::span<const std::uint32_t> first)
{
    return std::is_sorted(first.begin(), first.end());
}

// Every byte an ASCII letter: the search takes a word's bytes as bit numbers and table rows.
// Eight bytes at a time, as this runs on every load from the cache: after folding case
// (| 0x20), a byte below 0x80 is a letter when adding 0x1F carries into its top bit (>= 'a')
// and adding 0x05 does not (<= 'z'); no addition carries into the next byte.
bool AreLetters(std::span<const char> text)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kTops = 0x80 * kOnes;
    std::uint64_t bad = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + at, 8);
        const std::uint64_t folded = bytes | (0x20 * kOnes);
        bad |= (bytes & kTops) | (((folded + 0x1F * kOnes) & kTops) ^ kTops) | ((folded + 0x05 * kOnes) & kTops);
    }
    // The last bytes, fewer than 8, one at a time.
    for (; at < text.size(); ++at)
        bad |= !IsAsciiLetter(static_cast<unsigned char>(text[at]));
    return bad == 0;
}

// Every entry names a slot of the bucket.
bool AreSlots(std::span<const std::uint32_t> words)
{
    // Every slot must be below the number of entries; no entries passes.
    std::uint32_t highest = 0;
    for (const std::uint32_t slot : words)
        highest = std::max(highest, slot);
    return words.empty() || highest < words.size();
}

// The sizes are checked against each other and every value used as a position against what it
// points into, so no blob, however made, leads a search outside it. (The bit sets and the trie's
// bytes may still disagree with the words: the hash of a stored blob stands for those, and the
// walk skips a byte that is no letter.)
bool ReadTrie(BlobReader& blob, int length, WordTrie& trie)
{
    // Starts from an empty trie, so a read that fails part-way leaves nothing from the previous
    // one.
    trie = WordTrie{};
    trie.levels.resize(static_cast<std::size_t>(length));
    for (int d = 0; d < length; ++d) {
        WordTrie::Level& level = trie.levels[static_cast<std::size_t>(d)];
        if (!blob.GetArray(level.byte) || !blob.GetArray(level.first) || !blob.GetArray(level.childBytes))
            return false;
        if (level.first.size() != level.byte.size() + 1
            || level.childBytes.size() != (d + 1 < length ? level.byte.size() : 0))
            return false;
        // The previous level's children must end exactly at this level's node count.
        if (d > 0 && trie.levels[static_cast<std::size_t>(d) - 1].first.back() != level.byte.size())
            return false;
        if (level.first.front() != 0 || !AreRanges(level.first))
            return false;
    }
    std::uint64_t blocks = 0;
    std::uint64_t summaryBlocks = 0;
    if (!blob.Get(trie.rootBytes) || !blob.GetArray(trie.words) || !blob.GetArray(trie.text) || !blob.Get(blocks)
        || !blob.Get(summaryBlocks) || !blob.GetArray(trie.setOf) || !blob.GetArray(trie.letterBits)
        || !blob.GetArray(trie.letterSummary) || !blob.GetArray(trie.repeatOf) || !blob.GetArray(trie.repeatBits)
        || !blob.GetArray(trie.notPlainBits))
        return false;
    trie.blocks = static_cast<std::size_t>(blocks);
    trie.summaryBlocks = static_cast<std::size_t>(summaryBlocks);
    const std::size_t count = trie.words.size();
    // The last level must end at the word count, and the text and block counts must follow from
    // it.
    if (trie.levels.back().first.back() != count || trie.text.size() != count * static_cast<std::size_t>(length)
        || trie.blocks != (count + 63) / 64 || trie.summaryBlocks != (trie.blocks + 63) / 64
        || trie.setOf.size() != static_cast<std::size_t>(length) * WordTrie::kLetters)
        return false;
    // How many sets were written follows from the bit array's size, which must be a whole number
    // of blocks; an empty bucket has 0 blocks and 0 sets.
    const std::size_t used = trie.blocks == 0 ? 0 : trie.letterBits.size() / trie.blocks;
    if (used * trie.blocks != trie.letterBits.size() || used * trie.summaryBlocks != trie.letterSummary.size())
        return false;
    const std::size_t repeated = trie.blocks == 0 ? 0 : trie.repeatBits.size() / trie.blocks;
    if (repeated * trie.blocks != trie.repeatBits.size() || trie.repeatOf.size() != WordTrie::kLetters
        || trie.notPlainBits.size() != trie.blocks)
        return false;
    // Each set number is -1 for unused or below the number of sets written.
    const auto inRange = [](std::span<const std::int32_t> sets, std::size_t count) {
        return std::all_of(sets.begin(), sets.end(),
                           [count](std::int32_t set) { return set >= -1 && set < static_cast<std::int64_t>(count); });
    };
    return inRange(trie.setOf, used) && inRange(trie.repeatOf, repeated) && AreSlots(trie.words) && AreLetters(trie.text);
}

}  // namespace

// Lower case 0 to 25, upper case 26 to 51, anything else -1.
int WordTrie::LetterIndex(unsigned char letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return 26 + letter - 'A';
    return -1;
}

// -1 for a non-letter, a position past the word, or a set no word uses.
int WordTrie::SetIndex(int position, unsigned char letter) const
{
    const int index = LetterIndex(letter);
    if (index < 0 || position < 0 || position >= static_cast<int>(levels.size()))
        return -1;
    return setOf[static_cast<std::size_t>(position * kLetters + index)];
}

// Null when no word has this letter at this position; otherwise the set's first block.
const std::uint64_t* WordTrie::LetterBits(int position, unsigned char letter) const
{
    const int set = SetIndex(position, letter);
    return set < 0 ? nullptr : letterBits.data() + static_cast<std::size_t>(set) * blocks;
}

const std::uint64_t* WordTrie::LetterSummary(int position, unsigned char letter) const
{
    const int set = SetIndex(position, letter);
    return set < 0 ? nullptr : letterSummary.data() + static_cast<std::size_t>(set) * summaryBlocks;
}

// Null when no word repeats the letter or no trie was read.
const std::uint64_t* WordTrie::RepeatBits(unsigned char letter) const
{
    const int index = LetterIndex(letter);
    const int set = index < 0 || repeatOf.empty() ? -1 : repeatOf[static_cast<std::size_t>(index)];
    return set < 0 ? nullptr : repeatBits.data() + static_cast<std::size_t>(set) * blocks;
}

void CWordIndex::Build(const CDictionary& dictionary)
{
    BlobWriter blob;
    // The index is exact only when every bucket holds letter words only, is in list order, has a
    // count matching its items and stays within kMaxWordsPerLength.
    bool exact = true;
    std::array<const WordBucket*, CDictionary::kBucketCount> buckets{};
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length) {
        const WordBucket& bucket = dictionary.Bucket(length);
        buckets[static_cast<std::size_t>(length - CDictionary::kMinLength)] = &bucket;
        bool letters = true;
        for (const char* word : bucket.items)
            letters = letters && IsLetterWord(word, length);
        if (!letters || !IsInListOrder(bucket) || bucket.count != static_cast<std::int32_t>(bucket.items.size())
            || bucket.items.size() > kMaxWordsPerLength)
            exact = false;
    }
    // Built first and written after, so the blob is allocated once at its full size.
    std::array<TrieParts, CDictionary::kBucketCount> tries;
    // One word for the exact flag, plus a count and a trie flag per bucket.
    std::size_t words = 1 + 2 * tries.size();
    // Tries are built only for an exact index.
    for (int length = CDictionary::kMinLength; exact && length <= CDictionary::kMaxLength; ++length) {
        TrieParts& trie = tries[static_cast<std::size_t>(length - CDictionary::kMinLength)];
        BuildTrie(*buckets[static_cast<std::size_t>(length - CDictionary::kMinLength)], length, trie);
        words += WrittenWords(trie, length);
    }
    blob.Words().reserve(words);
    blob.Put(exact ? 1 : 0);
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length) {
        const WordBucket& bucket = *buckets[static_cast<std::size_t>(length - CDictionary::kMinLength)];
        blob.Put(bucket.items.size());
        // An index that is not exact is never searched: its tries are left out.
        blob.Put(exact ? 1 : 0);
        if (exact) {
            TrieParts& trie = tries[static_cast<std::size_t>(length - CDictionary::kMinLength)];
            WriteTrie(trie, blob);
            // Each length's parts are freed as soon as they are written.
            trie = TrieParts{};
        }
    }
    // The index now owns its blob, so any adopted storage is let go; its own blob is then parsed
    // like an adopted one.
    m_ownBlob = std::move(blob.Words());
    m_keep.reset();
    ReadBlob(m_ownBlob);
    m_pSource = &dictionary;
    m_nGeneration = dictionary.Generation();
}

// Fails, leaving no source so the next IsBuiltFrom asks for a rebuild, when the blob does not
// parse or its counts differ from the list's. keep is held for as long as the blob is in use.
bool CWordIndex::Adopt(std::span<const std::uint64_t> blob, std::shared_ptr<const void> keep,
                       const CDictionary& dictionary)
{
    if (!ReadBlob(blob)) {
        m_pSource = nullptr;
        return false;
    }
    // The counts must be those of the list it is adopted for: the slots it names are its.
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length)
        if (m_aCount[static_cast<std::size_t>(length - CDictionary::kMinLength)]
            != static_cast<std::int32_t>(dictionary.Bucket(length).items.size())) {
            m_pSource = nullptr;
            return false;
        }
    m_ownBlob.clear();
    m_keep = std::move(keep);
    m_pSource = &dictionary;
    m_nGeneration = dictionary.Generation();
    return true;
}

bool CWordIndex::ReadBlob(std::span<const std::uint64_t> words)
{
    BlobReader blob(words);
    std::uint64_t exact = 0;
    bool read = blob.Get(exact) && exact <= 1;
    for (int length = CDictionary::kMinLength; read && length <= CDictionary::kMaxLength; ++length) {
        const std::size_t at = static_cast<std::size_t>(length - CDictionary::kMinLength);
        std::uint64_t count = 0;
        std::uint64_t hasTrie = 0;
        // Each length must carry a trie exactly when the index is exact, and an exact one may not
        // exceed kMaxWordsPerLength words.
        read = blob.Get(count) && count <= INT32_MAX && blob.Get(hasTrie) && hasTrie == exact
            && (!exact || count <= kMaxWordsPerLength);
        if (!read)
            break;
        m_aCount[at] = static_cast<std::int32_t>(count);
        m_tries[at] = WordTrie{};
        if (hasTrie)
            read = ReadTrie(blob, length, m_tries[at]) && m_tries[at].words.size() == count;
    }
    // Trailing words fail the read too; then every trie and count is emptied and the index is not
    // exact.
    if (!read || !blob.AtEnd()) {
        m_tries.fill(WordTrie{});
        m_aCount.fill(0);
        m_blob = {};
        m_bExact = false;
        return false;
    }
    m_blob = words;
    m_bExact = exact == 1;
    return true;
}

// Stale when built from another list, from an earlier generation of this one, or when any bucket's
// size moved.
bool CWordIndex::IsBuiltFrom(const CDictionary& dictionary) const
{
    if (m_pSource != &dictionary || m_nGeneration != dictionary.Generation())
        return false;
    // The buckets are public: a count that moved means the slots this index names may be gone.
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length)
        if (m_aCount[static_cast<std::size_t>(length - CDictionary::kMinLength)]
            != static_cast<std::int32_t>(dictionary.Bucket(length).items.size()))
            return false;
    return true;
}

const WordTrie& CWordIndex::Trie(int length) const
{
    // Lengths outside the list's range get an empty trie.
    if (length < CDictionary::kMinLength || length > CDictionary::kMaxLength)
        return m_noWords;
    return m_tries[static_cast<std::size_t>(length - CDictionary::kMinLength)];
}

// Whether some word below nodes begin to end of this level spells lowered from here on, ignoring
// case. Past the last level, a non-empty range means a word ends there.
bool CWordIndex::Matches(const WordTrie& trie, const char* lowered, int level, std::uint32_t begin,
                         std::uint32_t end) const
{
    if (level == static_cast<int>(trie.levels.size()))
        return begin < end;
    const WordTrie::Level& nodes = trie.levels[static_cast<std::size_t>(level)];
    for (std::uint32_t i = begin; i < end; ++i)
        if (AsciiLower(static_cast<char>(nodes.byte[i])) == lowered[level]
            && Matches(trie, lowered, level + 1, nodes.first[i], nodes.first[i + 1]))
            return true;
    return false;
}

// A mask of the letters a to z that, put at the hole, make lowered a word of that length, ignoring
// case; lowered's own byte at the hole is never read. With lowered "cxt", hole 1 and the words
// "cat" and "cot", the result is 0x4001.
std::uint32_t CWordIndex::HoleLetters(const char* lowered, int length, int hole) const
{
    const WordTrie& trie = Trie(length);
    if (trie.levels.empty() || hole < 0 || hole >= length)
        return 0;
    // Walk the fixed prefix case-insensitively: each level may hold a letter in both cases.
    std::uint32_t letters = 0;
    struct Branch
    {
        int level;
        std::uint32_t begin;
        std::uint32_t end;
    };
    // A stack of node ranges still to walk, starting with the root level's whole range.
    std::vector<Branch> pending{{0, 0, trie.RootEnd()}};
    while (!pending.empty()) {
        const Branch branch = pending.back();
        pending.pop_back();
        const WordTrie::Level& nodes = trie.levels[static_cast<std::size_t>(branch.level)];
        for (std::uint32_t i = branch.begin; i < branch.end; ++i) {
            const char letter = AsciiLower(static_cast<char>(nodes.byte[i]));
            // A non-letter byte is skipped.
            if (letter < 'a' || letter > 'z')
                continue;
            if (branch.level == hole) {
                const std::uint32_t bit = 1u << (letter - 'a');
                // A letter already found is not checked again.
                if (!(letters & bit) && Matches(trie, lowered, hole + 1, nodes.first[i], nodes.first[i + 1]))
                    letters |= bit;
            } else if (letter == lowered[branch.level]) {
                pending.push_back({branch.level + 1, nodes.first[i], nodes.first[i + 1]});
            }
        }
    }
    return letters;
}
