#include "solver/WordIndex.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "dictionary/WordForms.h"

namespace {

bool IsLetterWord(const char* word, int length)
{
    for (int i = 0; i < length; ++i)
        if (!IsAsciiLetter(static_cast<unsigned char>(word[i])))
            return false;
    return word[length] == '\0';
}

bool IsInListOrder(const WordBucket& bucket)
{
    for (std::size_t i = 1; i < bucket.items.size(); ++i)
        if (CompareNoCase(bucket.items[i - 1], bucket.items[i]) > 0)
            return false;
    return true;
}

void BuildTrie(const WordBucket& bucket, int length, WordTrie& trie)
{
    trie = WordTrie{};
    const std::vector<const char*>& items = bucket.items;
    std::vector<std::uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    // Byte order groups equal words; stable, so their slots stay ascending.
    const auto byBytes = [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(items[a], items[b], static_cast<std::size_t>(length)) < 0;
    };
    if (!std::is_sorted(order.begin(), order.end(), byBytes))
        std::stable_sort(order.begin(), order.end(), byBytes);

    trie.levels.resize(static_cast<std::size_t>(length));
    trie.words.reserve(order.size());
    const char* previous = nullptr;
    for (const std::uint32_t slot : order) {
        const char* word = items[slot];
        int shared = 0;
        if (previous)
            while (shared < length && previous[shared] == word[shared])
                ++shared;
        for (int level = shared; level < length; ++level) {
            WordTrie::Level& nodes = trie.levels[static_cast<std::size_t>(level)];
            nodes.byte.push_back(static_cast<unsigned char>(word[level]));
            nodes.first.push_back(level + 1 < length
                                      ? static_cast<std::uint32_t>(trie.levels[static_cast<std::size_t>(level) + 1].byte.size())
                                      : static_cast<std::uint32_t>(trie.words.size()));
        }
        trie.words.push_back(slot);
        previous = word;
    }
    for (int level = 0; level < length; ++level)
        trie.levels[static_cast<std::size_t>(level)].first.push_back(
            level + 1 < length ? static_cast<std::uint32_t>(trie.levels[static_cast<std::size_t>(level) + 1].byte.size())
                               : static_cast<std::uint32_t>(trie.words.size()));

    const auto bit = [](unsigned char byte) { return std::uint64_t{1} << (byte - 'A'); };
    for (const unsigned char byte : trie.levels[0].byte)
        trie.rootBytes |= bit(byte);
    for (int level = 0; level + 1 < length; ++level) {
        WordTrie::Level& nodes = trie.levels[static_cast<std::size_t>(level)];
        const WordTrie::Level& children = trie.levels[static_cast<std::size_t>(level) + 1];
        nodes.childBytes.assign(nodes.byte.size(), 0);
        for (std::size_t i = 0; i < nodes.byte.size(); ++i)
            for (std::uint32_t child = nodes.first[i]; child < nodes.first[i + 1]; ++child)
                nodes.childBytes[i] |= bit(children.byte[child]);
    }

    trie.text.resize(trie.words.size() * static_cast<std::size_t>(length));
    trie.blocks = (trie.words.size() + 63) / 64;
    trie.letterBits.assign(trie.blocks * WordTrie::kLetters * static_cast<std::size_t>(length), 0);
    trie.summaryBlocks = (trie.blocks + 63) / 64;
    trie.letterSummary.assign(trie.summaryBlocks * WordTrie::kLetters * static_cast<std::size_t>(length), 0);
    trie.letterUsed.assign(WordTrie::kLetters * static_cast<std::size_t>(length), 0);
    for (std::size_t at = 0; at < trie.words.size(); ++at) {
        const char* word = items[trie.words[at]];
        std::memcpy(&trie.text[at * static_cast<std::size_t>(length)], word, static_cast<std::size_t>(length));
        for (int d = 0; d < length; ++d) {
            const auto letter = static_cast<std::size_t>(WordTrie::LetterIndex(static_cast<unsigned char>(word[d])));
            const std::size_t set = static_cast<std::size_t>(d) * WordTrie::kLetters + letter;
            trie.letterBits[set * trie.blocks + at / 64] |= std::uint64_t{1} << (at % 64);
            trie.letterSummary[set * trie.summaryBlocks + at / 4096] |= std::uint64_t{1} << (at / 64 % 64);
            trie.letterUsed[set] = 1;
        }
    }
}

}  // namespace

int WordTrie::LetterIndex(unsigned char letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return 26 + letter - 'A';
    return -1;
}

int WordTrie::SetIndex(int position, unsigned char letter) const
{
    const int index = LetterIndex(letter);
    if (index < 0 || position < 0 || position >= static_cast<int>(levels.size()))
        return -1;
    const int set = position * kLetters + index;
    return letterUsed[static_cast<std::size_t>(set)] ? set : -1;
}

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

void CWordIndex::Build(const CDictionary& dictionary)
{
    m_bExact = true;
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length) {
        const WordBucket& bucket = dictionary.Bucket(length);
        const std::size_t at = static_cast<std::size_t>(length - CDictionary::kMinLength);
        m_aCount[at] = static_cast<std::int32_t>(bucket.items.size());
        bool letters = true;
        for (const char* word : bucket.items)
            letters = letters && IsLetterWord(word, length);
        if (!letters || !IsInListOrder(bucket) || bucket.count != static_cast<std::int32_t>(bucket.items.size())) {
            m_bExact = false;
            m_tries[at] = WordTrie{};
            continue;
        }
        BuildTrie(bucket, length, m_tries[at]);
    }
    m_pSource = &dictionary;
    m_nGeneration = dictionary.Generation();
}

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
    if (length < CDictionary::kMinLength || length > CDictionary::kMaxLength)
        return m_noWords;
    return m_tries[static_cast<std::size_t>(length - CDictionary::kMinLength)];
}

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
    std::vector<Branch> pending{{0, 0, trie.RootEnd()}};
    while (!pending.empty()) {
        const Branch branch = pending.back();
        pending.pop_back();
        const WordTrie::Level& nodes = trie.levels[static_cast<std::size_t>(branch.level)];
        for (std::uint32_t i = branch.begin; i < branch.end; ++i) {
            const char letter = AsciiLower(static_cast<char>(nodes.byte[i]));
            if (branch.level == hole) {
                const std::uint32_t bit = 1u << (letter - 'a');
                if (!(letters & bit) && Matches(trie, lowered, hole + 1, nodes.first[i], nodes.first[i + 1]))
                    letters |= bit;
            } else if (letter == lowered[branch.level]) {
                pending.push_back({branch.level + 1, nodes.first[i], nodes.first[i + 1]});
            }
        }
    }
    return letters;
}
