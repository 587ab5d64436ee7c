#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/QwertyBoard.h"

struct WordTrie;

// What the fast search's matcher and its pair loop share: the pairs it finds, and the rules
// of a line pattern it finds them for.
namespace fast_search {

constexpr int kSize = CQwertyBoard::kSize;

// A pair is (word slot << kSlotShift) | flag | (pattern << kWordBits) | word: a length has at
// most 2 * 15 * 15 patterns; the word is the slot's place in the length's trie (below
// kTrieWordBits bits), where its text lies near the other words of the pattern, and above it
// what the matcher tells of the move when asked (see kOneBlank). Once the fast search has read
// the move's leave, kLeaveRead and the leave's index in its rack's table take the word's
// place. Ordered as numbers, pairs are ordered by slot, then pattern.
constexpr int kTrieWordBits = 23;
constexpr int kToldBits = 3;
constexpr int kWordBits = kTrieWordBits + kToldBits + 1;
constexpr int kPatternBits = 12;
constexpr int kSlotShift = kWordBits + kPatternBits + 1;
constexpr std::uint64_t kLeaveRead = std::uint64_t{1} << (kWordBits - 1);
constexpr std::uint64_t kWordMask = (std::uint64_t{1} << kWordBits) - 1;
constexpr std::uint64_t kTrieWordMask = (std::uint64_t{1} << kTrieWordBits) - 1;
// Told: the move lays a blank at least, two at least (never more than it lays; neither set
// when not known), and its word holds none of the rack's letters twice.
constexpr std::uint64_t kOneBlank = std::uint64_t{1} << kTrieWordBits;
constexpr std::uint64_t kTwoBlanks = kOneBlank << 1;
constexpr std::uint64_t kDistinctLetters = kOneBlank << 2;
// Set when every letter of the word is worth the plain letter value.
constexpr std::uint64_t kPlainWord = std::uint64_t{1} << (kSlotShift - 1);
static_assert(2 * kSize * kSize < (1 << kPatternBits));

constexpr std::size_t SlotOf(std::uint64_t pair) { return static_cast<std::size_t>(pair >> kSlotShift); }
constexpr std::size_t PatternOf(std::uint64_t pair)
{
    return static_cast<std::size_t>((pair >> kWordBits) & ((std::uint64_t{1} << kPatternBits) - 1));
}
constexpr std::size_t TrieWordOf(std::uint64_t pair)
{
    return static_cast<std::size_t>(pair & kTrieWordMask);
}
// What the pair tells of the blanks, 0 to 3 (kOneBlank and kTwoBlanks), until the leave is read.
constexpr std::size_t BlanksToldOf(std::uint64_t pair)
{
    return static_cast<std::size_t>((pair >> kTrieWordBits) & 3u);
}
// The blanks a move so told lays at least.
constexpr int BlanksOfTold(std::size_t told)
{
    return static_cast<int>((told & 1u) + (told >> 1));
}
constexpr std::uint64_t ToldBlanks(int blanks)
{
    return blanks <= 0 ? 0 : blanks == 1 ? kOneBlank : kOneBlank | kTwoBlanks;
}
constexpr int LeaveIndexOf(std::uint64_t pair) { return static_cast<int>(pair & (kLeaveRead - 1)); }
constexpr std::uint64_t WithLeaveRead(std::uint64_t pair, int leaveIndex)
{
    return (pair & ~kWordMask) | kLeaveRead | static_cast<std::uint64_t>(leaveIndex);
}

// Letter sets over the bytes 'A'..'z': bit b stands for byte 'A' + b, so a lower-case letter
// and its upper-case form sit 32 bits apart.
using ByteSet = std::uint64_t;
constexpr int kCaseGap = 'a' - 'A';

constexpr ByteSet BothCases(std::uint32_t lowerLetters)
{
    return static_cast<ByteSet>(lowerLetters) | (static_cast<ByteSet>(lowerLetters) << kCaseGap);
}

constexpr ByteSet kAnyByte = BothCases((1u << 26) - 1);

inline bool Holds(ByteSet bytes, unsigned char byte)
{
    return byte >= 'A' && byte <= 'z' && ((bytes >> (byte - 'A')) & 1u);
}

// What one pattern asks of a word, position by position.
struct PatternRules
{
    int fixed[kSize] = {};        // the board letter's byte, or -1 for a cell the rack fills
    ByteSet letters[kSize] = {};  // an empty cell: the letters (either case) its cross word allows
    int empty[kSize] = {};
    int emptyCount = 0;
    int fixedCount = 0;
    bool blocked = false;  // a cross word no letter completes
};

// Collects (word slot, pattern) pairs of one length, taking tiles as Fit takes them: the
// letter itself while the rack has one, else a blank.
class PatternMatcher
{
public:
    // rackSets: storage for the rack letters' joined sets, kept from one matcher to the next.
    PatternMatcher(const WordTrie& trie, int length, const char* rack, int rackLength, std::vector<std::uint64_t>& pairs,
                   std::vector<std::uint64_t>& rackSets);
    ~PatternMatcher();
    PatternMatcher(const PatternMatcher&) = delete;
    PatternMatcher& operator=(const PatternMatcher&) = delete;

    // What the pairs tell of their moves: nothing, kDistinctLetters where it holds, or that and
    // kOneBlank and kTwoBlanks.
    enum class Tell { kNothing, kLetters, kAll };
    // Adds the pairs of one pattern, unless its rules are those of the pattern before (the two
    // lines of an empty board): then it accepts the same words, and false says so.
    bool Run(const PatternRules& rules, int pattern, Tell tell);

private:
    class Scan;
    std::unique_ptr<Scan> m_pScan;
};

}  // namespace fast_search
