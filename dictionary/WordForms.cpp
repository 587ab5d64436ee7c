/*
 * Folds and unfolds the Qu tile, works out which q spelling a list uses, checks words against the
 * game's rules and orders words case-insensitively. Every helper walks NUL-terminated bytes with
 * ASCII-only case rules. FoldQu and UnfoldQu end with a NUL whenever destinationSize is above
 * zero, and QuSpellingOf's answer picks the rule IsAcceptableWord applies.
 */
#include "dictionary/WordForms.h"

namespace {

constexpr int kShortestWord = 2;
constexpr int kLongestWord = 15;

}  // namespace

void FoldQu(const char* source, char* destination, std::size_t destinationSize)
{
    if (destination == nullptr || destinationSize == 0)
        return;
    std::size_t out = 0;
    if (source != nullptr) {
        // The previous source byte is kept aside, so folding in place (source == destination)
        // works too: the write position never passes the read position.
        char previous = '\0';
        // One byte is kept for the NUL: "queen" into 4 bytes gives "qee".
        for (std::size_t in = 0; source[in] != '\0' && out + 1 < destinationSize; ++in) {
            const char ch = source[in];
            if (!(ch == 'u' && previous == 'q'))
                destination[out++] = ch;
            previous = ch;
        }
    }
    destination[out] = '\0';
}

void UnfoldQu(const char* source, char* destination, std::size_t destinationSize)
{
    if (destination == nullptr || destinationSize == 0)
        return;
    std::size_t out = 0;
    if (source != nullptr) {
        for (std::size_t in = 0; source[in] != '\0'; ++in) {
            const char ch = source[in];
            // A q and its u are written, or cut off, together: the unfolded form never shows
            // a bare q.
            const std::size_t needed = ch == 'q' ? 2 : 1;
            // With 3 bytes, "aq" gives just "a", since the q and its u no longer fit. Only a
            // lower-case u after the q is skipped.
            if (out + needed >= destinationSize)
                break;
            destination[out++] = ch;
            if (ch == 'q') {
                destination[out++] = 'u';
                if (source[in + 1] == 'u')
                    ++in;
            }
        }
    }
    destination[out] = '\0';
}

QuSpelling QuSpellingOf(std::string_view text)
{
    bool anyQ = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (AsciiLower(text[at]) != 'q')
            continue;
        // The first "qu" in either case marks the whole list as spelled out, even if other lines
        // hold a bare q.
        if (at + 1 < text.size() && AsciiLower(text[at + 1]) == 'u')
            return QuSpelling::SpelledOut;
        anyQ = true;
    }
    return anyQ ? QuSpelling::Folded : QuSpelling::NoQ;
}

bool IsAcceptableWord(const char* word, QuSpelling spelling)
{
    if (word == nullptr)
        return false;
    int length = 0;
    for (; word[length] != '\0'; ++length) {
        // A 16th letter fails at once, without reading the rest.
        if (length >= kLongestWord || !IsAsciiLetter(static_cast<unsigned char>(word[length])))
            return false;
    }
    return length >= kShortestWord && (spelling == QuSpelling::Folded || !HasBareQ(word));
}

bool HasBareQ(const char* word)
{
    if (word == nullptr)
        return false;
    // A q at the end is checked against the NUL, so it counts as bare.
    for (std::size_t i = 0; word[i] != '\0'; ++i)
        if (AsciiLower(word[i]) == 'q' && AsciiLower(word[i + 1]) != 'u')
            return true;
    return false;
}

int CompareNoCase(const char* left, const char* right)
{
    for (std::size_t i = 0;; ++i) {
        const auto l = static_cast<unsigned char>(AsciiLower(left[i]));
        const auto r = static_cast<unsigned char>(AsciiLower(right[i]));
        // A shared NUL ends the loop; "ab" against "abc" returns 0 - 'c', which is below zero.
        if (l != r || l == '\0')
            return static_cast<int>(l) - static_cast<int>(r);
    }
}
