#pragma once

// Shared by the two search engines; not part of the collection's interface.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"
#include "solver/LowestSlotTree.h"
#include "solver/RackLeaves.h"

struct CBoardCombinationBag::SearchContext
{
    const CDictionary* dictionary = nullptr;
    bool emptyBoard = false;
    char rack[kMaxRack + 1] = {};
    int rackLength = 0;
    // The rack as counts per byte, which is all Fit needs to know of it: the copies of a
    // letter are interchangeable.
    std::array<std::uint8_t, 256> tiles{};
    // The letters the pre-test may use: the board's (unless empty), then the rack's but "?".
    char pool[CQwertyBoard::kCells + kMaxRack] = {};
    int poolLength = 0;
    int blanks = 0;
    int longest = 0;
    CBoardCombination work;
    // Set by the fast search: per cell and direction of a cross word (2 * cell + vertical), the
    // letters that complete it; Fit then answers from here instead of asking the word list.
    const std::uint32_t* crossLetters = nullptr;
    LowestSlotTree* lowest = nullptr;
    // Set when the collection ranks by equity.
    const RackLeaves* leaves = nullptr;
};

// A move the fast search keeps, whose record is written when the search ends.
struct CBoardCombinationBag::KeptMove
{
    const char* word;
    std::uint32_t line;  // its pattern in this length's grid, or once copied, the copy
    bool copied;
    int leave;  // its leave's value, read as it was kept (0 when ranking by score)
};

struct CBoardCombinationBag::FastBuffers
{
    std::vector<std::uint64_t> pairs;  // (word slot, pattern) of one length
    std::vector<char> twin;            // per pattern: accepts what the one before accepts
    std::vector<std::uint64_t> scratch;  // for sorting the pairs
    std::vector<std::uint64_t> rackSets;  // the rack letters' sets joined, per position
    std::vector<KeptMove> kept;          // per slot of the collection
    std::vector<int> keptNow;            // the slots given a move in this length
    // The lines of kept moves, copied out of the grid, and their cross words.
    std::vector<CLinePattern> lines;
    std::vector<CSubWord> lineCrossWords;
    std::vector<std::size_t> lineCrossBegin;  // per line, plus the end of the last
    std::vector<std::int32_t> lineOf;         // per pattern of this length: its copy, or -1
};

// A move as Fit works it out before it writes a record. Left unset: the reference makes one
// per word and line, and Place sets every field of those it accepts.
struct CBoardCombinationBag::Placement
{
    char played[sizeof CLinePattern::m_szText];  // the line with the placed tiles in it
    char placed[CBoardCombination::kMaxPlaced];
    int cells[CBoardCombination::kMaxPlaced];
    int placedCount;
    int score;
    int subScore;
    int leave;  // the leave's value when ranking by equity, else 0
    bool kept;  // the collection would keep it (or it was asked for whatever its total)
};

// The cross words Fit checks: a pattern's own, or those kept beside it.
struct CBoardCombinationBag::CrossWords
{
    const std::unique_ptr<CSubWord>* owned = nullptr;
    const CSubWord* kept = nullptr;
    std::size_t count = 0;

    const CSubWord& operator[](std::size_t i) const { return owned ? *owned[i] : kept[i]; }
};

namespace search_detail {

// Holds the search flag and the word list's lock for the length of one search, whatever way
// it ends.
class SearchScope
{
public:
    SearchScope(bool& searching, CDictionary& dictionary) : m_searching(searching), m_dictionary(dictionary)
    {
        m_searching = true;
        m_dictionary.Lock();
    }
    ~SearchScope()
    {
        m_dictionary.Unlock();
        m_searching = false;
    }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

private:
    bool& m_searching;
    CDictionary& m_dictionary;
};

// The words a search has walked, and the callbacks due for them: progress once per
// m_nWordCount / 50 words (never below 50 words), window messages once per pumpEvery words.
class WalkCounter
{
public:
    WalkCounter(const CDictionary& dictionary, const SearchCallbacks& callbacks, int pumpEvery);
    void Step(int words);
    // How many more words may be walked before a callback is due: steps that stay below it
    // can be told in one.
    int UntilDue() const;

private:
    const SearchCallbacks& m_callbacks;
    int m_nProgressEvery;
    int m_nPumpEvery;
    int m_nProgressCounter = 0;
    int m_nPumpCounter = 0;
};

}  // namespace search_detail
