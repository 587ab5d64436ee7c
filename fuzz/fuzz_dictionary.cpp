// Loads any byte string as a word list and checks what the list must keep whatever the input:
// full buckets of exact-length letter words in order, a total that adds up, every held word
// found; then again after a removal and an addition.

#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckInvariants(const CDictionary& dictionary)
{
    std::int64_t total = 0;
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length) {
        const WordBucket& bucket = dictionary.Bucket(length);
        Require(bucket.count >= 0 && static_cast<std::size_t>(bucket.count) == bucket.items.size());
        Require(bucket.fill == bucket.count);
        const char* previous = nullptr;
        for (const char* word : bucket.items) {
            Require(word != nullptr);
            for (int i = 0; i < length; ++i)
                Require(IsAsciiLetter(static_cast<unsigned char>(word[i])));
            Require(word[length] == '\0');
            Require(previous == nullptr || CompareNoCase(previous, word) <= 0);
            Require(dictionary.Contains(word));
            previous = word;
        }
        total += bucket.count;
    }
    Require(dictionary.m_nWordCount == total);
}

// The first held word, or an empty string when the list is empty.
std::string FirstWord(const CDictionary& dictionary)
{
    for (const WordBucket& bucket : dictionary.m_buckets) {
        if (!bucket.items.empty())
            return bucket.items.front();
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CDictionary dictionary("");
    dictionary.LoadFromText(text);
    dictionary.SortBuckets();
    CheckInvariants(dictionary);

    const std::int32_t before = dictionary.m_nWordCount;
    const std::string removed = FirstWord(dictionary);
    if (!removed.empty())
        dictionary.m_pendingRemovals.push_back(removed);
    // The input's first bytes as an addition: held only when they make a word of letters.
    const std::string added(text.substr(0, 8));
    // Additions are held in folded form, where a lone q is "qu": letters and length decide.
    const bool addedHeld = added.size() >= 2 && added.size() <= 15
                           && std::all_of(added.begin(), added.end(), [](char ch) { return IsAsciiLetter(ch); });
    dictionary.m_pendingAdditions.push_back(added);
    Require(dictionary.ApplyPendingChanges());
    CheckInvariants(dictionary);
    Require(dictionary.m_pendingAdditions.empty() && dictionary.m_pendingRemovals.empty());
    Require(dictionary.m_nWordCount == before - (removed.empty() ? 0 : 1) + (addedHeld ? 1 : 0));
    if (addedHeld)
        Require(dictionary.Contains(added.c_str()));
    return 0;
}
